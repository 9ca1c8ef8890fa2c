/*
 * Edits and prints the program change on demand for two pairs of programs, 1 with 2 and 3 with 4.
 * FormShow copies the stored PWVTR_DAT into TempPWVTR_DAT, and SetLimit and SetData bring limits
 * and values into the widgets. Clicks in the grids write to the working copy at once, whereas
 * digit fields and check boxes reach it only through PutData. ButtonOkClick collects, checks and
 * copies the result back; until then the stored record stays as it was. kVtrFelder ties each digit
 * field to its record entry, its pair and the program that limits it. Drucken works from the
 * stored record alone.
 */
#include "functions/PwD_VTR.h"

#include "checks/DataSetChecks.h"
#include "checks/ProgramDataChecks.h"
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

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>

TFormPwD_VTR* FormPwD_VTR = nullptr;

namespace {

// The second fields in the order of MemoP: pair 1 -> 2 first, then 3 -> 4; each with its
// bounding program (0-based), whose cycle time limits it.
struct VtrFeld {
    const char* memo;
    const char* upDown;
    int32_t (PWVTR_TYP::*werte)[2];
    int paar;
    int programm;
};
// The index is also the one in MemoP, and entry i + 5 is the counterpart of entry i in the second
// pair; the constructor computes with that distance. Entry 6, for instance, is NACH24[1] and is
// limited by the cycle of PD[3].
constexpr VtrFeld kVtrFelder[10] = {
    {"MemoVon1", "UpDownVon1", &PWVTR_TYP::VONP13, 0, 0},  {"MemoNach2", "UpDownNach2", &PWVTR_TYP::NACH24, 0, 1},
    {"MemoZeit1", "UpDownZeit1", &PWVTR_TYP::PZEIT, 0, 1}, {"MemoVon2", "UpDownVon2", &PWVTR_TYP::VONP24, 0, 1},
    {"MemoNach1", "UpDownNach1", &PWVTR_TYP::NACH13, 0, 0}, {"MemoVon3", "UpDownVon3", &PWVTR_TYP::VONP13, 1, 2},
    {"MemoNach4", "UpDownNach4", &PWVTR_TYP::NACH24, 1, 3}, {"MemoZeit3", "UpDownZeit3", &PWVTR_TYP::PZEIT, 1, 3},
    {"MemoVon4", "UpDownVon4", &PWVTR_TYP::VONP24, 1, 3}, {"MemoNach3", "UpDownNach3", &PWVTR_TYP::NACH13, 1, 2},
};

// Returns a reference, so that the same lookup serves reading and writing: vtrWert(r, 8) is
// r.VONP24[1].
int32_t& vtrWert(PWVTR_TYP& r, int i) { return (r.*kVtrFelder[i].werte)[kVtrFelder[i].paar]; }

bool vtrIrgendein(const uint8_t (&flags)[12][2], int k)
{
    for (const auto& eingang : flags) {
        if (eingang[k])
            return true;
    }
    return false;
}

// Widget names of a pair: programs 1 and 2 carry 1 and 2, programs 3 and 4 carry 3 and 4.
QByteArray vtrName(const char* stamm, int nummer) { return QByteArray(stamm) + QByteArray::number(nummer); }

TFlagGrid* vtrGrid(QWidget* parent, const QByteArray& name, int y)
{
    auto* g = new TFlagGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setColCount(12);
    g->setRowCount(2);
    g->setFixedCols(0);
    // Row 0 is the header with the input numbers, so the flags sit in row 1; this is why the
    // current cell is set to (0, 1) elsewhere.
    g->setFixedRows(1);
    g->setDefaultColWidth(24);
    g->setDefaultRowHeight(16);
    g->setGeometry(10, y, 12 * 25 + 2, 2 * 17 + 2);
    g->setHeaderText([](int col, int) -> TFlagGrid::Header { return {IntToAS(col + 1)}; });
    return g;
}

} // namespace

TFormPwD_VTR::TFormPwD_VTR() : TEditorForm(EditorOpeners::FPwD_VTR)
{
    using FunktionsWidgets::label;
    setWindowTitle(QStringLiteral("Programmwechsel auf Anforderung"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(600, 486);
    const bool englisch = StringTools().getIsEnglish();
    const int verschub = englisch ? -int(20 * TDisplayScaling(this).displaySkalierungsFaktor) : 0;

    for (int k = 0; k < 2; ++k) {
        // Program numbers of the pair: base program b, demand program b + 1.
        const int b = 1 + 2 * k;
        auto* box = new QGroupBox(LoadStr(k == 0 ? 6212 : 6213), this);
        box->setObjectName(QLatin1String(vtrName("GroupBoxPaar", b)));
        box->setGeometry(4, 4 + k * 220, 592, 214);
        Paar[k] = box;
        label(box, vtrName("LabelAusloesen", b).constData(), LoadStr(6214), 10, 20);
        // Even grids hold the triggers (PAN), odd ones the log-off inputs (PAB). The loop that
        // installs the callbacks derives pair and kind from this order.
        Grid[2 * k] = vtrGrid(box, vtrName("GridAnf", b), 36);
        CheckBox[k] = new QCheckBox(QStringLiteral("Nachfordern"), box);
        CheckBox[k]->setObjectName(QLatin1String(vtrName("CheckBox", k + 1)));
        CheckBox[k]->setGeometry(330, 46, 140, 20);

        // The two change lines: from the base program into the demand program and back.
        const int zeilen[2][3] = {{0, 1, b + 1}, {3, 4, b}};
        for (int z = 0; z < 2; ++z) {
            const int y = 84 + z * 28;
            label(box, vtrName(z == 0 ? "LabelWechselHin" : "LabelWechselZurueck", b).constData(),
                  LoadStr(z == 0 ? (k == 0 ? 6221 : 6226) : (k == 0 ? 6224 : 6228)), 10, y + 2);
            // Columns of zeilen: the MemoP index of the second to leave in, that of the second to
            // enter in, and the program number at the end of the line. For k = 1 and z = 1 this
            // gives von = 8, nach = 9 and program 3.
            const int von = zeilen[z][0] + 5 * k;
            const int nach = zeilen[z][1] + 5 * k;
            MemoP[von] = new TDigitField(box, kVtrFelder[von].memo, kVtrFelder[von].upDown,
                                         QRect(236 + verschub, y, 34, 21), 0, 999, 3);
            label(box, vtrName("LabelInSekunde", 2 * k + z + 1).constData(), LoadStr(6222).trimmed(),
                  294 + verschub, y + 2);
            MemoP[nach] = new TDigitField(box, kVtrFelder[nach].memo, kVtrFelder[nach].upDown,
                                          QRect(364 + verschub, y, 34, 21), 0, 999, 3);
            label(box, vtrName("LabelProgramm", zeilen[z][2]).constData(),
                  QStringLiteral("Programm ") + QString::number(zeilen[z][2]), 422 + verschub, y + 2);
        }

        label(box, vtrName("LabelAbmelden", b + 1).constData(), LoadStr(k == 0 ? 6215 : 6216), 10, 144);
        Grid[2 * k + 1] = vtrGrid(box, vtrName("GridAb", b), 160);
        label(box, vtrName("LabelOderInSekunde", b).constData(), LoadStr(6220).trimmed(), 330, 170);
        MemoP[2 + 5 * k] = new TDigitField(box, kVtrFelder[2 + 5 * k].memo, kVtrFelder[2 + 5 * k].upDown,
                                           QRect(436, 168, 34, 21), 0, 999, 3);
    }

    for (int i = 0; i < 10; ++i) {
        TDigitField* f = MemoP[i];
        FunktionsWidgets::zentriert(f->memo());
        SetMemoText(f->memo(), QStringLiteral("1"));
        f->upDown()->setPosition(1);
        f->setPruefung([](const QString& text, int, int max) { return TEingabe(text, max); });
        connect(f, &TDigitField::changed, this, [this] {
            if (InitFertig)
                SetFreigaben();
        });
        onEnter(f->memo(), [this] { SelectAllMemos(this); });
    }

    for (int g = 0; g < 4; ++g) {
        // g = 3 gives k = 1 and anmelden = false, so that grid works on the second pair's column
        // of PAB. The callbacks read TempPWVTR_DAT at each call and keep no flags of their own.
        const int k = g / 2;
        const bool anmelden = g % 2 == 0;
        Grid[g]->setFlag([this, k, anmelden](int col, int) {
            return (anmelden ? TempPWVTR_DAT.PAN : TempPWVTR_DAT.PAB)[col][k] != 0;
        });
        // An input that triggers the change cannot also log the demand program off, and the
        // other way round.
        Grid[g]->setToggle([this, k, anmelden](int col, int) {
            uint8_t& eigen = (anmelden ? TempPWVTR_DAT.PAN : TempPWVTR_DAT.PAB)[col][k];
            const uint8_t sperre = (anmelden ? TempPWVTR_DAT.PAB : TempPWVTR_DAT.PAN)[col][k];
            // A blocked click is dropped without a message; an input changes sides only after it
            // has been cleared in the other grid of its pair.
            if (!sperre)
                eigen = eigen ? 0 : 1;
        });
        Grid[g]->setSelected([this](int col, int) { SetCaption(col); });
    }

    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(360, 454, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(440, 454, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(520, 454, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
    // The grids edit the working copy.
    eingaben().vergleichen([this] { return datenBytes(TempPWVTR_DAT); }, {Grid[0], Grid[1], Grid[2], Grid[3]});
}

int TFormPwD_VTR::TEingabeOM(const QString& text, int bis) { return FunktionsWidgets::sekundeOM(text, bis); }

int TFormPwD_VTR::TEingabe(const QString& text, int bis) { return FunktionsWidgets::sekunde(text, bis, 6200); }

void TFormPwD_VTR::FormShow()
{
    InitFertig = true;
    P12Da = P12Frei();
    P34Da = P34Frei();
    // PAN and PAB have twelve rows, so a controller type with 24 groups is capped at 12, while one
    // with 8 stays at 8.
    MaxGrp = std::min(GetGrpTypLimit(AGD), 12);
    for (TFlagGrid* g : Grid) {
        g->setLimits(MaxGrp, 1);
        g->setCurrentCell(0, 1);
    }
    // A copy of the raw bytes that overwrites whatever a cancelled session left in the working
    // copy.
    std::memcpy(&TempPWVTR_DAT, &PWVTR_DAT, sizeof TempPWVTR_DAT);
    // A program without a cycle has no second to change in.
    for (int i = 0; i < 10; ++i) {
        // Only the working copy is cleared; the stored record follows at OK. If program 2 has no
        // cycle, entries 1, 2 and 3 become 0, that is NACH24[0], PZEIT[0] and VONP24[0].
        // ButtonOkClick then refuses the pair if it is in use and has a trigger.
        if (PD[kVtrFelder[i].programm].umlaufzeit == 0)
            vtrWert(TempPWVTR_DAT, i) = 0;
    }
    SetLimit();
    SetData();
    if (P12Da)
        Grid[0]->setFocus();
    else if (P34Da)
        Grid[2]->setFocus();
    else
        ButtonOk->setFocus();
    for (int k = 0; k < 2; ++k)
        Paar[k]->setEnabled(paarDa(k));
    SetFreigaben();
    const TDisplayScaling scaling(this);
    for (TFlagGrid* g : Grid) {
        scaling.ScaleGridColWidth(g, 0);
        scaling.ScaleGridRowHeight(g);
        g->setCurrentCell(0, 1);
    }
}

void TFormPwD_VTR::FormHide()
{
    for (TFlagGrid* g : Grid)
        g->setCurrentCell(0, 1);
}

// With pair 1 in use and a cycle of 80 seconds in program 1, MemoP[0] and MemoP[4] get the maximum
// 80. In an unused pair the limit is 999, the largest number three digits can hold.
void TFormPwD_VTR::SetLimit()
{
    // A pair that is not in use cannot be edited: its stored seconds never hold up its
    // dialog.
    for (int i = 0; i < 10; ++i)
        MemoP[i]->setMax(paarDa(kVtrFelder[i].paar) ? PD[kVtrFelder[i].programm].umlaufzeit : 999);
}

void TFormPwD_VTR::SetData()
{
    for (int i = 0; i < 10; ++i)
        MemoP[i]->setValue(vtrWert(TempPWVTR_DAT, i));
    CheckBox[0]->setChecked(TempPWVTR_DAT.Nachforder1 != 0);
    CheckBox[1]->setChecked(TempPWVTR_DAT.Nachforder2 != 0);
    for (TFlagGrid* g : Grid)
        g->viewport()->update();
    // The fields show the working copy now.
    eingaben().seiteGezeigt();
}

// Collects the digit fields and check boxes; the grid clicks have already written their flags. A
// field in error leaves the earlier value in the working copy.
void TFormPwD_VTR::PutData()
{
    for (int i = 0; i < 10; ++i) {
        if (!MemoP[i]->fehler())
            vtrWert(TempPWVTR_DAT, i) = MemoP[i]->value();
    }
    TempPWVTR_DAT.Nachforder1 = CheckBox[0]->isChecked() ? 1 : 0;
    TempPWVTR_DAT.Nachforder2 = CheckBox[1]->isChecked() ? 1 : 0;
}

void TFormPwD_VTR::SetFreigaben()
{
    if (!InitWar)
        return;
    // While an entry is wrong only that entry and its own arrows can be used.
    const bool fehler = EinErr();
    for (QPushButton* b : {ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
    for (int i = 0; i < 10; ++i) {
        const bool da = paarDa(kVtrFelder[i].paar);
        MemoP[i]->memo()->setEnabled(da);
        // With an error present, the arrows work only beside the memo that has the focus, while
        // the memos themselves depend on the pair alone.
        MemoP[i]->upDown()->setEnabled(da && (!fehler || MemoP[i]->memo()->hasFocus()));
    }
}

// spalte counts from 0, the caption from 1: column 2 with the name D3 adds "3 (D3)" to the text.
// Without a name the brackets are left out.
void TFormPwD_VTR::SetCaption(int spalte)
{
    QString c = LoadStr(6210) + QString::number(spalte + 1);
    const QString name = GetGrpBez(spalte);
    if (!name.isEmpty())
        c += QStringLiteral(" (") + name + QStringLiteral(")");
    setWindowTitle(c);
}

void TFormPwD_VTR::ButtonOkClick()
{
    // Also the way of "Ja" to the close question: an entry in error stores nothing.
    if (EinErr())
        return;
    PutData();
    const PWVTR_TYP& t = TempPWVTR_DAT;
    // A pair is checked only if it has a trigger and is in use, so incomplete seconds of an idle
    // pair do not block the OK.
    const bool ausloeser[2] = {vtrIrgendein(t.PAN, 0) && P12Da, vtrIrgendein(t.PAN, 1) && P34Da};
    const bool abmelder[2] = {vtrIrgendein(t.PAB, 0), vtrIrgendein(t.PAB, 1)};
    for (int k = 0; k < 2; ++k) {
        if (!ausloeser[k])
            continue;
        // A 0 counts as not entered. All four are needed, since the change into the demand program
        // and the change back each take a second to leave in and one to enter in. The return keeps
        // the dialog open, with the entries in the working copy and the stored record untouched.
        if (t.VONP13[k] == 0 || t.NACH24[k] == 0 || t.VONP24[k] == 0 || t.NACH13[k] == 0) {
            MessageHook::show(k == 0 ? 6206 : 6208, 6205, MbOk | MbIconError);
            return;
        }
        // Once triggered, the demand program needs an end: a log-off input or the second in PZEIT.
        // In the first pair, a trigger on input 3 with all change seconds set, but no PAB flag and
        // PZEIT = 0, stops here with message 6207.
        if (!abmelder[k] && t.PZEIT[k] == 0) {
            MessageHook::show(k == 0 ? 6207 : 6209, 6205, MbOk | MbIconError);
            return;
        }
    }
    // Reached only when both pairs have passed, so an error in the second pair also keeps the
    // first from being stored.
    std::memcpy(&PWVTR_DAT, &TempPWVTR_DAT, sizeof PWVTR_DAT);
    closeByButton();
    if (TestPWVTR_DAT())
        MessageHook::show(6230, 6231, MbOk | MbIconInformation);
}

void TFormPwD_VTR::ButtonAbbruchClick() { closeByButton(); }

void TFormPwD_VTR::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // The firmware version and the padding stay.
    PWVTR_TYP& t = TempPWVTR_DAT;
    std::memset(t.PAN, 0, sizeof t.PAN);
    std::memset(t.PAB, 0, sizeof t.PAB);
    // In this loop werte is a plain pointer, so sizeof werte would give the size of a pointer; the
    // two entries are spelled out instead.
    for (int32_t* werte : {t.PZEIT, t.VONP13, t.NACH24, t.VONP24, t.NACH13})
        std::memset(werte, 0, sizeof(int32_t) * 2);
    t.Nachforder1 = 0;
    t.Nachforder2 = 0;
    SetLimit();
    SetData();
}

void TFormPwD_VTR::Drucken(IPrinter& P)
{
    for (int K = 0; K < Kopieen; ++K) {
        if (K > 0)
            P.newPage();
        QRect rechteck;
        int PRand = 0, PStartX = 0, PStartY = 0;
        MaskeDrucken(P, rechteck, LoadStr(6211), PRand, PStartX, PStartY);
        const int W = P.pageWidth();
        const int Hp = P.pageHeight();
        const int LRand = int(PRand * 1.3);
        int RRand = int(W - PRand * 9.2);
        ICanvas& c = P.canvas();
        c.setPenWidth(1);
        // YOff leads from the first pair to the second, YOff2 from the triggers to the log-off
        // inputs. On a page 1000 high the tables begin at 150, 250, 430 and 530 and are 40 high.
        const int Y = int(0.15 * Hp);
        const int YOff = int(0.28 * Hp);
        const int YOff2 = int(0.1 * Hp);
        const int H = int(0.19 * Hp) - Y;
        const int B1S = (RRand - LRand) / 12;
        const int BS = (RRand - LRand - B1S) / 11;
        const int HS = H / 2;
        // Integer division leaves a remainder, so the right edge is pulled back to the last
        // column: 1000 pixels give B1S = BS = 83 and a table 996 wide.
        RRand = LRand + B1S + 11 * BS;
        CanvasFont font = c.font();
        font.size = 8;
        font.bold = true;
        c.setFont(font);
        c.textOut(LRand, int(0.095 * Hp), LoadStr(6212));
        c.textOut(LRand, int(0.095 * Hp) + YOff, LoadStr(6213));
        font.bold = false;
        c.setFont(font);
        c.textOut(LRand, int(0.13 * Hp), LoadStr(6214));
        c.textOut(LRand, int(0.13 * Hp) + YOff, LoadStr(6214));
        c.textOut(LRand, int(0.13 * Hp) + YOff2, LoadStr(6215));
        c.textOut(LRand, int(0.13 * Hp) + YOff + YOff2, LoadStr(6216));

        const PWVTR_TYP& d = PWVTR_DAT;
        const int x = int(0.354 * W);
        for (int k = 0; k < 2; ++k) {
            const int o = k * YOff;
            const bool nach = (k == 0 ? d.Nachforder1 : d.Nachforder2) != 0;
            c.textOut(x, int(0.152 * Hp) + o, LoadStr(6217) + LoadStr(nach ? 6218 : 6219));
            c.textOut(x, int(0.152 * Hp) + YOff2 + o, LoadStr(6220) + IntToS3_0(d.PZEIT[k]));
            c.textOut(x, int(0.173 * Hp) + o,
                      LoadStr(k == 0 ? 6221 : 6226) + IntToS3_0(d.VONP13[k]) + LoadStr(6222) + IntToS3_0(d.NACH24[k])
                          + LoadStr(k == 0 ? 6223 : 6227));
            c.textOut(x, int(0.173 * Hp) + YOff2 + o,
                      LoadStr(k == 0 ? 6224 : 6228) + IntToS3_0(d.VONP24[k]) + LoadStr(6222) + IntToS3_0(d.NACH13[k])
                          + LoadStr(k == 0 ? 6225 : 6229));
        }

        // The four tables: triggers of both pairs, then their log-off inputs; all twelve
        // columns whatever the controller type allows.
        const struct {
            int oben;
            const uint8_t (*flags)[2];
            int k;
        } tabellen[4] = {{Y, d.PAN, 0}, {Y + YOff, d.PAN, 1}, {Y + YOff2, d.PAB, 0}, {Y + YOff + YOff2, d.PAB, 1}};
        for (const auto& t : tabellen) {
            StrichW(P, LRand, RRand, 1, t.oben);
            for (int r = 0; r < 2; ++r) {
                // r * H / 2 multiplies first, so the last row ends exactly at H even when H is
                // odd: 41 gives edges at 0, 20 and 41, while the cell contents are placed with HS
                // = 20.
                const int oben = t.oben + r * H / 2;
                const int unten = t.oben + (r + 1) * H / 2;
                for (int s = 0; s < 12; ++s) {
                    const int xs = LRand + s * BS;
                    if (r == 0)
                        LongZentriert(P, s + 1, xs, oben, BS, HS);
                    else
                        BoolZentriert(P, t.flags[s][t.k] != 0, xs, oben, BS, HS);
                    StrichS(P, oben, unten, 1, xs);
                }
                StrichW(P, LRand, RRand, 1, unten);
            }
            StrichS(P, t.oben, t.oben + H, 1, RRand);
        }
        SeitenEnde(P, 1, 1, DirDaten);
    }
}
