/*
 * Lets the user pick a day from a calendar, which itself holds the chosen date. SetDate preselects
 * a day, and GetDate reads the selection however the dialog was closed, so the caller needs the
 * result 1 to know that it was confirmed.
 */
#include "FPickDatum.h"

#include <QCalendarWidget>
#include <QPushButton>

TFormPickDatum* FormPickDatum = nullptr;

TFormPickDatum::TFormPickDatum(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormPickDatum"));
    setWindowTitle(QStringLiteral("Freies Datum auswählen"));
    setClientSize(719, 488);

    MonthCalendar = new QCalendarWidget(this);
    MonthCalendar->setObjectName(QStringLiteral("MonthCalendar"));
    MonthCalendar->setGeometry(8, 16, 705, 433);
    MonthCalendar->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    MonthCalendar->setGridVisible(true);
    ButtonAbbruch = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbruch"), QRect(553, 455, 75, 25));
    ButtonOk = makeButton(QStringLiteral("Ok"), QStringLiteral("ButtonOk"), QRect(631, 455, 75, 25));

    connect(ButtonOk, &QPushButton::clicked, this, &TFormPickDatum::ButtonOkClick);
    connect(ButtonAbbruch, &QPushButton::clicked, this, &TFormPickDatum::ButtonAbbruchClick);
    routeKeys();
}

void TFormPickDatum::SetDate(const QDateTime& date)
{
    // An invalid date keeps the earlier selection; clamped, it would become the first allowed day.
    if (!date.isValid())
        return;
    // Days outside the calendar's range move to its nearest end: 31.12.1999 becomes 1.1.2000.
    const QDate day = std::clamp(date.date(), MonthCalendar->minimumDate(), MonthCalendar->maximumDate());
    MonthCalendar->setSelectedDate(day);
}

// The time given to SetDate is lost: 14:30 comes back as 0:00.
QDateTime TFormPickDatum::GetDate() const { return QDateTime(MonthCalendar->selectedDate(), QTime(0, 0)); }

void TFormPickDatum::FormShow()
{
    setWindowState(Qt::WindowNoState);
    // Starts from the cancel answer, the same 2 that ButtonAbbruchClick gives.
    setModalResult(2);
}

void TFormPickDatum::ButtonOkClick() { closeWith(1); }

void TFormPickDatum::ButtonAbbruchClick() { closeWith(2); }
