/*
 * Runs the dialog for changing programs on demand and prints its stored data. FormShow copies PWD
 * into TempPwD and loads the additional record; the two grids then edit TempPwD directly, while
 * numbers and targets stay in their widgets until PutData collects them on OK. ButtonOkClick
 * checks, collects and stores, whereas cancelling just closes and leaves PWD alone. frei decides
 * which programs can be edited, and SetItems, SetLimit and SetFreigaben all build on it, so they
 * have to run again whenever targets in TempPwD change. Printing reads PWD and a freshly loaded
 * record instead of the open edit.
 */
#include "functions/PwD.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FlagGrid.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "functions/FunktionsWidgets.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>

TFormPwD* FormPwD = nullptr;

namespace {

// The array is returned by value. Where a caller passes its constData(), the pointer is valid only
// until the end of that statement.
QByteArray pwdName(const char* stamm, int nummer) { return QByteArray(stamm) + QByteArray::number(nummer); }

// A stored target that names one of the twelve programs.
bool pwdZielGueltig(int32_t ziel) { return ziel >= 1 && ziel <= 12; }

// Column 0 and row 0 are headings, which leaves 24 inputs across and 12 programs down. Cell (col,
// row) therefore belongs to index [col - 1][row - 1] of the flag arrays.
TFlagGrid* pwdGrid(QWidget* parent, const char* name, int y)
{
    auto* g = new TFlagGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setColCount(25);
    g->setRowCount(13);
    g->setFixedCols(1);
    g->setFixedRows(1);
    g->setDefaultColWidth(50);
    g->setDefaultRowHeight(16);
    // The height counts 17 for each of the 13 rows, one more than the row height, plus 2: 223 in
    // all. Scroll bars are off, so the grid has to fit its frame.
    g->setGeometry(8, y, 626, 13 * 17 + 2);
    g->setColWidth(0, 62);
    g->setHeaderText([](int col, int row) -> TFlagGrid::Header {
        if (col == 0 && row == 0)
            return {LoadStr(6023)};
        if (row == 0)
            return {IntToAS(col)};
        return {QString::number(row), QPoint(21, 1)};
    });
    return g;
}

} // namespace

TFormPwD::TFormPwD() : TEditorForm(EditorOpeners::FPWD)
{
    using FunktionsWidgets::label;
    setWindowTitle(QStringLiteral("Programmwechsel auf Anforderung"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(1040, 560);

    label(this, "LabelAnmeldung", QStringLiteral("Anmeldung"), 8, 4);
    GridAnf = pwdGrid(this, "GridAnf", 20);
    label(this, "LabelAbmeldung", QStringLiteral("Abmeldung"), 8, 270);
    GridAb = pwdGrid(this, "GridAb", 286);

    // Release second and target beside the demand grid, odd programs left, even right.
    for (int k = 0; k < 2; ++k) {
        const int x = 644 + k * 198;
        label(this, pwdName("LabelFreigabe", k + 1).constData(), QStringLiteral("Freigabe\nin Sekunde"), x + 22, 14);
        QLabel* wechsel = label(this, pwdName("LabelWechselNach", k + 1).constData(), QStringLiteral("Wechsel nach"),
                                x + 100, 28);
        // Only the first of the two headings is kept, because only that one is moved for the
        // English texts at the end of the constructor.
        if (k == 0)
            LabelWechselNach = wechsel;
    }
    for (int p = 0; p < 12; ++p) {
        // Index 3, program 4, gets x = 644 + 198 = 842 and y = 48 + 30 = 78, in the right-hand
        // column under program 2.
        const int x = 644 + (p % 2) * 198;
        const int y = 48 + (p / 2) * 30;
        label(this, pwdName("LabelP", p + 1).constData(), QStringLiteral("P") + QString::number(p + 1), x, y + 3);
        // The maximum starts at 0 and is set per program by SetLimit, as it depends on the cycle
        // time.
        MemoP[p] = new TDigitField(this, pwdName("MemoP", p + 1).constData(), pwdName("UpDownP", p + 1).constData(),
                                   QRect(x + 30, y, 34, 21), 0, 0, 3);
        ComboBoxP[p] = new QComboBox(this);
        ComboBoxP[p]->setObjectName(QLatin1String(pwdName("ComboBoxP", p + 1)));
        ComboBoxP[p]->setEditable(false);
        ComboBoxP[p]->setGeometry(x + 84, y, 106, 22);
    }
    label(this, "LabelAnforderungssperre", QStringLiteral("Anforderungssperre"), 644, 234);
    MemoAnforderungssperre = new TDigitField(this, "MemoAnforderungssperre", "UpDownAnforderungssperre",
                                             QRect(774, 231, 34, 21), 0, 999, 3);
    label(this, "LabelSekunden", QStringLiteral("Sekunden"), 830, 234);

    // Log-off second and log-off after a time beside the log-off grid, three rows of four.
    label(this, "LabelAbmeldungInSekunde", QStringLiteral("Abmeldung in Sekunde"), 644, 280);
    label(this, "LabelAbmeldungNachZeit", QStringLiteral("Abmeldung nach Zeit"), 644, 400);
    for (int p = 0; p < 12; ++p) {
        const int x = 644 + (p % 4) * 96;
        // The same x and y serve both blocks, the times lying 120 lower: index 5 has its second at
        // y = 328 and its time at y = 448, both at x = 740 + 28.
        const int y = 300 + (p / 4) * 28;
        label(this, pwdName("LabelSek", p + 1).constData(), QStringLiteral("P") + QString::number(p + 1), x, y + 3);
        MemoSek[p] = new TDigitField(this, pwdName("MemoSek", p + 1).constData(),
                                     pwdName("UpDownSek", p + 1).constData(), QRect(x + 28, y, 34, 21), 0, 0, 3);
        label(this, pwdName("LabelZeit", p + 1).constData(), QStringLiteral("P") + QString::number(p + 1), x,
              y + 123);
        MemoZeit[p] = new TDigitField(this, pwdName("MemoZeit", p + 1).constData(),
                                      pwdName("UpDownZeit", p + 1).constData(), QRect(x + 28, y + 120, 34, 21), 0, 999, 3);
    }

    for (int p = 0; p < 12; ++p) {
        // Just the release and log-off seconds get this check. falscheEingabeMelden treats the
        // same two groups apart from the remaining fields and has to stay in step with this loop.
        for (TDigitField* f : {MemoP[p], MemoSek[p]})
            f->setPruefung([](const QString& text, int, int max) { return TEingabe(text, max); });
    }
    for (TDigitField* f : findChildren<TDigitField*>()) {
        FunktionsWidgets::zentriert(f->memo());
        // SetData sets Fuellen while it writes the fields, so the enabling is not worked out from
        // a half-filled dialog.
        connect(f, &TDigitField::changed, this, [this] {
            if (!Fuellen)
                SetFreigaben();
        });
        onEnter(f->memo(), [this] { SelectAllMemos(this); });
    }

    for (TFlagGrid* g : {GridAnf, GridAb}) {
        const bool anmelden = g == GridAnf;
        // The grid holds no flags of its own but asks for each one here, so a change to TempPwD
        // from elsewhere needs only a repaint.
        g->setFlag([this, anmelden](int col, int row) {
            return (anmelden ? TempPwD.PAN : TempPwD.PAB)[col - 1][row - 1] != 0;
        });
        // An input cannot both demand the change of a program and log it off.
        g->setToggle([this, anmelden](int col, int row) {
            // eigen is a reference, so the click changes the working copy itself. If the same cell
            // is set in the other grid the click has no effect until it is cleared there.
            uint8_t& eigen = (anmelden ? TempPwD.PAN : TempPwD.PAB)[col - 1][row - 1];
            const uint8_t sperre = (anmelden ? TempPwD.PAB : TempPwD.PAN)[col - 1][row - 1];
            if (!sperre)
                eigen = eigen ? 0 : 1;
        });
        g->setSelected([this](int col, int) { SetCaption(col); });
    }

    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(800, 528, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(880, 528, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(960, 528, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });

    if (StringTools().getIsEnglish()) {
        // The English texts shift two widgets by a few pixels, multiplied by the display factor to
        // match the scaled layout.
        const double f = TDisplayScaling(this).displaySkalierungsFaktor;
        LabelWechselNach->move(LabelWechselNach->x(), LabelWechselNach->y() + int(3 * f));
        ComboBoxP[1]->move(ComboBoxP[1]->x(), ComboBoxP[1]->y() - int(2 * f));
    }
    routeKeys();
    // The grids edit the working copy.
    eingaben().vergleichen([this] { return datenBytes(TempPwD, programmwechselAufAnforderungData.werte()); },
                           {GridAnf, GridAb});
}

int TFormPwD::TEingabeOM(const QString& text, int bis) { return FunktionsWidgets::sekundeOM(text, bis); }

int TFormPwD::TEingabe(const QString& text, int bis) { return FunktionsWidgets::sekunde(text, bis, 6000); }

void TFormPwD::FormShow()
{
    // Cleared before the load, so that without a database or the extended firmware the dialog
    // shows zeros and not what an earlier showing left behind.
    programmwechselAufAnforderungData.clear();
    if (const Database* db = hostDatabase(); db && VGG72())
        db->LoadData(&programmwechselAufAnforderungData);
    MaxGrp = GetGrpTypLimit(AGD);
    MaxProg = GetProgTypLimit();
    const TDisplayScaling scaling(this);
    for (TFlagGrid* g : {GridAnf, GridAb}) {
        // Beyond the 24 input columns there is nothing to bound; all of them are usable.
        g->setLimits(std::min(MaxGrp, 24), std::min(MaxProg, 12));
        scaling.ScaleGridColWidth(g, 1);
        scaling.ScaleGridRowHeight(g);
    }
    // From here on the dialog works on the copy; PWD is written again only by ButtonOkClick.
    std::memcpy(&TempPwD, &PWD, sizeof TempPwD);
    for (int p = 0; p < 12; ++p) {
        // With a cycle time of 0 no second can lie within the cycle, so both seconds are zeroed,
        // in the working copy only.
        if (PD[p].umlaufzeit == 0) {
            TempPwD.PFREIZ[p] = 0;
            TempPwD.PZEIT[p] = 0;
        }
    }
    SetItems();
    // The limits are set before SetData writes the values, since the fields start with a maximum
    // of 0.
    SetLimit();
    SetData();
    SetFreigaben();
    // Collects the programs that cannot be edited but still carry a release second above 0; the
    // user could not correct these by hand.
    QList<int> gesperrt;
    for (int p = 0; p < 12; ++p) {
        if (!frei(p) && MemoP[p]->upDown()->position() > 0)
            gesperrt << p;
    }
    if (!gesperrt.isEmpty() && MessageHook::show(6020, 6021, MbYesNo | MbIconQuestion) == MsgBoxAnswer::Ja) {
        // On Ja target and second are dropped. A released program that was locked only by its
        // target becomes editable this way, which is why lists, limits, values and enabling are
        // all worked out again.
        for (int p : gesperrt) {
            TempPwD.PZIEL[p] = 0;
            TempPwD.PFREIZ[p] = 0;
        }
        SetItems();
        SetLimit();
        SetData();
        SetFreigaben();
    }
    for (TFlagGrid* g : {GridAnf, GridAb})
        g->setCurrentCell(1, 1);
    GridAnf->setFocus();
}

void TFormPwD::FormHide()
{
    for (TFlagGrid* g : {GridAnf, GridAb})
        g->setCurrentCell(1, 1);
}

// A program is editable when it is released and its target is either none or a released program:
// program 1 with target 3 is locked while program 3 is not released. A stored target such as 13
// also locks, and the range check keeps it from being used as an index.
bool TFormPwD::frei(int p) const
{
    const int32_t ziel = TempPwD.PZIEL[p];
    return AD.ProgDa[p] && (ziel == 0 || (pwdZielGueltig(ziel) && AD.ProgDa[ziel - 1]));
}

void TFormPwD::SetItems()
{
    // A program that targets itself is reset to no target. This runs before the lists are built
    // because frei, called below, reads the targets.
    for (int p = 0; p < 12; ++p) {
        if (TempPwD.PZIEL[p] == p + 1)
            TempPwD.PZIEL[p] = 0;
    }
    for (int i = 0; i < 12; ++i) {
        // A locked program keeps the targets in use selectable, so its list still shows its
        // own target.
        const bool gesperrt = !frei(i);
        QComboBox* box = ComboBoxP[i];
        box->clear();
        box->addItem(LoadStr(6006));
        for (int c = 0; c < 12; ++c) {
            if (c == i)
                continue;
            // True if program c + 1 is the target of any of the twelve programs, not just of
            // program i.
            const bool ziel = std::any_of(std::begin(TempPwD.PZIEL), std::end(TempPwD.PZIEL),
                                          [c](int32_t z) { return z == c + 1; });
            if (AD.ProgDa[c] || (gesperrt && ziel))
                box->addItem(LoadStr(6007) + QString::number(c + 1));
        }
        const int32_t ziel = TempPwD.PZIEL[i];
        // Entry 0 means no target. A stored target that is not in the list, such as 13, is not
        // found; the -1 is then raised to 0 and the list shows no target.
        const int index = ziel != 0 ? box->findText(LoadStr(6007) + QString::number(ziel), Qt::MatchExactly) : 0;
        box->setCurrentIndex(std::max(index, 0));
    }
}

void TFormPwD::SetLimit()
{
    // A locked program cannot be edited: its stored seconds never hold up the dialog.
    for (int p = 0; p < 12; ++p) {
        // A free program with a cycle time of 90 accepts at most 90. If it is locked the limit is
        // 999, so a stored 120 raises no error in a field the user cannot reach.
        const int max = frei(p) ? PD[p].umlaufzeit : std::max(PD[p].umlaufzeit, 999);
        MemoP[p]->setMax(max);
        MemoSek[p]->setMax(max);
    }
}

// Writes the working copy into the widgets and overwrites what is typed there. Entries still
// wanted have to be collected with PutData first.
void TFormPwD::SetData()
{
    Fuellen = true;
    ProgrammwechselAufAnforderungData& e = programmwechselAufAnforderungData;
    for (int p = 0; p < 12; ++p) {
        MemoP[p]->setValue(TempPwD.PFREIZ[p]);
        MemoSek[p]->setValue(TempPwD.PZEIT[p]);
        MemoZeit[p]->setValue(e.AbmeldungNachZeit[p]);
    }
    MemoAnforderungssperre->setValue(e.Anforderungssperre);
    // The lock time belongs to the additional record, which is loaded only for this firmware;
    // otherwise the field shows 0 and cannot be edited.
    const bool erweitert = VGG72();
    MemoAnforderungssperre->memo()->setEnabled(erweitert);
    MemoAnforderungssperre->upDown()->setEnabled(erweitert);
    Fuellen = false;
    // Rebuilds the target lists and selects each target from TempPwD, replacing a choice made in a
    // list but not yet collected.
    SetItems();
    // The fields show the working copy now.
    eingaben().seiteGezeigt();
}

// The counterpart of SetData. The grid flags are missing here because clicks have already changed
// them in TempPwD.
void TFormPwD::PutData()
{
    ProgrammwechselAufAnforderungData& e = programmwechselAufAnforderungData;
    for (int p = 0; p < 12; ++p) {
        TempPwD.PFREIZ[p] = MemoP[p]->value();
        TempPwD.PZEIT[p] = MemoSek[p]->value();
        TempPwD.PZIEL[p] = GetPZiel(p);
        e.AbmeldungNachZeit[p] = MemoZeit[p]->value();
    }
    e.Anforderungssperre = MemoAnforderungssperre->value();
}

void TFormPwD::SetFreigaben()
{
    if (!InitWar)
        return;
    // While an entry is wrong all three buttons are disabled, so the dialog cannot be stored,
    // cleared or cancelled through them until it is corrected.
    const bool fehler = EinErr();
    for (QPushButton* b : {ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
    const bool erweitert = VGG72();
    auto feld = [fehler](TDigitField* f, bool an) {
        f->memo()->setEnabled(an);
        // During an error only the field with the focus keeps its arrows, so the others cannot be
        // stepped meanwhile; their text fields stay enabled.
        f->upDown()->setEnabled(an && (!fehler || f->memo()->hasFocus()));
    };
    for (int p = 0; p < 12; ++p) {
        // frei looks at the targets in TempPwD, not at the lists. A target newly chosen in a list
        // does not change the enabling until it is collected.
        const bool an = frei(p);
        feld(MemoP[p], an);
        ComboBoxP[p]->setEnabled(an);
        feld(MemoSek[p], an);
        feld(MemoZeit[p], an && erweitert);
    }
    if (erweitert)
        feld(MemoAnforderungssperre, true);
}

// Compares with texts 6008 to 6019, while SetItems builds its entries from text 6007 and the
// number. The two must read the same, or the choice is taken as 0, no target.
int TFormPwD::GetPZiel(int p) const
{
    const QString text = ComboBoxP[p]->currentText();
    for (int n = 1; n <= 12; ++n) {
        if (text == LoadStr(6007 + n))
            return n;
    }
    return 0;
}

// spalte counts from 1 like the grid columns, GetGrpBez from 0. An input without a name gets only
// its number in the title.
void TFormPwD::SetCaption(int spalte)
{
    QString c = LoadStr(6022) + IntToAS(spalte);
    const QString name = GetGrpBez(spalte - 1);
    if (!name.isEmpty())
        c += QStringLiteral(" (") + name + QStringLiteral(")");
    setWindowTitle(c);
}

// Stops at the first wrong field, puts the focus there and returns true. The release and log-off
// seconds come first because they have their own check; the second loop then finds the times and
// the lock time.
bool TFormPwD::falscheEingabeMelden()
{
    for (int p = 0; p < 12; ++p) {
        for (TDigitField* f : {MemoP[p], MemoSek[p]}) {
            if (f->fehler()) {
                // The result is ignored: the field is already known to be wrong, and the call is
                // made only for what the check does besides returning a value.
                TEingabe(MemoText(f->memo()), f->max());
                f->memo()->setFocus();
                return true;
            }
        }
    }
    for (TDigitField* f : findChildren<TDigitField*>()) {
        if (f->fehler()) {
            NurZiffern(MemoText(f->memo()), f->min(), f->max());
            f->memo()->setFocus();
            return true;
        }
    }
    return false;
}

void TFormPwD::ButtonOkClick()
{
    // Also the way of "Ja" to the close question: an entry in error stores nothing.
    if (falscheEingabeMelden())
        return;
    // The order matters: the fields go into TempPwD first, then the whole of TempPwD replaces PWD.
    // Copying first would store the old numbers and targets.
    PutData();
    std::memcpy(&PWD, &TempPwD, sizeof PWD);
    // Below the 7.2x firmware the copy is the cleared record, and so is what is stored.
    if (Database* db = hostDatabase())
        db->SaveData(&programmwechselAufAnforderungData);
    closeByButton();
}

void TFormPwD::ButtonAbbruchClick() { closeByButton(); }

// Clears the working copy and the additional record in memory. PWD and the database keep their
// contents until OK, so cancelling afterwards still leaves the stored data as it was.
void TFormPwD::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    std::memset(TempPwD.PAN, 0, sizeof TempPwD.PAN);
    std::memset(TempPwD.PAB, 0, sizeof TempPwD.PAB);
    // Inside the loop the arrays are plain pointers, so sizeof on them would give the pointer
    // size; the length is written out as twelve values.
    for (int32_t* werte : {TempPwD.PZIEL, TempPwD.PZEIT, TempPwD.PGRP, TempPwD.PFREIZ})
        std::memset(werte, 0, sizeof(int32_t) * 12);
    programmwechselAufAnforderungData.clear();
    // The targets are all 0 now, so a released program that was locked by its target becomes free.
    // Limits and enabling have to follow.
    SetLimit();
    SetData();
    SetFreigaben();
    GridAnf->viewport()->update();
    GridAb->viewport()->update();
}

// Works out the table layout for the page. It uses PRand, so MaskeDrucken has to run first, as
// Drucken does for each copy.
void TFormPwD::Settings(IPrinter& P)
{
    const int PW = P.pageWidth();
    const int PH = P.pageHeight();
    LRand = int(PRand * 1.3);
    RRand = int(PW - PRand * 4.2);
    P.canvas().setPenWidth(1);
    Y = int(PH * 0.12);
    YOff = int(PH * 0.28);
    H = int(PH * 0.35) - Y;
    SCount = 25;
    ZCount = 13;
    // Seven rows are the heading and six programs; the height is reduced along with them.
    if (!MV7_KSL48()) {
        ZCount = 7;
        H = int(PH * 0.246) - Y;
    }
    B = RRand - LRand;
    // Whole-number division leaves a remainder that is cut off the right edge. With B = 1010 the
    // first column gets 40 and the other 24 get 970 / 24 = 40, so B becomes 1000 and RRand moves
    // 10 to the left.
    B1S = B / SCount;
    BS = (B - B1S) / (SCount - 1);
    HS = H / ZCount;
    // The tables end on a column border.
    B = B1S + (SCount - 1) * BS;
    RRand = LRand + B;
    CanvasFont font = P.canvas().font();
    font.size = 8;
    font.bold = false;
    P.canvas().setFont(font);
}

// Draws row Z of both tables in one call, the log-off table YOff below the demand table. Row 0 is
// the heading, row Z the program Z.
void TFormPwD::PZeile(IPrinter& P, int Z, const PW_TYP& d)
{
    for (int tabelle = 0; tabelle < 2; ++tabelle) {
        const int oben = Y + tabelle * YOff;
        // Multiplying before dividing spreads the remainder over the rows: with H = 200 and 13
        // rows, row 12 starts at 184 and ends exactly at 200, where a fixed row height of 15 would
        // end at 195.
        PStartY = oben + H * Z / ZCount;
        const int unten = oben + H * (Z + 1) / ZCount;
        for (int i = 0; i < SCount; ++i) {
            PStartX = i == 0 ? LRand : LRand + B1S + (i - 1) * BS;
            if (i == 0 && Z >= 1)
                TextZentriert(P, QStringLiteral("P") + QString::number(Z), PStartX, PStartY, B1S, HS);
            else if (Z == 0 && i >= 1)
                LongZentriert(P, i, PStartX, PStartY, BS, HS);
            else if (i >= 1)
                BoolZentriert(P, (tabelle == 0 ? d.PAN : d.PAB)[i - 1][Z - 1] != 0, PStartX, PStartY, BS, HS);
            else
                StrichS(P, oben, oben + H, 1, RRand);
            // Each cell draws its left edge only. The right edge of the whole table is drawn once,
            // from the corner cell, where row and column are both 0.
            StrichS(P, PStartY, unten, 1, PStartX);
        }
        // The top line belongs to the heading row; each row adds its own bottom line, which is
        // also the top of the next.
        if (Z == 0)
            StrichW(P, LRand, RRand, 1, oben);
        StrichW(P, LRand, RRand, 1, unten);
    }
}

void TFormPwD::Drucken(IPrinter& P)
{
    // A local record is loaded so that printing does not overwrite the shared one, which may hold
    // the state of an open dialog. Without a database or the extended firmware its zeros are
    // printed.
    ProgrammwechselAufAnforderungData erweitert;
    erweitert.clear();
    if (const Database* db = hostDatabase(); db && VGG72())
        db->LoadData(&erweitert);
    const PW_TYP& d = PWD;
    ICanvas& c = P.canvas();
    for (int K = 0; K < Kopieen; ++K) {
        if (K > 0)
            P.newPage();
        QRect Rechteck1;
        MaskeDrucken(P, Rechteck1, LoadStr(6024), PRand, PStartX, PStartY);
        Settings(P);
        const int PW = P.pageWidth();
        const int PH = P.pageHeight();
        auto x = [PW](double f) { return int(PW * f); };
        auto y = [PH](double f) { return int(PH * f); };
        CanvasFont font = c.font();
        font.bold = true;
        c.setFont(font);
        c.textOut(x(0.32), y(0.095), LoadStr(6025));
        c.textOut(x(0.32), y(0.095) + YOff, LoadStr(6026));
        c.textOut(x(0.715), y(0.121), LoadStr(6027));
        c.textOut(x(0.83), y(0.121), LoadStr(6028));
        c.textOut(x(0.715), y(0.121) + YOff, LoadStr(6027));
        c.textOut(x(0.81), y(0.121) + YOff, LoadStr(6030));
        font.bold = false;
        c.setFont(font);
        c.textOut(x(0.715), y(0.08) + YOff,
                  StringTools::substString(LoadStr(6031), QStringLiteral("{1}"),
                                           QString::number(erweitert.Anforderungssperre)));
        for (int j = 1; j < ZCount; ++j) {
            const int p = j - 1;
            // Uses the same division as PZeile, so the numbers beside the tables stay level with
            // their rows.
            PStartY = y(0.122) + j * H / ZCount;
            c.textOut(x(0.75), PStartY, IntToS3_0(d.PFREIZ[p]));
            // A target of 0 prints text 6029 in place of a program.
            c.textOut(x(0.832), PStartY, d.PZIEL[p] != 0 ? LoadStr(6007) + IntToAS(d.PZIEL[p]) : LoadStr(6029));
            c.textOut(x(0.75), PStartY + YOff, IntToS3_0(d.PZEIT[p]));
            c.textOut(x(0.85), PStartY + YOff, IntToS3_0(erweitert.AbmeldungNachZeit[p]));
        }
        for (int Z = 0; Z < ZCount; ++Z)
            PZeile(P, Z, d);
        SeitenEnde(P, 1, 1, DirDaten);
    }
}
