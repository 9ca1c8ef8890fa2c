/*
 * Edits a working copy, dbData, that holds for each of 12 programs three rows of flags, two times
 * and a cycle second. FormShow loads it, and the tabs choose the program PWahl whose rows and
 * times are on view, while the cycle-second fields cover all programs at once. Grid clicks change
 * dbData immediately, but field values reach it only through PutData, which therefore runs before
 * a tab change, a copy or a save. SetData goes the other way, with m_fuellen silencing the
 * handlers meanwhile. Printing fills a second record, dbDataDrucken, and leaves dbData alone.
 */
#include "functions/AnforderungUnterdruecken.h"

#include "checks/ProgramDataChecks.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/FlagGrid.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "functions/FunktionsWidgets.h"
#include "functions/TabSperre.h"
#include "model/ControllerTypes.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

TFormAnforderungUnterdruecken* FormAnforderungUnterdruecken = nullptr;

namespace {

QString anfUProgramm(int p) { return FunktionsWidgets::programm(2501, p); }

void anfUPruefen(TDigitField* f) { FunktionsWidgets::sekundePruefen(f, 2505, 2506, 2507); }

} // namespace

TFormAnforderungUnterdruecken::TFormAnforderungUnterdruecken() : TEditorForm(EditorOpeners::FAnforderungenUnterdruecken)
{
    using FunktionsWidgets::label;
    setWindowTitle(QStringLiteral("Anforderungen unterdrücken"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(870, 414);

    TabP = FunktionsWidgets::programmTabs(this, 862, [this](int index) { TabPChange(index); });

    auto* seite = new QGroupBox(this);
    seite->setObjectName(QStringLiteral("TabSeite"));
    seite->setGeometry(4, 26, 862, 268);
    label(seite, "LabelAktivieren", QStringLiteral("Aktivieren über Meldereingang"), 10, 8);
    Grid[0] = FunktionsWidgets::grid(seite, "Grid1", 24);
    label(seite, "LabelUnterdruecken", QStringLiteral("Anforderungen unterdrücken bei Gruppe"), 10, 68);
    Grid[1] = FunktionsWidgets::grid(seite, "Grid2", 84);
    label(seite, "LabelDeaktivieren", QStringLiteral("Deaktivieren über Meldereingang"), 10, 128);
    Grid[2] = FunktionsWidgets::grid(seite, "Grid3", 144);

    auto* auto_ = new QGroupBox(QStringLiteral("Automatische Deaktivierung"), seite);
    auto_->setGeometry(10, 194, 360, 60);
    label(auto_, "LabelAuto1", QStringLiteral("Automatisch deaktivieren nach"), 10, 26);
    MemoAutomatischDeaktivieren = new TDigitField(auto_, "MemoAutomatischDeaktivieren", "UpDownAutomatischDeaktivieren",
                                                  QRect(200, 22, 34, 21), 0, 999, 3);
    label(auto_, "LabelAuto2", QStringLiteral("Sekunden"), 260, 26);
    auto* sperr = new QGroupBox(QStringLiteral("Sperrzeit"), seite);
    sperr->setGeometry(380, 194, 200, 60);
    MemoSperrzeit = new TDigitField(sperr, "MemoSperrzeit", "UpDownSperrzeit", QRect(10, 22, 34, 21), 0, 999, 3);
    label(sperr, "LabelSperr", QStringLiteral("Sekunden"), 70, 26);
    for (TDigitField* f : {MemoAutomatischDeaktivieren, MemoSperrzeit})
        anfUPruefen(f);

    auto* us = new QGroupBox(QStringLiteral("Funktion in Umlaufsekunde deaktivieren"), this);
    us->setGeometry(4, 298, 862, 80);
    const TDisplayScaling scaling(this);
    const int HA = int(142 * scaling.displaySkalierungsFaktor);
    const int VA = int(32 * scaling.displaySkalierungsFaktor);
    // Two rows of six: i = 7 gives column 1 and row 1, so x = 152 and y = 50 at a scaling factor
    // of 1. The first field's name carries no number (MemoP); the others run from MemoP2 to
    // MemoP12.
    for (int i = 0; i < 12; ++i) {
        const int x = 10 + (i % 6) * HA;
        const int y = 18 + (i / 6) * VA;
        const QByteArray n = i == 0 ? QByteArray() : QByteArray::number(i + 1);
        auto* l = label(us, (QByteArray("LabelP") + n).constData(), anfUProgramm(i), x, y + 2);
        l->setFixedWidth(86);
        Prog[i] = new TDigitField(us, (QByteArray("MemoP") + n).constData(), (QByteArray("UpDownP") + n).constData(),
                                  QRect(x + 88, y, 30, 21), 0, 999, 3);
        anfUPruefen(Prog[i]);
    }

    // The search finds only fields that already exist, so this loop has to stay after the last one
    // is created. SetData sets many values in a row and calls SetFreigaben itself at the end,
    // hence the m_fuellen test.
    for (TDigitField* f : findChildren<TDigitField*>())
        connect(f, &TDigitField::changed, this, [this] {
            if (!m_fuellen)
                SetFreigaben();
        });

    for (int g = 0; g < 3; ++g) {
        TFlagGrid* grid = Grid[g];
        // The callbacks read PWahl when they are called, so a change of program needs a repaint
        // but no new callbacks. Columns count from 1 and flags from 0: column 5 reads index 4.
        grid->setFlag([this, g](int col, int) { return zeile(g, PWahl)[col - 1]; });
        grid->setToggle([this, g](int, int) { Wechsel(g); });
        grid->setSelected([this](int col, int) {
            GWahl = col - 1;
            SetCaption();
        });
        connect(grid, &TDrawGrid::cellPressed, this, [this, grid] { m_letzterDruck = grid; });
    }

    ButtonKopier = editorButton(this, "ButtonKopier", QStringLiteral("Kopieren"), QRect(546, 384, 75, 25));
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(626, 384, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(706, 384, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(786, 384, 75, 25));
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys({Grid[0], Grid[1], Grid[2]});
    // The grids and the fields edit the working copy, the tabs choose its program.
    eingaben().vergleichen([this] { return datenBytes(dbData.werte()); }, {Grid[0], Grid[1], Grid[2], TabP});
}

// The one place that ties a grid number to a flag row. The result is a reference into dbData, so
// writing through it changes the working copy directly.
BoolVector& TFormAnforderungUnterdruecken::zeile(int grid, int p)
{
    if (grid == 0)
        return dbData.FunktionAktivieren[p];
    if (grid == 1)
        return dbData.AnforderungUnterdrueckenBeiGruppe[p];
    return dbData.FunktionDeaktivieren[p];
}

void TFormAnforderungUnterdruecken::FormShow()
{
    OkAb = false;
    if (FunktionsWidgets::ohneProgrammAbweisen(this))
        return;
    PWahl = ErstProgFrei();
    MaxGrp = std::min(GetGrpTypLimit(AGD), 24);
    MaxProg = GetProgTypLimit();
    for (TFlagGrid* g : Grid)
        g->setLimits(MaxGrp, 1);
    ButtonKopier->setVisible(GetProgFrei() >= 2);
    // Should filling move the tab selection, TabPChange would run PutData and write the fields of
    // the previous showing into the working copy; m_fuellen makes it return at once.
    m_fuellen = true;
    FunktionsWidgets::tabsFuellen(TabP, 2501, MaxProg);
    TabP->setCurrentIndex(0);
    m_fuellen = false;
    // Loading on each showing also drops whatever a cancelled edit left in dbData. Without a
    // database the copy starts empty.
    if (const Database* db = hostDatabase())
        db->LoadData(&dbData);
    else
        dbData.clear();
    SetData();
}

void TFormAnforderungUnterdruecken::SetData()
{
    m_fuellen = true;
    MemoAutomatischDeaktivieren->setValue(dbData.AutomatischDeaktivieren[PWahl]);
    MemoSperrzeit->setValue(dbData.Sperrzeit[PWahl]);
    for (int i = 0; i < 12; ++i) {
        // The limit is set before the value, and a stored second beyond the program's cycle time
        // is shown as 0: with a cycle of 70, a stored 90 becomes 0 while 65 stays. The next
        // PutData carries that 0 into dbData if the field is not in error.
        const int max = uint16_t(PD[i].umlaufzeit);
        Prog[i]->setMax(max);
        const int wert = dbData.FunktionDeaktivierenInUmlaufsekunde[i];
        Prog[i]->setValue(wert > max ? 0 : wert);
    }
    m_fuellen = false;
    SetFreigaben();
    SelectAllMemos(this);
    for (TFlagGrid* g : Grid)
        g->viewport()->update();
    Grid[0]->setFocus();
    Grid[0]->meldeAuswahl();
    // The fields show the working copy's program now.
    eingaben().seiteGezeigt();
}

void TFormAnforderungUnterdruecken::PutData()
{
    // Only checked entries are taken: a field in error keeps the value it had.
    auto nimm = [](const TDigitField* f, int& ziel) {
        if (!f->fehler())
            ziel = f->value();
    };
    nimm(MemoAutomatischDeaktivieren, dbData.AutomatischDeaktivieren[PWahl]);
    nimm(MemoSperrzeit, dbData.Sperrzeit[PWahl]);
    // These fields show every program, so all twelve are taken whatever PWahl is; the two above
    // belong to the chosen program alone.
    for (int i = 0; i < 12; ++i)
        nimm(Prog[i], dbData.FunktionDeaktivierenInUmlaufsekunde[i]);
}

// Program and group two characters wide, as the controller's own texts show them.
void TFormAnforderungUnterdruecken::SetCaption()
{
    setWindowTitle(FunktionsWidgets::titel(2503, 2502, PWahl, GWahl, &IntToS1));
}

// While EinErr reports an error, all four buttons are off and only the focused field keeps its
// up-down control, which leaves a way to step a wrong value back. Cycle-second controls from
// MaxProg on are off in either case: with MaxProg 8, those of index 8 to 11.
void TFormAnforderungUnterdruecken::SetFreigaben()
{
    const bool fehler = EinErr();
    for (QPushButton* b : {ButtonKopier, ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
    for (int i = 0; i < 12; ++i)
        Prog[i]->upDown()->setEnabled(i < MaxProg && (!fehler || Prog[i]->memo()->hasFocus()));
    for (TDigitField* f : {MemoAutomatischDeaktivieren, MemoSperrzeit})
        f->upDown()->setEnabled(!fehler || f->memo()->hasFocus());
}

void TFormAnforderungUnterdruecken::TabPChange(int index)
{
    if (m_fuellen || index < 0)
        return;
    // PutData writes to the program in PWahl, so it must run before PWahl moves on; otherwise the
    // old program's times would land in the new one.
    PutData();
    PWahl = FunktionsWidgets::tabProgramm(TabP, index, 2501, MaxProg, PWahl);
    SetCaption();
    SetData();
}

// Keeps one rule per column: an activating flag excludes the suppressing and the deactivating one,
// while those two may be set together. Example: with both of them set in column 5, toggling grid 0
// sets its index 4 and clears the other two. Clicks on those grids then change nothing in that
// column until the activating flag is cleared, and clearing it does not bring them back.
void TFormAnforderungUnterdruecken::Wechsel(int grid)
{
    // Until a grid cell has been pressed there is no grid to ask, and a toggle has no effect.
    if (!m_letzterDruck || !m_letzterDruck->kannWechsel())
        return;
    const int c = Grid[grid]->col() - 1;
    if (grid == 0) {
        BoolVector& akt = zeile(0, PWahl);
        akt[c] = !akt[c];
        if (akt[c]) {
            zeile(1, PWahl)[c] = false;
            zeile(2, PWahl)[c] = false;
        }
    } else if (!zeile(0, PWahl)[c]) {
        BoolVector& eigene = zeile(grid, PWahl);
        eigene[c] = !eigene[c];
    }
    for (TFlagGrid* g : Grid)
        g->viewport()->update();
}

// Leaves out the cycle second of deactivation, so a target keeps its own; ProgClear, by contrast,
// resets that one too.
void TFormAnforderungUnterdruecken::KopiereDaten(int vonProg, int nachProg)
{
    dbData.AutomatischDeaktivieren[nachProg] = dbData.AutomatischDeaktivieren[vonProg];
    dbData.Sperrzeit[nachProg] = dbData.Sperrzeit[vonProg];
    for (int g = 0; g < 3; ++g) {
        BoolVector quelle = zeile(g, vonProg);
        zeile(g, nachProg).copyVector(quelle);
    }
}

void TFormAnforderungUnterdruecken::ProgClear(int prog)
{
    dbData.AutomatischDeaktivieren[prog] = 0;
    dbData.Sperrzeit[prog] = 0;
    dbData.FunktionDeaktivierenInUmlaufsekunde[prog] = 0;
    for (int g = 0; g < 3; ++g)
        zeile(g, prog).clear();
}

void TFormAnforderungUnterdruecken::ButtonKopierClick()
{
    if (EinErr())
        return;
    // Without this the targets would get the values from before the latest field entries. No
    // SetData is needed afterwards, since copying changes neither the chosen program's values nor
    // any cycle second.
    PutData();
    for (int ziel : FunktionsWidgets::kopierZiele(this, PWahl))
        KopiereDaten(PWahl, ziel);
    Grid[0]->setFocus();
}

void TFormAnforderungUnterdruecken::ButtonClearClick()
{
    using FunktionsWidgets::Loeschen;
    if (EinErr())
        return;
    // The copy button is visible only with at least two released programs, so its state tells
    // loeschWahl whether there is more than one to choose from.
    const Loeschen wahl = FunktionsWidgets::loeschWahl(ButtonKopier->isVisibleTo(this), 2501, 2504, PWahl);
    if (wahl == Loeschen::Nichts)
        return;
    for (int p = 0; p < 12; ++p) {
        if (wahl == Loeschen::Alle || p == PWahl)
            ProgClear(p);
    }
    // The fields must be refilled from the cleared records, or the next PutData would write their
    // old values back.
    SetData();
}

void TFormAnforderungUnterdruecken::ButtonOkClick()
{
    // PutData skips entries in error, so without this test OK would store their former values and
    // close without a word.
    if (EinErr())
        return;
    PutData();
    if (Database* db = hostDatabase())
        db->SaveData(&dbData);
    closeByButton();
}

void TFormAnforderungUnterdruecken::ButtonAbbruchClick() { closeByButton(); }

// Also fills dbDataDrucken, on which Drucken depends. The clear comes first so that, without a
// database, the answer is that for an empty record and not for the previous load.
bool TFormAnforderungUnterdruecken::GetChanged()
{
    dbDataDrucken.clear();
    if (const Database* db = hostDatabase())
        db->LoadData(&dbDataDrucken);
    return dbDataDrucken.changed();
}

void TFormAnforderungUnterdruecken::Drucken(IPrinter& P)
{
    // Called for its loading alone; the result is ignored, so an empty record is printed as well.
    GetChanged();
    m_druck.alleProgramme = true;
    m_druck.Drucken(P, [this](IPrinter& p) { DruckenSeite1(p); }, [this](IPrinter& p) { DruckenSeite2(p); });
}

void TFormAnforderungUnterdruecken::DruckenSeite1(IPrinter& P)
{
    TFunktionsDruck& d = m_druck;
    d.Rahmen(P, LoadStr(2508));
    // The second table and its heading are both moved down by this offset, 28 percent of the page
    // height, so they stay together.
    const int YOff = d.hoehe(P, 0.28);
    d.fett(P, true);
    d.text(P, d.breite(P, 0.24), d.hoehe(P, 0.095), LoadStr(2509));
    d.text(P, d.breite(P, 0.24), int(P.pageHeight() * 0.095 + YOff), LoadStr(2510));
    d.fett(P, false);
    AnforderungUnterdrueckenData& r = dbDataDrucken;
    d.Eingabetabelle(P, [&r](int i, int p) { return r.FunktionAktivieren[p][i]; });
    d.Eingabetabelle(P, [&r](int i, int p) { return r.AnforderungUnterdrueckenBeiGruppe[p][i]; }, YOff);
}

void TFormAnforderungUnterdruecken::DruckenSeite2(IPrinter& P)
{
    TFunktionsDruck& d = m_druck;
    d.Rahmen(P, LoadStr(2508));
    const int YOff = d.hoehe(P, 0.28);
    const int yk = int(P.pageHeight() * 0.095 + YOff);
    d.fett(P, true);
    d.text(P, d.breite(P, 0.24), d.hoehe(P, 0.095), LoadStr(2511));
    d.text(P, d.breite(P, 0.12), yk, LoadStr(2512));
    d.text(P, d.breite(P, 0.28), yk, LoadStr(2513));
    d.text(P, d.breite(P, 0.46), yk, LoadStr(2514));
    d.fett(P, false);
    AnforderungUnterdrueckenData& r = dbDataDrucken;
    d.Eingabetabelle(P, [&r](int i, int p) { return r.FunktionDeaktivieren[p][i]; });
    // Left edge of column i: the first column is B1SO wide and the following ones BSO each, so
    // x(4) is LRand + B1SO + 3 * BSO.
    auto x = [&d](int i) { return i == 0 ? d.LRand : d.LRand + d.B1SO + (i - 1) * d.BSO; };
    // Row 0 is left out, so row Z holds program index Z - 1: the row marked P1 prints index 0.
    for (int Z = 1; Z < d.ZCount; ++Z) {
        const int y = d.Y + d.H * Z / d.ZCount + YOff;
        const int p = Z - 1;
        TextZentriert(P, QStringLiteral("P") + QString::number(Z), x(0), y, d.B1SO, d.HS);
        TextZentriert(P, IntToS3_0(r.FunktionDeaktivierenInUmlaufsekunde[p]), x(4), y, d.B1SO, d.HS);
        TextZentriert(P, IntToS3_0(r.AutomatischDeaktivieren[p]), x(13), y, d.B1SO, d.HS);
        TextZentriert(P, IntToS3_0(r.Sperrzeit[p]), x(21), y, d.B1SO, d.HS);
    }
}
