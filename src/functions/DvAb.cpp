/*
 * Edits Temp_DVB, a copy of the twelve DVB records, in which each group has one value whose three
 * lowest bits feed the three grids. FormShow takes the copy; SetLimit, SetData and SetFreigaben
 * then bring limits, values and enabled states to the chosen program, and tab change, copy and
 * clear repeat the parts they need. Grid clicks alter the copy at once, but field values follow
 * only through PutData, so it comes before a program is switched, copied or stored. OK writes the
 * copy back to DVB. Controllers with a KSLVersion below 3 get a reduced form.
 */
#include "functions/DvAb.h"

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
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

TFormDvAb* FormDvAb = nullptr;

namespace {

QString dvAbProgramm(int p) { return FunktionsWidgets::programm(3200, p); }

QByteArray dvAbName(const char* stamm, int i) { return QByteArray(stamm) + QByteArray::number(i); }

} // namespace

TFormDvAb::TFormDvAb() : TEditorForm(EditorOpeners::FDvAb)
{
    using FunktionsWidgets::label;
    setWindowTitle(QStringLiteral("Dehnung vorzeitig beenden"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(870, 560);

    TabP = FunktionsWidgets::programmTabs(this, 862, [this](int index) { TabPChange(index); });

    auto* akt = new QGroupBox(QStringLiteral("Funktion aktivieren"), this);
    akt->setGeometry(4, 28, 862, 276);
    label(akt, "LabelAkt", QStringLiteral("Aktivieren über Meldereingang"), 10, 20);
    Grid[0] = FunktionsWidgets::grid(akt, "Grid1", 36);
    label(akt, "LabelGruppe", QStringLiteral("Dehnung beenden bei Gruppe:"), 10, 80);
    Grid[1] = FunktionsWidgets::grid(akt, "Grid2", 96);

    // Four rows of two hold points, each with its run-on time.
    for (int spalte = 0; spalte < 2; ++spalte) {
        const int x = 10 + spalte * 132;
        label(akt, spalte ? "LabelHalte2" : "LabelHalte1", QStringLiteral("Halte-\npunkte"), x, 140);
        label(akt, spalte ? "LabelNach2" : "LabelNach1", QStringLiteral("Nachlauf-\nzeit"), x + 60, 140);
    }
    // The pairs fill two columns and four rows: k = 5 gives column 1 and row 2, so its hold point
    // lies at x = 142, y = 224 and is named MemoHalt6. The limit of 240 is provisional, as
    // SetLimit replaces it with the cycle time.
    for (int k = 0; k < 8; ++k) {
        const int x = 10 + (k % 2) * 132;
        const int y = 176 + (k / 2) * 24;
        Halt[k] = new TDigitField(akt, dvAbName("MemoHalt", k + 1).constData(),
                                  dvAbName("UpDownHalt", k + 1).constData(), QRect(x, y, 34, 21),
                                  0, 240, 3);
        Nach[k] = new TDigitField(akt, dvAbName("MemoNach", k + 1).constData(),
                                  dvAbName("UpDownNach", k + 1).constData(),
                                  QRect(x + 60, y, 34, 21), 0, 999, 3);
        FunktionsWidgets::sekundePruefen(Halt[k], 3213, 3214, 3212);
    }

    auto* deakt = new QGroupBox(QStringLiteral("Funktion deaktivieren"), this);
    deakt->setGeometry(4, 308, 862, 130);
    label(deakt, "LabelDeAkt", QStringLiteral("Deaktivieren über Meldereingang"), 10, 20);
    Grid[2] = FunktionsWidgets::grid(deakt, "Grid3", 36);
    label(deakt, "LabelDeakt1", QStringLiteral("Automatisch deaktivieren nach"), 10, 90);
    Deakt = new TDigitField(deakt, "MemoDeakt", "UpDownDeAkt", QRect(196, 88, 34, 21), 0, 999, 3);
    label(deakt, "LabelDeakt2", QStringLiteral("Sekunden"), 252, 90);
    RadioButtonZSH = new QRadioButton(QStringLiteral("Zähler Start im Haltepunkt"), deakt);
    RadioButtonZSH->setObjectName(QStringLiteral("RadioButtonZSH"));
    RadioButtonZSH->setGeometry(340, 80, 260, 20);
    RadioButtonZSA = new QRadioButton(QStringLiteral("Zähler Start bei Auslösung"), deakt);
    RadioButtonZSA->setObjectName(QStringLiteral("RadioButtonZSA"));
    RadioButtonZSA->setGeometry(340, 102, 260, 20);

    auto* us = new QGroupBox(QStringLiteral("Funktion in Umlaufsekunde deaktivieren"), this);
    us->setGeometry(4, 442, 862, 80);
    // The label names must match those SetFreigaben searches for: LabelP for the first program,
    // then LabelP2 to LabelP12.
    for (int j = 0; j < 12; ++j) {
        const int x = 10 + (j % 6) * 142;
        const int y = 20 + (j / 6) * 28;
        const QByteArray n = j == 0 ? QByteArray() : QByteArray::number(j + 1);
        auto* l = label(us, (QByteArray("LabelP") + n).constData(), dvAbProgramm(j), x, y + 2);
        l->setFixedWidth(86);
        Prog[j] = new TDigitField(us, (QByteArray("MemoP") + n).constData(), (QByteArray("UpDownP") + n).constData(),
                                  QRect(x + 88, y, 30, 21), 0, 240, 3);
        FunktionsWidgets::sekundePruefen(Prog[j], 3210, 3211, 3212);
    }

    // Has to follow the creation of the last field, since the search finds only existing ones.
    // InitFertig holds the handler back until FormShow has run through once.
    for (TDigitField* f : findChildren<TDigitField*>()) {
        connect(f, &TDigitField::changed, this, [this] {
            if (InitFertig && !m_fuellen)
                SetFreigaben();
        });
    }

    for (int g = 0; g < 3; ++g) {
        Grid[g]->setFlag([this, g](int col, int) { return GetWert(g, col - 1); });
        Grid[g]->setToggle([this, g](int col, int) {
            // One toggle works on a value that holds the flags of all three grids for this column,
            // so all three are repainted.
            ProgrammFunktionen::DvAbWechseln(Temp_DVB[PWahl], g, col - 1);
            for (TFlagGrid* andere : Grid)
                andere->viewport()->update();
        });
        Grid[g]->setSelected([this](int col, int) {
            GWahl = col - 1;
            SetCaption();
        });
    }

    ButtonKopier = editorButton(this, "ButtonKopier", QStringLiteral("Kopieren"), QRect(546, 528, 75, 25));
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(626, 528, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(706, 528, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(786, 528, 75, 25));
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys({Grid[0], Grid[1], Grid[2]});
    // The grids and the fields edit the working copy, the tabs choose its program.
    eingaben().vergleichen([this] { return datenBytes(Temp_DVB); }, {Grid[0], Grid[1], Grid[2], TabP});
}

// KSLVersion 2 still counts as old, 3 does not. The answer governs the counter start that SetData
// shows and the fields that SetFreigaben locks.
bool TFormDvAb::altesGeraet() const { return AGD.KSLVersion < 3; }

// Bit 0 belongs to the activating inputs, bit 1 to the groups whose extension ends, bit 2 to the
// deactivating inputs. A value of 5 (binary 101) thus marks its column in the first and third grid
// but not in the second. The clamp keeps the shift within these three bits for any GW.
bool TFormDvAb::GetWert(int GW, int Gruppe) const
{
    return (Temp_DVB[PWahl].DAB[Gruppe] & (1 << std::clamp(GW, 0, 2))) != 0;
}

void TFormDvAb::FormShow()
{
    OkAb = false;
    if (FunktionsWidgets::ohneProgrammAbweisen(this))
        return;
    // A byte copy, so the record type must stay trivially copyable. It also discards what a
    // cancelled edit left behind.
    std::memcpy(Temp_DVB, DVB, sizeof Temp_DVB);
    MaxGrp = std::min(GetGrpTypLimit(AGD), 24);
    MaxProg = GetProgTypLimit();
    for (TFlagGrid* g : Grid)
        g->setLimits(MaxGrp, 1);

    m_fuellen = true;
    FunktionsWidgets::tabsFuellen(TabP, 3200, MaxProg);
    m_fuellen = false;
    ButtonKopier->setVisible(GetProgFrei() > 1);
    // For older controllers SetFreigaben switches off pairs 2 to 8 and both radio buttons, but it
    // has no branch that switches their text fields or the buttons on again. Without this step
    // they would stay locked after a change to a newer controller.
    for (int k = 0; k < 8; ++k) {
        for (TDigitField* f : {Halt[k], Nach[k]}) {
            f->memo()->setEnabled(true);
            f->upDown()->setEnabled(true);
        }
    }
    RadioButtonZSH->setEnabled(true);
    RadioButtonZSA->setEnabled(true);

    PWahl = ErstProgFrei();
    TabP->setCurrentIndex(0);
    GWahl = 0;
    SetCaption();
    SetLimit();
    SetData();
    SetFreigaben();
    Grid[0]->setFocus();
    InitFertig = true;
}

void TFormDvAb::FormHide() {}

void TFormDvAb::SetData()
{
    const DEHNVB_TYP& r = Temp_DVB[PWahl];
    m_fuellen = true;
    Deakt->setValue(r.AutoDeakt);
    // These seconds come from each program's own record, whereas the other fields show the chosen
    // program only.
    for (int j = 0; j < 12; ++j)
        Prog[j]->setValue(Temp_DVB[j].AutoDeaktUS);
    for (int k = 0; k < 8; ++k) {
        Halt[k]->setValue(r.Haltepunkt[k]);
        Nach[k]->setValue(r.NachHaltepunkt[k]);
    }
    // Older controllers always count from triggering, whatever the record says.
    (altesGeraet() || r.ZSA ? RadioButtonZSA : RadioButtonZSH)->setChecked(true);
    m_fuellen = false;
    for (TFlagGrid* g : Grid)
        g->viewport()->update();
    // The fields show the working copy's program now.
    eingaben().seiteGezeigt();
}

void TFormDvAb::PutData()
{
    DEHNVB_TYP& r = Temp_DVB[PWahl];
    // Only checked entries are taken: a field in error keeps the value it had.
    auto nimm = [](const TDigitField* f, int32_t& ziel) {
        if (!f->fehler())
            ziel = f->value();
    };
    nimm(Deakt, r.AutoDeakt);
    for (int j = 0; j < 12; ++j)
        nimm(Prog[j], Temp_DVB[j].AutoDeaktUS);
    for (int k = 0; k < 8; ++k) {
        nimm(Halt[k], r.Haltepunkt[k]);
        nimm(Nach[k], r.NachHaltepunkt[k]);
    }
    // On an older controller SetData has checked this button whatever the record said, so a stored
    // false becomes true here.
    r.ZSA = RadioButtonZSA->isChecked();
}

void TFormDvAb::SetCaption() { setWindowTitle(FunktionsWidgets::titel(3215, 3216, PWahl, GWahl)); }

// Each deactivation second is bounded by its own program's cycle, the hold points by that of the
// chosen one. With cycles of 70 and 90 for two programs, the hold point limit changes from 70 to
// 90 on switching between them, while the twelve seconds keep their limits.
void TFormDvAb::SetLimit()
{
    for (int j = 0; j < 12; ++j)
        Prog[j]->setMax(PD[j].umlaufzeit);
    for (TDigitField* f : Halt)
        f->setMax(PD[PWahl].umlaufzeit);
}

void TFormDvAb::SetFreigaben()
{
    const bool fehler = EinErr();
    for (QPushButton* b : {ButtonKopier, ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
    for (int j = 0; j < 12; ++j) {
        Prog[j]->memo()->setEnabled(j < MaxProg);
        Prog[j]->upDown()->setEnabled(j < MaxProg && (!fehler || Prog[j]->memo()->hasFocus()));
        findChild<QLabel*>(QLatin1String(j == 0 ? QByteArray("LabelP") : QByteArray("LabelP") + QByteArray::number(j + 1)))
            ->setEnabled(j < MaxProg);
    }
    for (TDigitField* f : Halt)
        f->upDown()->setEnabled(!fehler || f->memo()->hasFocus());
    // Has to come last, because the loop above would switch the up-down controls of the hold
    // points on again. Only the pair with k = 0 is left open.
    if (altesGeraet()) {
        for (int k = 1; k < 8; ++k) {
            for (TDigitField* f : {Halt[k], Nach[k]}) {
                f->memo()->setEnabled(false);
                f->upDown()->setEnabled(false);
            }
        }
        RadioButtonZSH->setEnabled(false);
        RadioButtonZSA->setEnabled(false);
    }
}

void TFormDvAb::TabPChange(int index)
{
    if (m_fuellen || index < 0)
        return;
    // The fields belong to the old program until PWahl changes, so they are saved first. SetLimit
    // then needs the new PWahl, and it precedes SetData so that the new values meet their own
    // program's limits and not those of the previous tab.
    PutData();
    PWahl = FunktionsWidgets::tabProgramm(TabP, index, 3200, MaxProg, PWahl);
    SetCaption();
    SetLimit();
    SetData();
    SetFreigaben();
    Grid[0]->setFocus();
}

void TFormDvAb::ButtonKopierClick()
{
    PutData();
    const std::vector<int> ziele = FunktionsWidgets::kopierZiele(this, PWahl);
    if (ziele.empty())
        return;
    // One object serves all targets, so that a single message can cover the whole copy. Each
    // target is passed with its own cycle time, which may differ from that of the source.
    ProgrammFunktionen::DvAbKopie kopie;
    for (int z : ziele)
        kopie.ProgCopy(Temp_DVB, PWahl, z, PD[z].umlaufzeit, AGD.KSLVersion);
    // The twelve seconds on view include those of the targets, so the fields are refilled even
    // though the chosen program stays the same.
    SetData();
    SetFreigaben();
    Grid[0]->setFocus();
    // Comes after the refresh, so the form already shows the result behind the message; an empty
    // text means there is nothing to report.
    const QString meldung = kopie.Meldung(AGD.KSLVersion);
    if (!meldung.isEmpty())
        MessageHook::show(meldung, LoadStr(1004), MbOk | MbIconError);
}

void TFormDvAb::ButtonClearClick()
{
    using FunktionsWidgets::Loeschen;
    // isVisibleTo tells whether the button would show along with the form, so the answer does not
    // depend on the form being on screen.
    const Loeschen wahl = FunktionsWidgets::loeschWahl(ButtonKopier->isVisibleTo(this), 3200, 3208, PWahl);
    if (wahl == Loeschen::Nichts)
        return;
    for (int p = 0; p < 12; ++p) {
        if (wahl == Loeschen::Alle || p == PWahl)
            ProgrammFunktionen::DvAbLeeren(Temp_DVB[p]);
    }
    // Refilling from the emptied records keeps the next PutData from writing the old field values
    // back.
    SetData();
    SetFreigaben();
    Grid[0]->setFocus();
}

void TFormDvAb::ButtonOkClick()
{
    // The disabled button alone does not protect a direct call. PutData would pass over the
    // entries in error, and their former values would be stored unnoticed.
    if (EinErr())
        return;
    PutData();
    // Writes back all twelve records, since copying, clearing and the deactivation seconds can
    // change programs other than the chosen one.
    std::memcpy(DVB, Temp_DVB, sizeof Temp_DVB);
    closeByButton();
}

void TFormDvAb::ButtonAbbruchClick() { closeByButton(); }
