#include "online/Tools.h"

#include "common/Exception.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "link/BytePort.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "model/ControllerTypes.h"
#include "text/Texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

TFormTools* FormTools = nullptr;

namespace EO = EditorOpeners;

TFormTools::TFormTools() : TOnlineWindow(EO::FTools, DS1Da)
{
    setObjectName(QStringLiteral("FormTools"));
    setWindowTitle(QStringLiteral("Tools"));
    setClientSize(330, 200);
    auto* box = new QGroupBox(QStringLiteral("Flashspeicher Steuerung"), this);
    box->setGeometry(8, 4, 314, 150);
    RadioButtonNichts = new QRadioButton(QStringLiteral("Keine Funktion"), box);
    RadioButtonNichts->setObjectName(QStringLiteral("RadioButtonNichts"));
    RadioButtonNichts->setGeometry(12, 22, 290, 20);
    RadioButtonDaten = new QRadioButton(QStringLiteral("Daten löschen"), box);
    RadioButtonDaten->setObjectName(QStringLiteral("RadioButtonDaten"));
    RadioButtonDaten->setGeometry(12, 46, 290, 20);
    RadioButtonDatenKennung = new QRadioButton(QStringLiteral("Daten und Anlagenkennung löschen"), box);
    RadioButtonDatenKennung->setObjectName(QStringLiteral("RadioButtonDatenKennung"));
    RadioButtonDatenKennung->setGeometry(12, 70, 290, 20);
    BitBtnClear = editorButton(box, "BitBtnClear", QStringLiteral("Löschen"), QRect(12, 110, 100, 28));
    BtnTestZidevo = editorButton(box, "BtnTestZidevo", QStringLiteral("Test Zidevo"), QRect(200, 110, 100, 28));
    ButtonSchliessen = editorButton(this, "ButtonSchliessen", QStringLiteral("Schließen"), QRect(222, 164, 100, 28));
    // The window waits for the user with no request running: it says itself that its line
    // has ended, as the windows that poll do.
    LabelVerbindung = new QLabel(LoadStr(11641).section(QStringLiteral("\r\n"), 0, 0), this);
    LabelVerbindung->setObjectName(QStringLiteral("LabelVerbindung"));
    LabelVerbindung->setTextFormat(Qt::PlainText);
    LabelVerbindung->setStyleSheet(QStringLiteral("color: red"));
    LabelVerbindung->setGeometry(12, 164, 206, 28);
    LabelVerbindung->hide();

    connect(RadioButtonNichts, &QRadioButton::clicked, this, [this] { RadioButtonNichtsClick(); });
    connect(RadioButtonDaten, &QRadioButton::clicked, this, [this] { RadioButtonDatenClick(); });
    connect(RadioButtonDatenKennung, &QRadioButton::clicked, this, [this] { RadioButtonDatenClick(); });
    connect(BitBtnClear, &QPushButton::clicked, this, [this] { BitBtnClearClick(); });
    connect(BtnTestZidevo, &QPushButton::clicked, this, [this] { BtnTestZidevoClick(); });
    connect(ButtonSchliessen, &QPushButton::clicked, this, [this] { ButtonSchliessenClick(); });
    routeKeys();
}

void TFormTools::FormShow()
{
    RadioButtonNichts->setChecked(true);
    BitBtnClear->setEnabled(false);
    DarfSchliessen = false;
    // Only a deletion confirmed with "Ja" waits for the controller's status record.
    WartetAufLoeschen = false;
    Tick();
    timerStart();
}

void TFormTools::Tick()
{
    LabelVerbindung->setVisible(!BytePorts::controller());
    if (!WartetAufLoeschen)
        return;
    // The reply that ends the request is decoded in the same pass of the link that ends it:
    // a status record seen while the request still waits came from elsewhere.
    if (S_Sch == 5900) {
        DS1Da = false;
        return;
    }
    // The request ended without a status record: the controller did not confirm a deletion.
    if (!DS1Da)
        WartetAufLoeschen = false;
}

bool TFormTools::NimmtAntworten() const { return WartetAufLoeschen; }

void TFormTools::RadioButtonDatenClick() { BitBtnClear->setEnabled(true); }

void TFormTools::RadioButtonNichtsClick() { BitBtnClear->setEnabled(false); }

void TFormTools::BitBtnClearClick()
{
    const bool nurDaten = RadioButtonDaten->isChecked();
    QPointer<TFormTools> self(this);
    // Without a line nothing can be deleted: that is said before anything is asked.
    if (!BytePorts::controller()) {
        Tick();
        TMsgBox::ShowMessageBox(11641, 1004, MbIconError);
        return;
    }
    const int antwort = TMsgBox::ShowMessageBox(nurDaten ? 14000 : 14001, 1003, MbYesNo | MbIconWarning | MbDefButton2);
    if (!self)
        return;
    // A running transfer holds the link: nothing is deleted then.
    if (antwort == MsgBoxAnswer::Ja && !TransferLaeuft()) {
        LKennung = nurDaten ? 0 : 1;
        // A status record left from an earlier read, send or poll answers nothing of this.
        DS1Da = false;
        WartetAufLoeschen = anfrage(5900);
    }
    RadioButtonNichts->setChecked(true);
    BitBtnClear->setEnabled(false);
}

void TFormTools::NeueDaten()
{
    WartetAufLoeschen = false;
    if (!AnTypOk()) {
        QPointer<TFormTools> self(this);
        MeldeFalscherTyp();
        if (self)
            ButtonSchliessenClick();
        return;
    }
    TMsgBox::ShowMessageBox(14002, 1001, MbIconInformation);
}

void TFormTools::ButtonSchliessenClick()
{
    DarfSchliessen = true;
    close();
}

void TFormTools::FormCloseQuery(bool& CanClose)
{
    CanClose = DarfSchliessen;
    DarfSchliessen = false;
}

void TFormTools::BtnTestZidevoClick() { throw Exception(LoadStr(14003)); }

void registerFormTools()
{
    EO::addFormMadeOnFirstUse(EO::FTools, FormTools, [] { return new TFormTools; });
}

void unregisterFormTools()
{
    EO::remove(EO::FTools);
    delete FormTools;
    FormTools = nullptr;
}
