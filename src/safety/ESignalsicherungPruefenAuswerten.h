#pragma once
// The window that opens a stored safety-test protocol, shows its result lines, prints all or
// a selected range of them, and stores a copy of the file or the selected range as a new
// protocol. It works on files only and starts empty each time it is shown.

#include "dialogs/EditorForm.h"
#include "model/AuswertungData.h"

class QAction;
class QFileDialog;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class AuswertungModel;

class TFormESignalsicherungPruefenAuswerten : public TEditorForm {
    Q_OBJECT
public:
    TFormESignalsicherungPruefenAuswerten();
    ~TFormESignalsicherungPruefenAuswerten() override;

    const AuswertungDataVector& getData() const { return auswertungDataVector; }
    const QString& getFilename() const { return filename; }

    void LoescheDGData();
    void UpdateDGData();
    void ClearSelection();
    // The selected rows; both 0 in the state of no selection.
    int selectionTop() const;
    int selectionBottom() const;

    void BtnLadenClick();
    // Loading the chosen file: its message when it is missing or damaged, the lines read shown.
    void ladeDatei(const QString& datei);
    void BtnSpeichernClick();
    void BtnDruckenClick();
    void BtnCloseClick();
    void PopupMenuDataPopup();
    void MDruckenClick();
    void MSpeichernClick();
    void Aktionabbrechen1Click();

protected:
    void FormShow() override;
    // Nothing here is edited.
    bool EingabenOffen() override { return false; }
    void FormCloseQuery(bool& CanClose) override;
    // The table takes the window's height; the close button keeps to the bottom.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The chosen file of a dialog started in the simulation data folder; empty when cancelled.
    QString dateiWahl(QFileDialog* dialog);
    // Whether an existing target may be replaced: the question, answered Ja.
    static bool ueberschreibenErlaubt(const QString& ziel);
    void drucken(int von, int bis);
    void dialogeAnlegen();

    QTableView* DGData = nullptr;
    AuswertungModel* model = nullptr;
    QLineEdit* EditInfo = nullptr;
    QToolButton* BtnLaden = nullptr;
    QToolButton* BtnSpeichern = nullptr;
    QToolButton* BtnDrucken = nullptr;
    QPushButton* BtnClose = nullptr;
    QMenu* PopupMenuData = nullptr;
    QAction* MDrucken = nullptr;
    QAction* MSpeichern = nullptr;
    QAction* Aktionabbrechen1 = nullptr;
    QFileDialog* OpenDialog = nullptr;
    QFileDialog* SaveDialog = nullptr;

    AuswertungDataVector auswertungDataVector;
    QString filename;
    // The content of `filename` as it was read for what is shown.
    QByteArray geladeneBytes;
    QString orgCaption;
};

extern TFormESignalsicherungPruefenAuswerten* FormESignalsicherungPruefenAuswerten;
