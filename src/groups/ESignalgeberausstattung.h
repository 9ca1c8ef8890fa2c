#pragma once
// "Signalgeberausstattung": the physical signal heads of every group, per head its name,
// contrast screen and chambers. The window loads a working copy when shown and writes it
// back only on confirmation; copy and delete act on heads or groups of the working copy.

#include "dialogs/EditorForm.h"

#include <QImage>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class SignalgeberausstattungData;
class TFormESignalgeberausstattungAuswahl;
class TFormESignalgeberausstattungSymbole;
class TUpDown;

class TFormESignalgeberausstattung : public TEditorForm {
    Q_OBJECT
public:
    TFormESignalgeberausstattung();
    ~TFormESignalgeberausstattung() override;

    const QImage& getSymbol(const QString& name, bool system) const;
    SignalgeberausstattungData* controller() const { return m_SignalgeberausstattungData.get(); }
    TFormESignalgeberausstattungAuswahl* auswahl() const { return m_Auswahl.get(); }
    TFormESignalgeberausstattungSymbole* symbole() const { return m_Symbole.get(); }
    QMenu* popupMenu(const char* name) const;

    void BtnOkClick();
    void BtnAbbruchClick();
    void BtnKopierClick();
    void BitBtnLoeschenClick();
    void SignalgeberChange();
    void ImageMouseDown(QLabel* image, Qt::MouseButton button, const QPoint& pos);
    void ContextPopup(QWidget* control);
    void ContextClick(const QString& entry);
    void MKammerKammernClick();
    void UpDownAnzahlSignalgeberClick(bool up);
    void TimerAsyncCallTimer();

    int LastPopupMenuPanelNr = 0;
    int LastPopupMenuSignalgeberNr = 0;

protected:
    void FormShow() override;
    int UebernehmenFrage() const override { return 6904; }
    void FormCloseQuery(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the head-count entry takes, as the window says it.
    static QString anzahlBereich();
    void buildMenus();
    // Tab goes the way the window reads: the group buttons, the head count, each head from its
    // name down its chambers to its check box, then the buttons below.
    void ordneTabFolge();
    QMenu* menuFor(const QWidget* control) const;
    // Enter in a head's name moves on to the next head's name that can take the focus.
    bool EditBezeichnungKeyPress(QLineEdit* edit);
    // Places a chooser at the button's left edge, its bottom on the bottom of the button row.
    void platziere(QWidget* dialog, const QPushButton* button) const;

    std::unique_ptr<SignalgeberausstattungData> m_SignalgeberausstattungData;
    std::unique_ptr<TFormESignalgeberausstattungAuswahl> m_Auswahl;
    std::unique_ptr<TFormESignalgeberausstattungSymbole> m_Symbole;
    bool bOkPressed = false;
    bool bCancelPressed = false;
    bool CountUpDown = false;
    bool FehlermeldungAngezeigt = false;

    QGroupBox* GbGruppe = nullptr;
    QToolButton* SpeedButtonGruppe = nullptr;
    QGroupBox* GbSignalgeber = nullptr;
    QComboBox* ComboBoxBegriffig = nullptr;
    QLineEdit* EditAnzahlSignalgeber = nullptr;
    TUpDown* UpDownAnzahlSignalgeber = nullptr;
    QLabel* LbGruppenbezeichnung = nullptr;
    QGroupBox* GbSignalgeberTemplate = nullptr;
    QPushButton* BtnKopier = nullptr;
    QPushButton* BitBtnLoeschen = nullptr;
    QPushButton* BtnAbbruch = nullptr;
    QPushButton* BtnOk = nullptr;
    QTimer* TimerAsyncCall = nullptr;
    QMenu* PopupMenuLeuchtmittel = nullptr;
    QMenu* PopupMenuDurchmesser = nullptr;
    QMenu* PopupMenuFarbe = nullptr;
    QMenu* PopupMenuKammer = nullptr;
    QMenu* MKammerKammern = nullptr;
};

extern TFormESignalgeberausstattung* FormESignalgeberausstattung;
