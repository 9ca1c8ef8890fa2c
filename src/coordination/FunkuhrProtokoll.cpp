/*
 * Edits the radio clock's protocol settings held in AD. FormShow loads them into the controls and
 * into BetArt and UmMode. Later changes of the mode, the cycle choice or a program's field go
 * through SetFreigaben, which enables what the mode uses and sets the rest to 0. ButtonOkClick
 * stores from the controls, not from BetArt and UmMode, so the two must be kept in step. Okged and
 * Abged tell FormCloseQuery that a button has already settled whether to close.
 */
#include "coordination/FunkuhrProtokoll.h"

#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "model/GeneralData.h"
#include "common/InputChecks.h"
#include "text/Texts.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

TFormFunkuhrProtokoll* FormFunkuhrProtokoll = nullptr;

namespace {

// Position in ComboBoxBetrieb, which is also the number stored in AD, so reordering the entries
// would change what stored data means.
constexpr int kManuell = 1;
constexpr int kFesteUmlaufzeit = 2;

} // namespace

TFormFunkuhrProtokoll::TFormFunkuhrProtokoll() : TProgrammZeilenForm(EditorOpeners::FFunkuhrProtokoll, 560)
{
    setObjectName(QStringLiteral("FormFunkuhrProtokoll"));
    setWindowTitle(QStringLiteral("Protokollmodus Funkuhr"));

    label("Label1", QStringLiteral("Betriebsart"), 10, 12);
    ComboBoxBetrieb = new QComboBox(this);
    ComboBoxBetrieb->setObjectName(QStringLiteral("ComboBoxBetrieb"));
    ComboBoxBetrieb->addItems({QStringLiteral("Automatik"), QStringLiteral("Manuell"),
                               QStringLiteral("Nur Datum / Uhrzeit auswerten"), QStringLiteral("Protokollmodus aus")});
    ComboBoxBetrieb->setGeometry(100, 8, 220, 22);
    // Qt sends activated only for a choice by the user; code that sets the index has to set BetArt
    // itself.
    connect(ComboBoxBetrieb, &QComboBox::activated, this, [this] { ComboBoxBetriebChange(); });

    RadioGroupUmlauf = new QGroupBox(this);
    RadioGroupUmlauf->setObjectName(QStringLiteral("RadioGroupUmlauf"));
    RadioGroupUmlauf->setGeometry(8, 38, 544, 84);
    const char* texte[3] = {"Min. Umlaufzeit senden", "Max. Umlaufzeit senden", "Feste Umlaufzeit senden"};
    for (int i = 0; i < 3; ++i) {
        Umlauf[i] = new QRadioButton(QString::fromLatin1(texte[i]), RadioGroupUmlauf);
        Umlauf[i]->setObjectName(QStringLiteral("RadioUmlauf%1").arg(i));
        Umlauf[i]->setGeometry(12, 8 + 24 * i, 300, 20);
        connect(Umlauf[i], &QRadioButton::clicked, this, [this] { RadioGroupUmlaufClick(); });
    }

    label("LabelPVersatz", QStringLiteral("Immer diese Umlaufzeiten senden"), 10, 130);
    zeilenBauen("BevelUmlaufzeiten", QRect(8, 148, 544, 104), 2.6, 4100, {"LabelPU", "MemoPU", "UpDownPU"});

    knoepfe(262);

    setClientSize(m_breite, 296);
    routeKeys();
}

// With no button checked the answer is 0, so a stored value outside 0 to 2 is replaced by 0 at the
// next "Ok".
int TFormFunkuhrProtokoll::radioPosition() const
{
    for (int i = 0; i < 3; ++i) {
        if (Umlauf[i]->isChecked())
            return i;
    }
    return 0;
}

void TFormFunkuhrProtokoll::setRadioPosition(int position)
{
    if (position >= 0 && position < 3) {
        Umlauf[position]->setChecked(true);
        return;
    }
    // A stored value outside the choices selects none, as the list of a radio group does.
    for (QRadioButton* r : Umlauf) {
        // Qt refuses to uncheck the chosen button of an exclusive group, so the exclusivity is
        // lifted while it is cleared.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
}

void TFormFunkuhrProtokoll::FormShow()
{
    InitFertig = true;
    Okged = Abged = false;
    // Both are set before the fields are filled: a field that reports its change calls
    // SetFreigaben, which would work with the mode of the previous opening.
    BetArt = uint8_t(AD.FUPBetriebsart);
    UmMode = uint8_t(AD.FUPUmlauf);
    ComboBoxBetrieb->setCurrentIndex(AD.FUPBetriebsart >= 0 && AD.FUPBetriebsart < 4 ? AD.FUPBetriebsart : -1);
    setRadioPosition(AD.FUPUmlauf);
    for (size_t n = 0; n < Zeilen.size(); ++n)
        Zeilen[n].feld->setValue(AD.FUPManUmlauf[n]);
    ComboBoxBetrieb->setFocus();
    SetFreigaben();
    SimTABST();
}

void TFormFunkuhrProtokoll::SetFreigaben()
{
    const bool feste = BetArt == kManuell && UmMode == kFesteUmlaufzeit;
    if (InitFertig) {
        for (const Zeile& z : Zeilen) {
            z.label->setEnabled(feste);
            z.feld->memo()->setEnabled(feste);
        }
        zeilenFreigeben(feste);
    }
    const bool manuell = BetArt == kManuell;
    RadioGroupUmlauf->setEnabled(manuell);
    if (!manuell) {
        // Qt sends no click for a selection made here, so the choice follows by hand.
        Umlauf[0]->setChecked(true);
        UmMode = 0;
    }
    // The first row stands for all twelve, which are switched together. isEnabledTo leaves out the
    // form's own state, so a form that is itself disabled does not cause the entries to be zeroed.
    if (!Zeilen[0].feld->memo()->isEnabledTo(this)) {
        // Only where it differs: each new text is checked, which comes back here.
        for (const Zeile& z : Zeilen) {
            if (MemoText(z.feld->memo()) != QStringLiteral("0"))
                SetMemoText(z.feld->memo(), QStringLiteral("0"));
        }
    }
}

void TFormFunkuhrProtokoll::ComboBoxBetriebChange()
{
    BetArt = uint8_t(ComboBoxBetrieb->currentIndex());
    SetFreigaben();
}

void TFormFunkuhrProtokoll::RadioGroupUmlaufClick()
{
    UmMode = uint8_t(radioPosition());
    SetFreigaben();
}

// A 0 counts as missing, but only for programs that programmFreigegeben admits. With the fixed
// cycle time chosen and 0 in the third field, n = 2 ends the search with true if program 3 is
// admitted.
bool TFormFunkuhrProtokoll::fehlendeUmlaufzeit() const
{
    if (radioPosition() != kFesteUmlaufzeit)
        return false;
    for (size_t n = 0; n < Zeilen.size(); ++n) {
        if (programmFreigegeben(int(n)) && Zeilen[n].feld->value() == 0)
            return true;
    }
    return false;
}

void TFormFunkuhrProtokoll::ButtonOkClick()
{
    if (EinErr())
        return;
    // Checked before storing: a refused "Ok" leaves the data set as it was.
    if (fehlendeUmlaufzeit()) {
        TMsgBox::ShowMessageBox(LoadStr(4101) + QStringLiteral("\r\n"), LoadStr(1004), MbOk | MbIconError);
        return;
    }
    AD.FUPBetriebsart = int8_t(ComboBoxBetrieb->currentIndex());
    AD.FUPUmlauf = int8_t(radioPosition());
    for (size_t n = 0; n < Zeilen.size(); ++n)
        AD.FUPManUmlauf[n] = uint16_t(Zeilen[n].feld->value());
    Okged = true;
    closeForm();
}

void TFormFunkuhrProtokoll::ButtonAbbruchClick()
{
    Abged = true;
    closeForm();
}

void TFormFunkuhrProtokoll::FormCloseQuery(bool& CanClose)
{
    if (Abged || Okged) {
        // The flags count for one closing only; left set, they would skip the question about
        // changes the next time.
        Abged = Okged = false;
        return;
    }
    // "Ok" closes by itself when its check passes.
    SchliessenFragen(WerteGeaendert(), CanClose, [this] { ButtonOkClick(); });
}

void TFormFunkuhrProtokoll::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    ComboBoxBetrieb->setCurrentIndex(0);
    Umlauf[0]->setChecked(true);
    // Setting the controls by code sends neither activated nor clicked, so both values follow by
    // hand. They come before the fields, whose changes lead back to SetFreigaben.
    BetArt = 0;
    UmMode = 0;
    for (const Zeile& z : Zeilen)
        z.feld->setValue(0);
    SetFreigaben();
}
