#pragma once
// The writer window of a simulator folder: when it is shown it writes the data set into the
// export folder and lists one report line per file, the files that failed among them, so the
// list is complete once the window can be used. Answers 1 when closed by OK.

#include "files/QuinResult.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

class TFormStore : public QDialog {
    Q_OBJECT
public:
    explicit TFormStore(QWidget* parent = nullptr);

    // Shows the window modally; the export runs as it is shown.
    int ShowModal();

    // The folder the next showing writes.
    void setOrdner(const QString& ordner) { m_ordner = ordner; }
    // Writes the folder and fills the list.
    void FormShow();
    // Clears the "new data set" state and closes the window.
    void OKClick();

    // What the last export reported.
    const QuinExportErgebnis& Ergebnis() const { return m_ergebnis; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* EditStore = nullptr;
    QPushButton* OK = nullptr;
    QuinExportErgebnis m_ergebnis;
    QString m_ordner;
};

// The one instance, created at program start; null before.
extern TFormStore* FormStore;
