// The general data of the main window: the number of signal groups with what a change of it
// offers to delete, the site texts, the delivery state, the operating mode and the way the
// intergreen times come about.

#include "app/Haupt.h"
#include "app/HauptOpenersShared.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "checks/GroupDataChecks.h"
#include "common/InputChecks.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/MonitoringChecks.h"
#include "checks/ProgramDataChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "dialogs/ZuBearbeiten.h"
#include "model/ControllerImage.h"
#include "model/DataSet.h"
#include "platform/CodePage1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cstring>

namespace EO = EditorOpeners;

namespace {

// Both values are compared with KFBP of a group and serve as the index into VORSTAMM as well, so
// they have to fit the order of that table.
constexpr int kGruppenartFahrzeug = 0;
constexpr int kGruppenartStrassenbahn = 2;

// Any answer but yes counts as a refusal, so the deletions that hang on a question happen only on
// an explicit yes.
bool ja(int answer)
{
    return answer == MsgBoxAnswer::Ja;
}

// Some entry of ZWI or GRV that involves a group from n on, in the programs looked at.
bool zwischenAusserhalb(int n, int programme)
{
    for (int p = 0; p < programme; ++p) {
        for (int i = 0; i < 32; ++i) {
            for (int j = 0; j < 32; ++j) {
                // One side outside is enough: with n = 8, the pair (3, 9) counts as much as (9,
                // 3), while (3, 7) belongs to the groups that stay.
                if ((i >= n || j >= n) && (ZWI[p][i][j] != 0 || GRV[p][i][j] != 0))
                    return true;
            }
        }
    }
    return false;
}

// Clears the pairs that zwischenAusserhalb looks for, in all 12 programs whatever number of them
// the search covered. Pairs with both groups below n keep their values.
void loescheZwischenAusserhalb(int n)
{
    for (int p = 0; p < 12; ++p) {
        for (int i = 0; i < 32; ++i) {
            for (int j = 0; j < 32; ++j) {
                if (i >= n || j >= n) {
                    ZWI[p][i][j] = 0;
                    GRV[p][i][j] = 0;
                }
            }
        }
    }
}

} // namespace

void TFormHaupt::connectAllgemeinPanel()
{
    connect(MemoGrpZahl, &QLineEdit::textChanged, this, [this] { MemoGrpZahlChange(); });
    // A click on the track bar takes the focus, so leaving it runs the consequences.
    TrackBarGrpZahl->setFocusPolicy(Qt::StrongFocus);
    TrackBarGrpZahl->installEventFilter(this);
    connect(TrackBarGrpZahl, &QSlider::valueChanged, this, [this] { TrackBarGrpZahlChange(); });
    connect(MemoStandort1, &QLineEdit::textChanged, this, [this] { MemoStandort1Change(); });
    connect(MemoStandort2, &QLineEdit::textChanged, this, [this] { MemoStandort2Change(); });
    connect(MemoAuftrag, &QLineEdit::textChanged, this, [this] { MemoAuftragChange(); });
    connect(MemoBauwerk, &QLineEdit::textChanged, this, [this] { MemoBauwerkChange(); });
    // toggled also comes from setChecked, so the handler runs again when the code itself changes
    // the box.
    connect(CheckBoxAuslieferung, &QCheckBox::toggled, this, [this] { CheckBoxAuslieferungClick(); });
    // clicked comes from the mouse and from the keys, after the button took its new state.
    connect(RadioButtonFest, &QRadioButton::clicked, this, [this] { RadioButtonFestMouseUp(); });
    // Both buttons of the pair share one handler, which reads the state of RadioButtonFest alone.
    connect(RadioButtonPhasen, &QRadioButton::clicked, this, [this] { RadioButtonFestMouseUp(); });
    connect(RadioButtonBerechnen, &QRadioButton::clicked, this, [this] { RadioButtonBerechnenMouseUp(); });
    connect(RadioButtonManuell, &QRadioButton::clicked, this, [this] { RadioButtonBerechnenMouseUp(); });
    // clicked does not come from setChecked. Code that sets this box itself has to set
    // ZB.MitFahrzeuglaenge and start the recalculation on its own.
    connect(CBMitFahrzeuglaenge, &QCheckBox::clicked, this, [this] { CBMitFahrzeuglaengeMouseUp(); });
}

// Sends a focus change to the enter or exit handler of its field; in is true when the field gains
// the focus. Other objects are ignored, and the version box has an enter handler only.
void TFormHaupt::panelFocus(QObject* watched, bool in)
{
    if (watched == MemoGrpZahl)
        in ? MemoGrpZahlEnter() : MemoGrpZahlExit(watched);
    else if (watched == TrackBarGrpZahl)
        in ? TrackBarGrpZahlEnter() : TrackBarGrpZahlExit();
    else if (watched == ComboBoxVTRVersion && in)
        ComboBoxVTRVersionEnter();
}

void TFormHaupt::ZeigeKartensumme()
{
    LabelKartenzahl->setText(QString::number(Kartensumme()));
}

// ---- Group count ----

void TFormHaupt::MemoGrpZahlEnter()
{
    // The window's memos are its single-line fields.
    SelectAllMemos(this);
    for (QLineEdit* memo : {MemoGrpZahl, MemoStandort1, MemoStandort2, MemoAuftrag, MemoBauwerk}) {
        if (memo->isVisibleTo(this) && memo->isEnabledTo(this))
            memo->selectAll();
    }
    // The count on entry serves twice: as the value to return to after unusable input, and as the
    // old count from which TrackBarGrpZahlExit works out the consequences.
    GrpZahlEnter = AD.phasenzahl;
}

void TFormHaupt::MemoGrpZahlChange()
{
    // While typing, anything from 1 to 32 is taken. The limit of the controller, MaxGrpZahl, is
    // applied only on leaving the field. A negative result means unusable text and leaves count
    // and track bar alone.
    const int value = NurZiffernOM(MemoGrpZahl->text(), 1, 32);
    if (value < 0)
        return;
    AD.phasenzahl = value;
    {
        // Without the blocker the track bar would report the new value, and TrackBarGrpZahlChange
        // would write it back into the field the user is typing in.
        const QSignalBlocker blocker(TrackBarGrpZahl);
        TrackBarGrpZahl->setValue(value);
    }
    ZeigeKartensumme();
    // CBAusZeigen reads the count from the track bar, so the bar must have its new value by now.
    CBAusZeigen();
}

void TFormHaupt::MemoGrpZahlExit(QObject* /*Sender*/)
{
    // The error box of the check takes the focus; that is no second leaving of the field.
    if (m_GrpZahlExitLaeuft)
        return;
    m_GrpZahlExitLaeuft = true;
    // The destructor clears the flag on every way out of the method; a flag left set would make
    // each later leaving of the field do nothing.
    struct Ende {
        bool& flag;
        ~Ende() { flag = false; }
    } ende{m_GrpZahlExitLaeuft};

    const int value = NurZiffern(MemoGrpZahl->text(), 1, MaxGrpZahl());
    if (value < 0) {
        // Typing may already have stored a count that is too high. With 8 on entry, a maximum of
        // 24 and 30 typed, MemoGrpZahlChange has stored 30; here it goes back to 8, and
        // TrackBarGrpZahlExit then finds no change.
        AD.phasenzahl = GrpZahlEnter;
        MemoGrpZahl->setText(QString::number(AD.phasenzahl));
    } else {
        AD.phasenzahl = value;
    }
    {
        const QSignalBlocker blocker(TrackBarGrpZahl);
        TrackBarGrpZahl->setValue(AD.phasenzahl);
    }
    AD.SisiNotcheck = 0;
    ZeigeKartensumme();
    CBAusZeigen();
    TrackBarGrpZahlExit();
}

void TFormHaupt::TrackBarGrpZahlEnter()
{
    GrpZahlEnter = AD.phasenzahl;
}

void TFormHaupt::TrackBarGrpZahlChange()
{
    AD.phasenzahl = TrackBarGrpZahl->value();
    // Setting the text runs MemoGrpZahlChange, which stores the same count and sets the track bar
    // with its signals blocked, so the two handlers do not chase each other.
    MemoGrpZahl->setText(QString::number(AD.phasenzahl));
    ZeigeKartensumme();
    CBAusZeigen();
}

// Carries out what a changed group count entails, for the text field and the track bar alike. It
// waits for the leaving of the field, so passing values while typing or dragging delete no group
// data.
void TFormHaupt::TrackBarGrpZahlExit()
{
    const int old = GrpZahlEnter;
    const int n = AD.phasenzahl;
    if (old == n)
        return;
    // Taken over before the first message box: if a box makes the focus change and this method
    // runs again, old and new count are equal and no question comes twice.
    GrpZahlEnter = n;

    // The question appears only if there is something to delete. With UstNum 1 the first program
    // alone decides whether it is asked.
    if (zwischenAusserhalb(n, UstNum == 1 ? 1 : 12) && ja(TMsgBox::ShowMessageBox(11725, 1006, MbYesNo | MbIconQuestion | MbDefButton2)))
        loescheZwischenAusserhalb(n);

    if (AD.ZwiBer) {
        // Up to two groups the vehicle length is offered for switching off, from three on for
        // switching on, and only if it is not in that state yet. Going from 4 to 2 with it on asks
        // the first question.
        if (n <= 2 && ZB.MitFahrzeuglaenge != 0) {
            if (ja(TMsgBox::ShowMessageBox(11726, 1006, MbYesNo | MbIconQuestion))) {
                ZB.MitFahrzeuglaenge = 0;
                CBMitFahrzeuglaenge->setChecked(false);
                ZwischenNeuBerechnen(false);
            }
        } else if (n > 2 && ZB.MitFahrzeuglaenge == 0) {
            if (ja(TMsgBox::ShowMessageBox(11727, 1006, MbYesNo | MbIconQuestion))) {
                CBMitFahrzeuglaenge->setChecked(true);
                SetFahrzeuglaengeStamm();
                ZwischenNeuBerechnen(true);
            }
        }
    }

    // G is the end of the groups whose names are looked at. With n = 5 and G = 8 these are the
    // indices 5, 6 and 7; the bound of 32 in the loops limits the index besides.
    const int G = ComboBoxTyp->currentText() == LoadStr(11651) ? 8 : MaxGrpZahl();
    bool namen = false;
    for (int g = n; g < G && g < 32; ++g)
        namen = namen || !GetGrpBez(g).isEmpty();
    if (namen && ja(TMsgBox::ShowMessageBox(11728, 1006, MbYesNo | MbIconQuestion | MbDefButton2))) {
        // A name is emptied with blanks over its full length, without a terminating zero.
        for (int g = n; g < G && g < 32; ++g)
            std::memset(SigGrpStamm[g].Bezeichnung, ' ', sizeof SigGrpStamm[g].Bezeichnung);
    }

    if (n < old) {
        bool koepfe = false;
        // The heads of the dropped groups are cleared without asking; the user is merely informed,
        // and only if one of them was set. The old value must be read before it is overwritten.
        for (int g = std::max(n, 0); g < 24; ++g) {
            koepfe = koepfe || VTR_KOEPFE[g] != 0;
            VTR_KOEPFE[g] = 0;
        }
        if (koepfe)
            TMsgBox::ShowMessageBox(11729, 1001, MbIconInformation);

        bool daten = false;
        // Only the groups just dropped are examined: from 12 down to 8 these are the indices 8 to
        // 11.
        for (int g = n; g < old && g < 32; ++g)
            daten = daten || TestGruppe(g);
        if (daten && ja(TMsgBox::ShowMessageBox(11730, 1006, MbYesNo | MbIconQuestion | MbDefButton2))) {
            for (int g = n; g < old && g < 32; ++g)
                ClearGruppe(g);
        }
        if (!Standard8()) {
            // Modal to the main window only: the editors opened from the list stay usable.
            auto* list = new TFormZuBearbeiten(this);
            // open returns at once, so the list has to outlive this method and deletes itself when
            // closed.
            list->setAttribute(Qt::WA_DeleteOnClose);
            list->open();
        }
    }

    // From here on the steps apply to a raised count as well as to a lowered one.
    if (Ist_KSL12()) {
        if (!EO::has(EO::FZu12)) {
            HauptOpeners::sayNotAvailable();
        } else if (!HauptOpeners::groupAssignmentValid()) {
            TMsgBox::ShowMessageBox(11731, 1004, MbIconError);
            FZu12Click();
        }
    }

    if (Ist_VTR()) {
        for (int g = std::max(n, 0); g < 24; ++g)
            KOEPFE[g] = 0;
    }
    SetECStatus();
}

bool TFormHaupt::TestGruppe(int g)
{
    // Stops at the first table with data for the group. ClearGruppe has to cover the same tables,
    // or the question would come up for data that then stays.
    return TestGruppeProg(g) || TestEAGruppeSchritt(EP_S, g) || TestEAGruppeSchritt(AP1_S, g)
           || TestEAGruppeSchritt(AP2_S, g) || TestEAGruppeProg(EP_P, g) || TestEAGruppeProg(AP1_P, g)
           || TestEAGruppeProg(AP2_P, g);
}

void TFormHaupt::ClearGruppe(int g)
{
    LoescheGruppeProg(g);
    LoescheEAGruppeSchritt(EP_S, g);
    LoescheEAGruppeSchritt(AP1_S, g);
    LoescheEAGruppeSchritt(AP2_S, g);
    LoescheEAGruppeProg(EP_P, g);
    LoescheEAGruppeProg(AP1_P, g);
    LoescheEAGruppeProg(AP2_P, g);
}

// ---- Delivery state ----

void TFormHaupt::CBAusZeigen()
{
    // The box is offered for exactly one group on this controller type. Hiding it also takes the
    // state back, so no delivery state stays set out of sight.
    const bool shown = TrackBarGrpZahl->value() == 1 && Ist_KSL48A();
    CheckBoxAuslieferung->setVisible(shown);
    if (shown)
        return;
    CheckBoxAuslieferung->setChecked(false);
    // Needed besides the line above: if the box was already unchecked, setChecked reports nothing
    // and the click handler does not run.
    AD.Auslieferung = 0;
}

void TFormHaupt::CheckBoxAuslieferungClick()
{
    // Asks only when the stored state is still off, so checking the box to show a state already
    // stored raises no question. After a refusal, setChecked runs this handler once more, which
    // stores 0.
    if (CheckBoxAuslieferung->isChecked() && !AD.Auslieferung) {
        if (!ja(TMsgBox::ShowMessageBox(11732, 1003, MbYesNo | MbIconWarning)))
            CheckBoxAuslieferung->setChecked(false);
    }
    AD.Auslieferung = CheckBoxAuslieferung->isChecked() ? 1 : 0;
}

// ---- Site texts ----

QString TFormHaupt::TestChar(const QString& s)
{
    // The table order decides, not the position in the text: one call replaces the first
    // occurrence of the first listed character it finds.
    static const struct {
        char16_t zeichen;
        const char* ersatz;
    } kErsatz[] = {{u'Ä', "Ae"}, {u'Ö', "Oe"}, {u'Ü', "Ue"}, {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'ß', "ss"}};
    for (const auto& e : kErsatz) {
        const qsizetype index = s.indexOf(QChar(e.zeichen));
        if (index < 0)
            continue;
        const int p = int(index) + 1;
        PosZ = p;
        QString result = s;
        result.remove(index, 1);
        // Two letters fit up to position 31. At position 32 the character is dropped without
        // replacement, since its second letter would be the 33rd.
        if (p < 32)
            result.insert(index, QLatin1String(e.ersatz));
        // In "Köln" p is 2, the result is "Koeln" and the caret goes to 3, behind "Koe".
        PosCur = p + 1;
        return result;
    }
    PosZ = 0;
    return s;
}

namespace {

// One site field: its text as the field can hold it, one special character replaced per
// round (setting the text runs the next round), the caret after the last replacement, and
// the text stored. A replacement can make the text one longer than the field; the field
// keeps its first 32 characters, as the memo does.
void textFeld(TFormHaupt& main, QLineEdit* memo, int8_t* field)
{
    const QString ansi = CodePage1252::toUnicode(CodePage1252::fromUnicode(memo->text()));
    const QString result = main.TestChar(ansi);
    if (result != memo->text())
        memo->setText(result);
    // setText has already run the further rounds by now. The innermost one places the caret and
    // sets PosCur to -1, so the outer rounds leave the caret where it is.
    if (main.PosCur != -1) {
        memo->setCursorPosition(main.PosCur);
        main.PosCur = -1;
    }
    // Stores what the field really holds, not result, because the field may have cut the text.
    PutString32(memo->text(), field);
}

} // namespace

void TFormHaupt::MemoStandort1Change() { textFeld(*this, MemoStandort1, AD.standort1); }
void TFormHaupt::MemoStandort2Change() { textFeld(*this, MemoStandort2, AD.standort2); }
void TFormHaupt::MemoAuftragChange() { textFeld(*this, MemoAuftrag, AD.auftrag); }
void TFormHaupt::MemoBauwerkChange() { textFeld(*this, MemoBauwerk, AD.Bauwerksnummer); }

// ---- Operating mode ----

void TFormHaupt::RadioButtonFestMouseUp()
{
    AD.festzeit = RadioButtonFest->isChecked() ? 1 : 0;
}

void TFormHaupt::RadioButtonFestKeyUp()
{
    RadioButtonFestMouseUp();
}

// ---- Intergreen mode ----

void TFormHaupt::RadioButtonBerechnenMouseUp()
{
    SchalteAufBerechnen();
}

void TFormHaupt::RadioButtonBerechnenKeyUp()
{
    SchalteAufBerechnen();
}

void TFormHaupt::SchalteAufBerechnen()
{
    if (RadioButtonBerechnen->isChecked()) {
        if (TestZwi()) {
            // The selection goes back to manual while the question is open; only a yes, after the
            // old times are cleared, sets it to calculation again.
            RadioButtonManuell->setChecked(true);
            if (ja(TMsgBox::ShowMessageBox(11787, 1003, MbYesNo | MbIconWarning | MbDefButton2))) {
                std::memset(ZWI, 0, sizeof ZWI);
                // Program 1's interlocks stay.
                std::memset(GRV[1], 0, sizeof GRV - sizeof GRV[0]);
                RadioButtonBerechnen->setChecked(true);
                if (AnyZwischenDa() && ja(TMsgBox::ShowMessageBox(11788, 1005, MbYesNo | MbIconQuestion)))
                    ZwiEintragen();
            } else {
                RadioButtonManuell->setChecked(true);
                RadioButtonManuell->setFocus();
            }
        } else if (AnyZwischenDa()) {
            if (ja(TMsgBox::ShowMessageBox(11789, 1005, MbYesNo | MbIconQuestion | MbDefButton2)))
                ZwiEintragen();
        }
    }
    // Read from the button only after all questions, so a refused switch is stored as manual. The
    // lines below depend on the new value.
    AD.ZwiBer = RadioButtonBerechnen->isChecked() ? 1 : 0;
    CBMitFahrzeuglaenge->setEnabled(AD.ZwiBer && !EO::isOpen(EO::FStamm));
    AssembleTreeView();
    SetECStatus();
}

// The box has its new state when the handlers run, from the mouse and from the space bar
// alike (the toolkit toggles before it reports), so both read it.
void TFormHaupt::CBMitFahrzeuglaengeMouseUp()
{
    if (CBMitFahrzeuglaenge->isChecked()) {
        // This call sets the flag and recalculates itself, hence the early return.
        SetFahrzeuglaengeStamm();
        return;
    }
    ZB.MitFahrzeuglaenge = 0;
    ZwischenNeuBerechnen(false);
}

void TFormHaupt::CBMitFahrzeuglaengeKeyUp(int Key)
{
    if (Key == Qt::Key_Space)
        CBMitFahrzeuglaengeMouseUp();
}

void TFormHaupt::SetFahrzeuglaengeStamm()
{
    ZB.MitFahrzeuglaenge = 1;
    for (int g = 0; g < aktiveGruppen(); ++g) {
        STAMM_TYP& group = SigGrpStamm[g];
        const int art = group.KFBP;
        // Other kinds of group keep their length and speed. For the two kinds let through, the
        // values from VORSTAMM replace whatever was entered.
        if (art != kGruppenartFahrzeug && art != kGruppenartStrassenbahn)
            continue;
        group.FLang = VORSTAMM[art].FLang;
        group.DimkmhRv = VORSTAMM[art].DimkmhRv;
    }
    TMsgBox::ShowMessageBox(11796, 1001, MbIconInformation);
    ZwischenNeuBerechnen(true);
}

void TFormHaupt::ZwischenNeuBerechnen(bool mitFahrzeuglaenge)
{
    // Nothing to redo without existing intergreen data or in manual mode. The parameter merely
    // selects the message; ZB.MitFahrzeuglaenge must be set before the call.
    if (!TestZWIDa(0, 32) || !AD.ZwiBer)
        return;
    TMsgBox::ShowMessageBox(LoadStr(mitFahrzeuglaenge ? 11797 : 11798) + LoadStr(11799), LoadStr(1001), MbIconInformation);
    // The calculation window recomputes; without it the user is told so when it is opened.
    if (auto* calc = EO::windowAs<EO::IIntergreenCalculation>(EO::FBerechnen)) {
        // KannAutoUmlauf is asked only after a successful recalculation.
        if (calc->RZNeuBerechnen(false) && KannAutoUmlauf())
            calc->SetAutoAnf(true);
    }
    FBerechnenClick();
}
