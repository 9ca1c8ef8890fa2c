#pragma once
// The transfer dialog: sends the whole data set to a controller or reads it out of one. It
// starts the step machine, paces the controller's switch to all red or off before a send,
// counts the records, keeps the link's reply clock, and takes a completed read over into the
// data set once the user confirms it. A read that is not confirmed, or that holds a number
// beyond the bounds a load keeps, leaves the data set as it was before the read began.

#include "dialogs/EditorOpeners.h"
#include "dialogs/LinkWindows.h"
#include "dialogs/SmallDialog.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TShape;

class TFormSenden : public TSmallDialog,
                    public EditorOpeners::ITransferDialog,
                    public EditorOpeners::ITransferWindow,
                    public EditorOpeners::ILinkTransfer {
    Q_OBJECT
public:
    explicit TFormSenden(QWidget* parent = nullptr);
    ~TFormSenden() override;

    // ITransferDialog, ITransferWindow
    void SetSE(bool send) override { Send = send; }
    bool IstSenden() override { return Send; }
    void SetFirst() override { First = true; }
    void SetModified(bool modified) override { WasModified = modified; }
    void SetStartCaption(const QString& caption) override;
    void SetStartEnabled(bool enabled) override;
    void SetMeldungSchrift(int points, Qt::GlobalColor colour) override;
    void ZeigeMeldung(const QString& text) override;
    bool LesenVollstaendig() override;
    int Umgeschaltet() const override { return m_umgeschaltet; }

    // ILinkTransfer
    void ZeitStart() override { m_zeitTag = 0; }
    int Tag() const override { return m_zeitTag; }
    void NextDS() override;
    void TestAllrot() override;
    void WarteAllrot() override;
    void WarteBereit() override;
    void SE_End_Typ() override;
    void SE_End_VA() override;
    QByteArray GetCode() override;

    // Records expected for the transfer: the progress bar's maximum.
    int DSZahl() const;

    void ButtonStartClick();
    void ButtonOkClick();
    void ButtonAbbrechenClick();
    void EditCodeChange();
    // The timers' events; the program's timers call them, tests may call them directly.
    void ZeitTimer() { ++m_zeitTag; }
    void TimerSendTimer();
    void TimerFertigTimer();

    QTimer* Zeit = nullptr;
    QTimer* TimerSend = nullptr;
    QTimer* TimerFertig = nullptr;

protected:
    void FormShow() override;
    void FormHide() override;
    bool CloseQuery() override;
    void FormKeyDown(int& key, QWidget* target) override;

private:
    // The switch the controller confirmed during this send: 16 all red, 17 off, else 0.
    int m_umgeschaltet = 0;
    void zeigen();
    void beenden();
    void uebernehmen();
    void wiederherstellen();
    void sendeTakt(int anweisung, int intervall);
    void blinken();
    bool startBeschriftet() const;

    QLabel* Label2 = nullptr;
    TShape* ShapeOk = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelCount = nullptr;
    QLabel* LabelFertig = nullptr;
    QPushButton* ButtonOk = nullptr;
    QWidget* Panel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* ButtonStart = nullptr;
    QLineEdit* EditCode = nullptr;
    QLabel* LabelMeldung = nullptr;
    QLabel* LabelStatus = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

    bool Send = false;
    bool WasModified = false;
    bool FertigEmpfangen = false;
    int8_t Code[7] = {};
    bool First = false;
    int32_t TelCount = 0;
    int Sendeanweisung = 0;
    bool Abgebrochen = false;
    int m_zeitTag = 0;
    int m_fertigTag = 0;
    // Whether the data set stood for a controller read before, for a read not taken over.
    bool m_steuerungGelesenVorher = false;
    class Sicherung;
    // The data set as it stood before the read, until the read is taken over or put back.
    std::unique_ptr<Sicherung> m_sicherung;
};

// The one transfer dialog, made on first use; null while there is none.
extern TFormSenden* FormSenden;

// Registers the dialog under EditorOpeners::FSend, made on first use into FormSenden.
void registerFormSenden();
