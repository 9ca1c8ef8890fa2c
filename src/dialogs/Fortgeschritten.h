#pragma once
// "Fehlende Daten": before saving, saving under a name or sending, the basic parts of the data
// set that have not been worked on yet. Each entry opens its editor ("Bearbeiten") or is
// dropped ("Ignorieren"); an entry goes once the editor opened from it is closed again. When
// the list is empty the save, save-as or send that was asked for goes ahead; "Abbrechen"
// gives it up.
//
// Run modally to the main window only (its parent), so the editors opened from the list,
// windows of their own, stay usable. It ends with result 2.

#include "dialogs/EditorOpeners.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QListWidget;
class QPushButton;
class QTimer;

class TFormFortgeschritten : public QDialog, public EditorOpeners::IMissingDataDialog {
    Q_OBJECT
public:
    explicit TFormFortgeschritten(QWidget* parent = nullptr);

    void SetCallMode(int mode) override { CallMode = mode; }
    int callMode() const { return CallMode; }

    QListWidget* listBox() const { return ListBox; }
    QTimer* timer() const { return TimerBearbeiten; }

    void FormShow();
    void ButtonBearbeitenClick();
    void ButtonIgnorierenClick();
    void ButtonCancelClick();
    void TimerBearbeitenTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    struct Entry;
    static const Entry kEntries[];

    const Entry* entryOfRow(int row) const;
    const Entry* wartend() const;
    void oeffneZwischenzeiten();
    void EintragEntfernen();
    void weiter();

    QGroupBox* GroupBox = nullptr;
    QListWidget* ListBox = nullptr;
    QPushButton* ButtonBearbeiten = nullptr;
    QPushButton* ButtonIgnorieren = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QTimer* TimerBearbeiten = nullptr;

    QString S1, S2, S3, S4, S5, S6;
    bool GrpBez = false, Zwi = false, Grv = false, Ein = false, AusGez = false, Ueber = false;
    bool GrvWeg = false;
    int LetzteWahl = 0;
    int CallMode = 0;
};

extern TFormFortgeschritten* FormFortgeschritten;
