#pragma once
// The choice of one calendar day between 1 January 2000 and 31 December 2099; the modal
// result is 1 after "Ok", 2 otherwise.

#include "SmallDialog.h"

#include <QDateTime>

class QCalendarWidget;
class QPushButton;

class TFormPickDatum : public TSmallDialog {
    Q_OBJECT
public:
    explicit TFormPickDatum(QWidget* parent = nullptr);

    // The day of the date-time becomes the selected one (kept within the range).
    void SetDate(const QDateTime& date);
    // The selected day, at midnight.
    QDateTime GetDate() const;

    void ButtonOkClick();
    void ButtonAbbruchClick();

protected:
    void FormShow() override;

private:
    QCalendarWidget* MonthCalendar = nullptr;
    QPushButton* ButtonAbbruch = nullptr;
    QPushButton* ButtonOk = nullptr;
};

// The one date dialog, made at its first use; null before.
extern TFormPickDatum* FormPickDatum;
