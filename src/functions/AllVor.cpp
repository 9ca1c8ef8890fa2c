/*
 * Editor window for the all-red and priority settings of the signal programs, with their printout.
 * FormShow loads working copies, Temp_ALLVOR from ALLVOR and m_Daten from the database, and PWahl
 * names the program on display. SetData moves that program from the copies into the fields and
 * PutData moves it back, so PutData has to run before PWahl changes or the copies are used as a
 * whole. SetFreigaben then decides which fields and buttons are usable. Only Ok writes the copies
 * back; printing reads the stored data.
 */
#include "functions/AllVor.h"

#include "checks/ProgramDataChecks.h"
#include "common/MessageHook.h"
#include "dialogs/CopyDVB.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FlagGrid.h"
#include "dialogs/SmallDialog.h"
#include "functions/FunktionsWidgets.h"
#include "functions/ProgrammFunktionen.h"
#include "functions/TabSperre.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

TFormAllVor* FormAllVor = nullptr;

TFormAllVor::TFormAllVor() : TEditorForm(EditorOpeners::FAllrotVorrang)
{
    setWindowTitle(QStringLiteral("Allrot / Vorrangschaltung"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(600, 470);

    TabP = FunktionsWidgets::programmTabs(this, 592, [this](int index) { TabPChange(index); });

    auto* akt = new QGroupBox(QStringLiteral("Funktion aktivieren"), this);
    akt->setGeometry(4, 28, 592, 78);
    FunktionsWidgets::label(akt, "LabelAkt", QStringLiteral("Aktivieren über Meldereingang"), 10, 20);
    GridAkt = FunktionsWidgets::grid(akt, "GridAkt", 36);
    auto* deakt = new QGroupBox(QStringLiteral("Funktion deaktivieren"), this);
    deakt->setGeometry(4, 108, 592, 78);
    FunktionsWidgets::label(deakt, "LabelDeAkt", QStringLiteral("Deaktivieren über Meldereingang"), 10, 20);
    GridDeAkt = FunktionsWidgets::grid(deakt, "GridDeAkt", 36);

    // Grid columns count from 1 and groups from 0, so column 1 shows group 0. The flags are read
    // from the working copy at each paint, which is why a repaint is enough after a change.
    GridAkt->setFlag([this](int col, int) { return GetWert(0, col - 1); });
    GridDeAkt->setFlag([this](int col, int) { return GetWert(1, col - 1); });
    // The call gets the program's whole record, in which both grids keep their bits, so the lower
    // grid is repainted along with the switch.
    GridAkt->setToggle([this](int col, int) {
        ProgrammFunktionen::AllVorAktivierungWechseln(Temp_ALLVOR[PWahl], col - 1);
        GridDeAkt->viewport()->update();
    });
    GridDeAkt->setToggle(
        [this](int col, int) { ProgrammFunktionen::AllVorDeaktivierungWechseln(Temp_ALLVOR[PWahl], col - 1); });
    // Both grids share one selected group; whichever was used last sets GWahl and with it the
    // window title.
    for (TFlagGrid* g : {GridAkt, GridDeAkt}) {
        g->setSelected([this](int col, int) {
            GWahl = col - 1;
            SetCaption();
        });
    }

    auto* funktion = new QGroupBox(QStringLiteral("Funktion"), this);
    funktion->setGeometry(4, 190, 296, 130);
    RadioButtonAllrot = new QRadioButton(QStringLiteral("Allrot - weiter in Sekunde"), funktion);
    RadioButtonAllrot->setObjectName(QStringLiteral("RadioButtonAllrot"));
    RadioButtonAllrot->setGeometry(10, 20, 168, 20);
    // The upper limit of 0 holds only until SetLimit sets it from the program's cycle time; the
    // same goes for the two fields below.
    WeiterInSek = new TDigitField(funktion, "MemoWeiterInSek", "UpDownWeiterInSek", QRect(180, 20, 34, 21), 0, 0, 3);
    RadioButtonSpring = new QRadioButton(QStringLiteral("Sprung in Sekunde"), funktion);
    RadioButtonSpring->setObjectName(QStringLiteral("RadioButtonSpring"));
    RadioButtonSpring->setGeometry(10, 46, 168, 20);
    InSek = new TDigitField(funktion, "MemoInSek", "UpDownInSek", QRect(180, 46, 34, 21), 0, 0, 3);
    FunktionsWidgets::label(funktion, "LabelSpring", QStringLiteral("Sekunde"), 236, 48);
    FunktionsWidgets::label(funktion, "LabelInHalte1", QStringLiteral("Haltepunkt in"), 28, 74);
    InHalte = new TDigitField(funktion, "MemoInHalte", "UpDownInHalte", QRect(180, 72, 34, 21), 0, 0, 3);
    FunktionsWidgets::label(funktion, "LabelInHalte2", QStringLiteral("Sekunde"), 236, 74);
    CBVorrang = new QCheckBox(QStringLiteral("Vorrangschaltung"), funktion);
    CBVorrang->setObjectName(QStringLiteral("CBVorrang"));
    CBVorrang->setGeometry(10, 102, 180, 20);
    // Connected to clicked, not toggled: setChecked in SetData does not emit clicked, so showing a
    // program does not run SetFreigaben halfway through the filling.
    for (QRadioButton* r : {RadioButtonAllrot, RadioButtonSpring})
        connect(r, &QRadioButton::clicked, this, [this] { SetFreigaben(); });
    for (TDigitField* f : {WeiterInSek, InSek, InHalte})
        FunktionsWidgets::sekundePruefen(f, 2310, 2311, 2312);

    auto* abmeldung = new QGroupBox(QStringLiteral("Automatische Abmeldung"), this);
    abmeldung->setGeometry(304, 190, 292, 100);
    FunktionsWidgets::label(abmeldung, "LabelDeakt1", QStringLiteral("Automatisch deaktivieren nach"), 10, 22);
    Deakt = new TDigitField(abmeldung, "MemoDeakt", "UpDownDeAkt", QRect(196, 20, 34, 21), 0, 999, 3);
    QLabel* sekunden = FunktionsWidgets::label(abmeldung, "LabelDeakt2", QStringLiteral("Sekunden"), 252, 22);
    // The box and the window widen when the unit does not fit beside the field.
    const int boxBreite = std::max(292, sekunden->geometry().right() + 1 + 6);
    abmeldung->resize(boxBreite, abmeldung->height());
    // With the least box width 304 + 292 + 4 = 600, so the window keeps its size. A label whose
    // right edge is at 300 gives a box of 300 + 1 + 6 = 307 and a window of 615.
    if (304 + boxBreite + 4 > width())
        setClientSize(304 + boxBreite + 4, 470);
    RadioButtonZSAH = new QRadioButton(QStringLiteral("Zähler Start in Allrot / Haltepunkt"), abmeldung);
    RadioButtonZSAH->setObjectName(QStringLiteral("RadioButtonZSAH"));
    RadioButtonZSAH->setGeometry(10, 46, 270, 20);
    RadioButtonZSA = new QRadioButton(QStringLiteral("Zähler Start bei Auslösung"), abmeldung);
    RadioButtonZSA->setObjectName(QStringLiteral("RadioButtonZSA"));
    RadioButtonZSA->setGeometry(10, 70, 270, 20);

    auto* optionen = new QGroupBox(QStringLiteral("Optionen nach Funktionsende"), this);
    optionen->setGeometry(4, 324, 296, 70);
    CBMelderVor = new QCheckBox(QStringLiteral("Meldervorspeicherung ausführen"), optionen);
    CBMelderVor->setObjectName(QStringLiteral("CBMelderVor"));
    CBMelderVor->setGeometry(10, 18, 270, 20);
    CBVorLoe = new QCheckBox(QStringLiteral("Vorgespeicherte Anforderungen löschen"), optionen);
    CBVorLoe->setObjectName(QStringLiteral("CBVorLoe"));
    CBVorLoe->setGeometry(10, 42, 270, 20);

    auto* sperre = new QGroupBox(QStringLiteral("Anforderungssperre"), this);
    sperre->setGeometry(304, 294, 292, 54);
    Anforderungssperre = new TDigitField(sperre, "MemoAnforderungssperre", "UpDownAnforderungssperre",
                                         QRect(10, 20, 34, 21), 0, 999, 3);
    FunktionsWidgets::label(sperre, "LabelAnforderungssperre", QStringLiteral("Sekunde"), 66, 22);

    // Only changes by the user count. InitFertig holds the handler back until the first FormShow
    // is through, and m_fuellen while code sets the fields; SetFreigaben sets fields itself and
    // would otherwise call itself again.
    for (TDigitField* f : {WeiterInSek, InSek, InHalte, Deakt, Anforderungssperre}) {
        connect(f, &TDigitField::changed, this, [this] {
            if (InitFertig && !m_fuellen)
                SetFreigaben();
        });
    }

    ButtonKopier = editorButton(this, "ButtonKopier", QStringLiteral("Kopieren"), QRect(276, 438, 75, 25));
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(356, 438, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(436, 438, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(516, 438, 75, 25));
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys({GridAkt, GridDeAkt});
    // The grids and the fields edit the working copy, the tabs choose its program.
    eingaben().vergleichen([this] { return datenBytes(Temp_ALLVOR, m_Daten.werte()); }, {GridAkt, GridDeAkt, TabP});
}

// Tells whether the request lock can be edited, as FormShow found it from VGG72(); before the
// window is shown it says nothing about the current controller.
bool TFormAllVor::sperreFrei() const { return m_sperreFrei; }

// Each group has one byte with two bits: 1 for activating, 2 for deactivating. A value of 3 marks
// the group in both grids, 2 only in the lower one. GW selects the bit, with 0 for activating.
bool TFormAllVor::GetWert(int GW, int Gruppe) const
{
    return (Temp_ALLVOR[PWahl].AVAD[Gruppe] & (GW != 0 ? 2 : 1)) != 0;
}

// Starts each showing from the stored data, so edits left over from an earlier cancelled session
// disappear.
void TFormAllVor::FormShow()
{
    OkAb = false;
    // Leaves before anything is loaded when the window is turned away for lack of a program.
    if (FunktionsWidgets::ohneProgrammAbweisen(this))
        return;
    std::memcpy(Temp_ALLVOR, ALLVOR, sizeof Temp_ALLVOR);
    // Cleared first, so that without a database the fields show empty values and not those of the
    // last showing.
    m_Daten.clear();
    if (const Database* db = hostDatabase())
        db->LoadData(&m_Daten);
    m_sperreFrei = VGG72();
    Anforderungssperre->memo()->setEnabled(m_sperreFrei);
    Anforderungssperre->upDown()->setEnabled(m_sperreFrei);
    findChild<QLabel*>(QStringLiteral("LabelAnforderungssperre"))->setEnabled(m_sperreFrei);
    // Never more than 24 groups, even if the controller type allows more.
    MaxGrp = std::min(GetGrpTypLimit(AGD), 24);
    MaxProg = GetProgTypLimit();
    GridAkt->setLimits(MaxGrp, 1);
    GridDeAkt->setLimits(MaxGrp, 1);

    // Filling the tab bar can change its current tab. The flag keeps TabPChange from storing the
    // fields, which do not yet show the program, into the working copy.
    m_fuellen = true;
    FunktionsWidgets::tabsFuellen(TabP, 2300, MaxProg);
    m_fuellen = false;
    ButtonKopier->setVisible(GetProgFrei() > 1);
    RadioButtonZSAH->setEnabled(true);
    RadioButtonZSA->setEnabled(true);

    // The first free program is negative when there is none; the index into the arrays then falls
    // back to 0.
    PWahl = std::max(ErstProgFrei(), 0);
    TabP->setCurrentIndex(0);
    GWahl = 0;
    SetCaption();
    // SetLimit needs PWahl, and SetFreigaben needs the radio buttons that SetData sets, so these
    // three calls keep this order wherever the program changes.
    SetLimit();
    SetData();
    SetFreigaben();
    GridAkt->setFocus();
    InitFertig = true;
}

void TFormAllVor::FormHide() {}

// Shows program PWahl of the working copies. m_fuellen is set meanwhile, so the changed signals of
// half-filled fields do nothing.
void TFormAllVor::SetData()
{
    const ALLVOR_TYP& r = Temp_ALLVOR[PWahl];
    m_fuellen = true;
    (r.SpringInSek ? RadioButtonSpring : RadioButtonAllrot)->setChecked(true);
    CBVorrang->setChecked(r.Vorrangschaltung != 0);
    WeiterInSek->setValue(r.WeiterInSek);
    InSek->setValue(r.SprungInSek);
    InHalte->setValue(r.HaltepunktInSek);
    Deakt->setValue(r.AutoDeakt);
    (r.ZSA ? RadioButtonZSA : RadioButtonZSAH)->setChecked(true);
    CBMelderVor->setChecked(r.MelderVorJa != 0);
    CBVorLoe->setChecked(r.VorgespLoeschen != 0);
    // A locked field shows 0 whatever is stored. The stored number stays in m_Daten, because
    // PutData leaves it alone while the lock holds.
    Anforderungssperre->setValue(m_sperreFrei ? m_Daten.Anforderungssperre[PWahl] : 0);
    m_fuellen = false;
    GridAkt->viewport()->update();
    GridDeAkt->viewport()->update();
    // The fields show the working copy's program now.
    eingaben().seiteGezeigt();
}

// Stores the fields into program PWahl of the working copies; ALLVOR and the database are not
// touched. The grids are missing here because their clicks change the copy at once.
void TFormAllVor::PutData()
{
    ALLVOR_TYP& r = Temp_ALLVOR[PWahl];
    r.SpringInSek = RadioButtonSpring->isChecked();
    r.Vorrangschaltung = CBVorrang->isChecked();
    // Only checked entries are taken: a field in error keeps the value it had.
    auto nimm = [](const TDigitField* f, int32_t& ziel) {
        if (!f->fehler())
            ziel = f->value();
    };
    nimm(WeiterInSek, r.WeiterInSek);
    nimm(InSek, r.SprungInSek);
    nimm(InHalte, r.HaltepunktInSek);
    nimm(Deakt, r.AutoDeakt);
    r.MelderVorJa = CBMelderVor->isChecked();
    r.VorgespLoeschen = CBVorLoe->isChecked();
    r.ZSA = RadioButtonZSA->isChecked();
    // Without the test for m_sperreFrei the 0 shown in a locked field would overwrite the stored
    // value.
    if (m_sperreFrei && !Anforderungssperre->fehler())
        m_Daten.Anforderungssperre[PWahl] = Anforderungssperre->value();
}

void TFormAllVor::SetCaption() { setWindowTitle(FunktionsWidgets::titel(2313, 2314, PWahl, GWahl)); }

// Seconds of a cycle run from 0 to U - 1, while the stop point may also be U itself. With a cycle
// of 90 the first two fields go up to 89 and InHalte to 90; with a cycle of 0 all three allow only
// 0.
void TFormAllVor::SetLimit()
{
    const int U = PD[PWahl].umlaufzeit;
    WeiterInSek->setMax(U != 0 ? U - 1 : 0);
    InSek->setMax(U != 0 ? U - 1 : 0);
    InHalte->setMax(U);
}

// Adapts the form to the chosen mode and to input errors. The unused fields are set to 0 before
// the error check, so a wrong entry in a field that no longer counts cannot block the buttons.
void TFormAllVor::SetFreigaben()
{
    const bool allrot = RadioButtonAllrot->isChecked();
    // The mode decides which seconds a stored record holds: never both.
    m_fuellen = true;
    TDigitField* const aus[3] = {InSek, InHalte, WeiterInSek};
    for (TDigitField* f : aus) {
        // In all-red mode InSek and InHalte are locked, in jump mode WeiterInSek.
        const bool gesperrt = allrot ? f != WeiterInSek : f == WeiterInSek;
        // Compares the text, not the value, so an empty or unreadable entry is replaced by 0 as
        // well, and a field that already reads 0 is left untouched.
        if (gesperrt && MemoText(f->memo()) != QStringLiteral("0"))
            f->setValue(0);
    }
    m_fuellen = false;
    // One field in error disables all four buttons, Abbrechen included, until the entry is
    // corrected.
    const bool fehler = EinErr();
    for (QPushButton* b : {ButtonKopier, ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
    WeiterInSek->memo()->setEnabled(allrot);
    for (TDigitField* f : {InSek, InHalte})
        f->memo()->setEnabled(!allrot);
    for (const char* name : {"LabelSpring", "LabelInHalte1", "LabelInHalte2"})
        findChild<QLabel*>(QLatin1String(name))->setEnabled(!allrot);
    // While there is an error only the arrows of the field with the focus stay usable.
    // isEnabledTo(this) asks for the field's own state, apart from whether the window itself is
    // disabled at the moment.
    for (TDigitField* f : {WeiterInSek, InSek, InHalte})
        f->upDown()->setEnabled(f->memo()->isEnabledTo(this) && (!fehler || f->memo()->hasFocus()));
}

// Tab bars report index -1 when they have no tab left; that and changes made by code are ignored.
void TFormAllVor::TabPChange(int index)
{
    if (m_fuellen || index < 0)
        return;
    // Has to come before PWahl changes, or the old program's fields would be stored in the new
    // one.
    PutData();
    PWahl = FunktionsWidgets::tabProgramm(TabP, index, 2300, MaxProg, PWahl);
    SetCaption();
    SetLimit();
    SetData();
    SetFreigaben();
    GridAkt->setFocus();
}

void TFormAllVor::ButtonKopierClick()
{
    // Takes over the fields first, so the copies carry what is on the screen and not the state at
    // the last tab change.
    PutData();
    const std::vector<int> ziele = FunktionsWidgets::kopierZiele(this, PWahl);
    if (ziele.empty())
        return;
    ProgrammFunktionen::AllVorKopie kopie;
    // Each target is passed with its own cycle time, since the copied seconds meet a different
    // limit there. kopie collects over all targets, so at most one message follows, after the
    // window has been refreshed.
    for (int z : ziele)
        kopie.ProgCopy(Temp_ALLVOR, m_Daten.Anforderungssperre, PWahl, z, PD[z].umlaufzeit);
    SetData();
    SetFreigaben();
    GridAkt->setFocus();
    const QString meldung = kopie.Meldung();
    if (!meldung.isEmpty())
        MessageHook::show(meldung, LoadStr(1004), MbOk | MbIconError);
}

// Clears both parts of a program, the record and its request lock, in the working copies only; the
// stored data changes with Ok.
void TFormAllVor::ProgClear(int P)
{
    ProgrammFunktionen::AllVorLeeren(Temp_ALLVOR[P]);
    m_Daten.Anforderungssperre[P] = 0;
}

void TFormAllVor::ButtonClearClick()
{
    using FunktionsWidgets::Loeschen;
    // isVisibleTo(this) tells whether the copy button is shown in this window, which FormShow
    // allows only with more than one free program.
    const Loeschen wahl = FunktionsWidgets::loeschWahl(ButtonKopier->isVisibleTo(this), 2300, 2308, PWahl);
    if (wahl == Loeschen::Nichts)
        return;
    // Runs over all 12 records and not only up to MaxProg, so clearing everything also empties
    // programs beyond the controller's limit.
    for (int p = 0; p < 12; ++p) {
        if (wahl == Loeschen::Alle || p == PWahl)
            ProgClear(p);
    }
    SetData();
    SetFreigaben();
    GridAkt->setFocus();
}

void TFormAllVor::ButtonOkClick()
{
    // PutData skips fields in error, so going on here would save the old value in place of the
    // entry on the screen.
    if (EinErr())
        return;
    PutData();
    // The whole table is replaced, for all programs at once. This happens even without a database;
    // only the values of m_Daten then stay unsaved.
    std::memcpy(ALLVOR, Temp_ALLVOR, sizeof Temp_ALLVOR);
    if (Database* db = hostDatabase())
        db->SaveData(&m_Daten);
    closeByButton();
}

// Closes without writing anything back; the next FormShow replaces the working copies.
void TFormAllVor::ButtonAbbruchClick() { closeByButton(); }

// Prints what is stored: ALLVOR and a freshly loaded record from the database. Changes not yet
// confirmed with Ok do not appear, and m_Daten is left as it is.
void TFormAllVor::Drucken(IPrinter& P)
{
    EAllRotVorrangschaltungData gespeichert;
    if (const Database* db = hostDatabase())
        db->LoadData(&gespeichert);
    m_druck.Drucken(
        P, [&](IPrinter& p) { DruckenSeite1(p, gespeichert); }, [&](IPrinter& p) { DruckenSeite2(p); });
}

void TFormAllVor::DruckenSeite1(IPrinter& P, const EAllRotVorrangschaltungData& gespeichert)
{
    TFunktionsDruck& d = m_druck;
    d.Rahmen(P, LoadStr(2315));
    d.fett(P, true);
    d.text(P, d.breite(P, 0.24), d.hoehe(P, 0.095), LoadStr(2316));
    d.fett(P, false);
    // Bit 1 of a group's byte, the same one the upper grid shows; the second page prints bit 2.
    d.Eingabetabelle(P, [](int i, int p) { return (ALLVOR[p].AVAD[i] & 1) != 0; });

    // Column positions as fractions of the page width. The first column holds the program name and
    // has no heading, so there are seven positions for six headings.
    const double f[7] = {0.095, 0.14, 0.23, 0.32, 0.4, 0.492, 0.595};
    int X[7];
    for (int k = 0; k < 7; ++k)
        X[k] = d.breite(P, f[k]);
    const int yk = d.hoehe(P, 0.39);
    d.fett(P, true);
    d.text(P, d.breite(P, 0.135), yk, LoadStr(2317));
    d.text(P, d.breite(P, 0.2), yk, LoadStr(2329));
    d.text(P, d.breite(P, 0.31), yk, LoadStr(2318));
    d.text(P, d.breite(P, 0.385), yk, LoadStr(2319));
    d.text(P, d.breite(P, 0.475), yk, LoadStr(2320));
    d.text(P, d.breite(P, 0.565), yk, LoadStr(2330));
    d.fett(P, false);
    IntVector sperre = gespeichert.Anforderungssperre;
    // Rows count from 1 and records from 0, so row 1 prints P1 from ALLVOR[0].
    for (int j = 1; j < d.ZCount; ++j) {
        const int y = d.wertZeile(P, 0.405, j);
        const ALLVOR_TYP& r = ALLVOR[j - 1];
        d.text(P, X[0], y, QStringLiteral("P") + IntToS1(j));
        // Marks all-red mode, hence the test for 0; a program in jump mode gets no cross here but
        // has its second in the fifth column.
        d.kreuz(P, r.SpringInSek == 0, X[1], y);
        d.text(P, X[2], y, IntToS3_0(r.WeiterInSek));
        d.kreuz(P, r.Vorrangschaltung != 0, X[3], y);
        d.text(P, X[4], y, IntToS3_0(r.SprungInSek));
        d.text(P, X[5], y, IntToS3_0(r.HaltepunktInSek));
        d.text(P, X[6], y, IntToS3_0(sperre[j - 1]));
    }
}

// Second page: deactivation, automatic sign-off and the options at the end. It needs only ALLVOR,
// so the database record is not passed in.
void TFormAllVor::DruckenSeite2(IPrinter& P)
{
    TFunktionsDruck& d = m_druck;
    MaskeDrucken(P, d.Rechteck1, LoadStr(2321), d.PRand, d.PStartX, d.PStartY);
    d.fett(P, true);
    d.text(P, d.breite(P, 0.23), d.hoehe(P, 0.095), LoadStr(2322));
    d.fett(P, false);
    d.Eingabetabelle(P, [](int i, int p) { return (ALLVOR[p].AVAD[i] & 2) != 0; });

    const double f[5] = {0.095, 0.18, 0.259, 0.374, 0.509};
    int X[5];
    for (int k = 0; k < 5; ++k)
        X[k] = d.breite(P, f[k]);
    const int yk = d.hoehe(P, 0.39);
    d.fett(P, true);
    d.text(P, d.breite(P, 0.115), yk, LoadStr(2323));
    d.text(P, d.breite(P, 0.26), yk, LoadStr(2324));
    d.text(P, d.breite(P, 0.33), yk, LoadStr(2325));
    d.text(P, d.breite(P, 0.445), yk, LoadStr(2326));
    d.fett(P, false);
    for (int j = 1; j < d.ZCount; ++j) {
        const int y = d.wertZeile(P, 0.405, j);
        const ALLVOR_TYP& r = ALLVOR[j - 1];
        d.text(P, X[0], y, QStringLiteral("P") + IntToS1(j));
        d.text(P, X[1], y, IntToS3_0(r.AutoDeakt));
        // The counter start is one of two alternatives, so it is printed as text and not as a
        // cross.
        d.text(P, X[2], y, LoadStr(r.ZSA ? 2327 : 2328));
        d.kreuz(P, r.MelderVorJa != 0, X[3], y);
        d.kreuz(P, r.VorgespLoeschen != 0, X[4], y);
    }
}
