// The controller type and firmware version of the data set in the main window: the refresh
// of the whole window from the data set, the type and version lists, and the version and
// type changes with their checks, questions and rollback.

#include "app/Haupt.h"

#include "dialogs/AbUm.h"
#include "checks/AllRedLimits.h"
#include "common/AppGlobals.h"
#include "checks/DataSetChecks.h"
#include "checks/GruenBlinkenChecks.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "checks/ProgramDataChecks.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "model/ControllerImage.h"
#include "model/DataSet.h"
#include "plan/Licht.h"
#include "programs/EAProgLicht.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cstring>

// Qt leaves event numbers from QEvent::User upwards to the application. customEvent compares
// against this value, so it must stay distinct from other custom events sent to the window.
const int WM_USER_UPDATETREE = QEvent::User + 1;
bool CheckPhasenplan = false;
bool CheckProgEin = false;
bool CheckProgAus1 = false;
bool CheckProgAus2 = false;
bool CheckAlles = false;

namespace {

// The type list in its order, with each entry's type.
struct TypEintrag {
    int typ;
    // Goes through LoadStr both when the list is filled and when typVonText looks an entry up, so
    // the nine texts must differ from each other; of two equal texts the first would win.
    int textId;
};

// The order here is the order shown in ComboBoxTyp. An entry's position is not stored anywhere;
// the way back from the list to the type runs over its text.
const TypEintrag kTypListe[] = {
    {ATypKSL24, TextId(11645)},           {ATypKSL48, TextId(11646)},    {ATypKSL12Master, TextId(11647)},
    {ATypKSL12MasterSlave, TextId(11648)}, {ATypVTR88M, TextId(11650)},  {ATypVTRFunk, TextId(11651)},
    {ATypVTRKabel, TextId(11652)},        {ATypKSL3900, TextId(11653)}, {ATypNurPlanung, TextId(11654)},
};

// Takes the text id from ATypTextId, not from kTypListe. SetComboAnlagentyp searches the list for
// this text, so both sources must yield the same string for a type, or no entry gets selected.
QString typText(int typ)
{
    return LoadStr(ATypTextId(typ));
}

// The type of a list text; -1 for a text that is no entry.
int typVonText(const QString& text)
{
    for (const TypEintrag& e : kTypListe) {
        if (LoadStr(e.textId) == text)
            return e.typ;
    }
    return -1;
}

bool istVTRTyp(int typ)
{
    return typ == ATypVTRFunk || typ == ATypVTRKabel || typ == ATypVTR88M;
}

// Covers both KSL12 types and KSL24 but not ATypKSL3900, which istAltOderVTR groups with the VTR
// family. ATypNurPlanung belongs to neither group and so skips the checks tied to them.
bool istKSL48Typ(int typ)
{
    return typ == ATypKSL48 || typ == ATypKSL12Master || typ == ATypKSL12MasterSlave || typ == ATypKSL24;
}

bool istKSL12Typ(int typ)
{
    return typ == ATypKSL12Master || typ == ATypKSL12MasterSlave;
}

// The older KSL models and the VTR family, which lack several functions of the 48 family.
bool istAltOderVTR(int typ)
{
    return typ == ATypKSL3900 || istVTRTyp(typ);
}

// Maps the firmware version to the value kept in PS_START. Versions up to 3 stay as they are and
// later ones move up by one: 3 gives 3, 4 gives 5, 15 gives 16. The test version has the fixed
// value 255.
uint8_t psStart(uint8_t version)
{
    if (version == KSLVersionTest)
        return 255;
    if (version <= 3)
        return version;
    return uint8_t(version + 1); // 4 is left out
}

// The console form may not exist; the line is then dropped, so callers need no check of their own.
void console(const TFormHaupt* sender, const QString& line)
{
    if (FormConsole)
        FormConsole->WriteLine(sender, 401, line);
}

// The limit message: its head, one line per conflict in the fixed order, its foot.
QString tvuMeldung(int bits)
{
    static constexpr struct {
        int bit;
        int textId;
    } kLines[] = {
        {TVUGrMax, TextId(11735)},   {TVUZwischenzeit, TextId(11736)}, {TVUUmlauf, TextId(11737)},
        {TVUDehnzeit, TextId(11738)}, {TVUEinschalt, TextId(11739)},   {TVUAus1, TextId(11740)},
        {TVUAus2, TextId(11742)},     {TVUSchritte, TextId(11741)},    {TVUUebergang, TextId(11936)},
    };
    QString text = LoadStr(11734);
    for (const auto& line : kLines) {
        // Several conflicts can be set at once, and each adds its own line. With TVUUmlauf and
        // TVUAus1 set, the text is head, two lines, foot. Head and foot appear even for 0, so
        // callers ask for the text only when bits is not 0.
        if (bits & line.bit)
            text += LoadStr(line.textId);
    }
    return text + LoadStr(11743);
}

// The light of a group in a switch program in interval form, as that program's editor tells
// it; the editor need not be made for it. Without the editor in the program the light cannot
// be told, and a program that holds data counts as showing what is looked for, so no change
// goes through unchecked.
template <typename Match>
bool schaltprogrammZeigt(const EAP_TYP (&table)[12], int g, Match match)
{
    // Asked once for the whole table. Without the editor, g and match play no part: a single
    // program for which TestEAPp is true already answers yes.
    const bool light = EditorOpeners::has(EditorOpeners::FEinProg);
    for (const EAP_TYP& program : table) {
        if (!light) {
            if (TestEAPp(program))
                return true;
            continue;
        }
        // The light is sampled at each t from 0 to Dauer - 1, so a program with Dauer 0 shows
        // nothing and is passed over.
        for (int t = 0; t < program.Dauer; ++t) {
            if (match(EAProg::FLicht(&program, g, t)))
                return true;
        }
    }
    return false;
}

// Whether group g has a green interval anywhere, answered from the stored programs as the
// green flashing editor answers it, made or not; without that editor in the program the
// answer cannot be had and counts as yes.
bool gruenDa(int g)
{
    // The order matters: CheckGruen is reached only when the editor is in the program.
    return !EditorOpeners::has(EditorOpeners::MGruenBlinken) || GruenBlinkenChecks::CheckGruen(g);
}

} // namespace

// ---- The refresh ----

void TFormHaupt::FillComboBoxTyp()
{
    ComboBoxTyp->clear();
    for (const TypEintrag& e : kTypListe)
        ComboBoxTyp->addItem(LoadStr(e.textId));
    // This list holds one empty, disabled entry. SetComboPosVis shows it in place of a version
    // list for the types that have no version to choose.
    ComboBoxNoVers->clear();
    ComboBoxNoVers->addItem(QString());
    ComboBoxNoVers->setEnabled(false);
}

void TFormHaupt::connectTypPanel()
{
    // In Qt, activated is sent for a choice by the user and not for setCurrentIndex. The refresh
    // can therefore set these lists without starting a type or version change; with
    // currentIndexChanged it would call back into the handlers.
    connect(ComboBoxTyp, &QComboBox::activated, this, [this] { ComboBoxTypChange(); });
    // A choice in the list is a click followed by a change, as the list reports it.
    connect(ComboBoxVersion, &QComboBox::activated, this, [this] {
        ComboBoxVersionClick();
        ComboBoxVersionChange();
    });
    connect(ComboBoxVTRVersion, &QComboBox::activated, this, [this] { ComboBoxVTRVersionChange(); });
}

void TFormHaupt::SetData()
{
    // Kept so that the end of the refresh can tell whether UstNum changed; the port is set up
    // again only in that case.
    const int8_t ustNumVorher = UstNum;
    SetUstNum();

    RadioButtonBerechnen->setChecked(AD.ZwiBer != 0);
    RadioButtonManuell->setChecked(AD.ZwiBer == 0);
    CBMitFahrzeuglaenge->setChecked(ZB.MitFahrzeuglaenge != 0);

    // Only a click on a mode button changes festzeit; the refresh always shows the fixed-time
    // mode, whatever is stored.
    RadioButtonFest->setChecked(AD.festzeit != 0);
    RadioButtonPhasen->setChecked(AD.festzeit == 0);
    RadioButtonFest->setChecked(true);
    RadioButtonPhasen->setChecked(false);

    SetItemsCOM();

    // The order counts. SetComboPosVis and MaxGrpZahl read the type from the text of ComboBoxTyp,
    // so the type has to be selected before them.
    SetComboAnlagentyp(AGD.ATyp);
    SetComboVersion();
    SetComboPosVis();
    // Must follow SetComboPosVis, which refills this list and selects entry 0. A stored 2 fits
    // only when the list has its third entry; otherwise the index is -1 and nothing is selected.
    ComboBoxVTRVersion->setCurrentIndex(AGD.VTRVersion < ComboBoxVTRVersion->count() ? AGD.VTRVersion : -1);
    ComboBoxNoVers->setCurrentIndex(0);
    // Inside a version or type change the change's own snapshot and list of changes stand.
    if (!m_AenderungLaeuft)
        ComboBoxVersionChange();

    const bool plan48 = Ist_KSL48A_Plan();
    for (QLabel* l : {LabelStartprogramm, LabelStartProg, LabelHandprogramm, LabelHandProg})
        l->setVisible(plan48);
    const bool karten = KSL4824();
    LabelKarten->setVisible(karten);
    LabelKartenzahl->setVisible(karten);
    ZeigeKartensumme();

    MHilfe->setVisible(QFileInfo(HilfeFile()).isFile());
    MBeschreibung->setVisible(QFileInfo(BeschreibungFile()).isFile());
    SetCaption();

    for (int i = 0; i < 12; ++i)
        PFrei[size_t(i)]->setEnabled(AD.ProgDa[i] != 0);

    // Up to 12 the value is a program number and is appended to the text; 98 and 99 have texts of
    // their own. The hand and start programs below need only one split, with everything above 12
    // sharing a fixed text.
    if (AD.NotProg <= 12)
        LabelNotProg->setText(LoadStr(11611) + QString::number(AD.NotProg));
    else if (AD.NotProg == 98)
        LabelNotProg->setText(LoadStr(11612));
    else if (AD.NotProg == 99)
        LabelNotProg->setText(LoadStr(11613));
    LabelHandProg->setText(AD.HandProg > 12 ? LoadStr(11615) : LoadStr(11614) + QString::number(AD.HandProg));
    LabelStartProg->setText(AD.StartProg > 12 ? LoadStr(11617) : LoadStr(11616) + QString::number(AD.StartProg));

    {
        // The track bar takes its position from the count, not the other way round: a count
        // above the type's limit is shown at the limit but stays stored.
        const QSignalBlocker blocker(TrackBarGrpZahl);
        // The maximum comes before the value because the slider limits a value to its current
        // range. With a maximum of 8 and 12 groups stored, the slider stands at 8 while the text
        // field shows 12. The blocked signals keep the limited position from being reported as a
        // user's change.
        TrackBarGrpZahl->setMaximum(MaxGrpZahl());
        MemoGrpZahl->setText(QString::number(AD.phasenzahl));
        TrackBarGrpZahl->setValue(AD.phasenzahl);
    }

    MemoStandort1->setText(GetString32(AD.standort1));
    MemoStandort2->setText(GetString32(AD.standort2));
    MemoAuftrag->setText(GetString32(AD.auftrag));
    MemoBauwerk->setText(GetString32(AD.Bauwerksnummer));

    CheckBoxAuslieferung->setChecked(AD.Auslieferung != 0);

    if (UstNum != ustNumVorher)
        InitComPortSteu();
    // A version or type change rebuilds the tree itself once it is allowed.
    if (!m_AenderungLaeuft)
        BaumZumDatensatz();
    SetECStatus();
}

void TFormHaupt::SetUstNum()
{
    // Depends on the stored type, so it has to run again after AGD.ATyp changes and before the
    // port is set up.
    UstNum = Ist_VTR() ? 1 : 2;
}

void TFormHaupt::SetComboAnlagentyp(int typ)
{
    ComboBoxTyp->setCurrentIndex(ComboBoxTyp->findText(typText(typ)));
    // 1 is the index of "6.00" in the VTR version list. SetComboPosVis disables that list for this
    // type, so the user cannot pick another entry.
    if (typ == ATypVTR88M)
        AGD.VTRVersion = 1;
    // The printouts name the stored type: inside a type change the list already shows the
    // wanted one, which a refused change never stores.
    AnlagenTypKurz = LoadStr(ATypTextId(AGD.ATyp, true));
}

void TFormHaupt::SetComboVersion()
{
    ComboBoxVersion->clear();
    const int typ = AGD.ATyp;
    // KSL24 starts at version 8. The other types also get 1 to 7, and version 0 is offered only to
    // KSL3900, KSL48 and the VTR types.
    if (typ != ATypKSL24) {
        if (typ == ATypKSL3900 || typ == ATypKSL48 || Ist_VTR())
            ComboBoxVersion->addItem(KSLVersionText(0));
        for (uint8_t v = 1; v <= 7; ++v)
            ComboBoxVersion->addItem(KSLVersionText(v));
    }
    for (uint8_t v = 8; v <= 15; ++v)
        ComboBoxVersion->addItem(KSLVersionText(v));
    if (bTestVersionGeladen)
        ComboBoxVersion->addItem(KSLVersionText(KSLVersionTest));

    const uint8_t v = AGD.KSLVersion;
    // A stored 0 that the type's list does not offer is replaced by 3 in the data set itself, not
    // just in the display.
    if (v == 0 && ComboBoxVersion->findText(KSLVersionText(0)) < 0) {
        AGD.KSLVersion = 3;
        ComboBoxVersion->setCurrentIndex(ComboBoxVersion->findText(KSLVersionText(3)));
        PS_START = 3;
        return;
    }
    // A version above the list is shown as 15, with the PS_START value that belongs to 15. The
    // stored number is left alone here, but ComboBoxVersionChange takes the selected entry as the
    // wanted version when it runs next.
    if (v > 15 && v != KSLVersionTest) {
        ComboBoxVersion->setCurrentIndex(ComboBoxVersion->findText(KSLVersionText(15)));
        PS_START = 16;
        return;
    }
    ComboBoxVersion->setCurrentIndex(ComboBoxVersion->findText(KSLVersionText(v)));
    PS_START = psStart(v);
}

void TFormHaupt::SetComboPosVis()
{
    // Read from the list and not from AGD.ATyp, because during a type change the list can already
    // show the wanted type while the old one is still stored.
    const int typ = typVonText(ComboBoxTyp->currentText());
    ComboBoxVTRVersion->clear();
    // The position in this list is what AGD.VTRVersion stores: 0 for "5.04", 1 for "6.00", 2 for
    // "7.00". New entries may only go at the end, or stored data sets would show another version.
    ComboBoxVTRVersion->addItem(QStringLiteral("5.04"));
    ComboBoxVTRVersion->addItem(QStringLiteral("6.00"));
    if (typ == ATypVTRFunk)
        ComboBoxVTRVersion->addItem(QStringLiteral("7.00"));
    ComboBoxVTRVersion->setCurrentIndex(0);

    const bool vtr = istVTRTyp(typ);
    const bool ksl = istKSL48Typ(typ);
    ComboBoxVTRVersion->setVisible(vtr);
    ComboBoxVTRVersion->setEnabled(typ != ATypVTR88M);
    ComboBoxVersion->setVisible(ksl);
    LabelVersion->setEnabled(vtr || ksl);
    // The three version boxes share one place in the window. Their visibility conditions exclude
    // each other, so for a type from the list exactly one of them shows.
    ComboBoxNoVers->move(ComboBoxVersion->x(), ComboBoxNoVers->y());
    ComboBoxVTRVersion->move(ComboBoxVersion->x(), ComboBoxVTRVersion->y());
    ComboBoxNoVers->setVisible(typ == ATypKSL3900 || typ == ATypNurPlanung);
}

// Works from the two lists' current texts, not from the data set, so both must be up to date
// before the call. For the radio type "7.00" gives 8 groups and any other version 4.
// ATypNurPlanung and an unknown text fall through to 32.
int TFormHaupt::MaxGrpZahl()
{
    switch (typVonText(ComboBoxTyp->currentText())) {
    case ATypVTRFunk:
        return ComboBoxVTRVersion->currentText() == QStringLiteral("7.00") ? 8 : 4;
    case ATypKSL3900:
    case ATypKSL48:
    case ATypKSL24:
        return 24;
    case ATypVTRKabel:
    case ATypKSL12MasterSlave:
    case ATypVTR88M:
        return 12;
    case ATypKSL12Master:
        return 8;
    default:
        return 32;
    }
}

// ---- The KSL version ----

void TFormHaupt::ComboBoxVersionClick()
{
    // Arms both messages again for each choice by the user. ComboBoxVersionChange disarms a
    // message after showing it, so the refreshes that follow do not repeat it.
    VersionChangeWBMelden = true;
    VersionChangeDuGelbMelden = true;
}

void TFormHaupt::ComboBoxVersionChange()
{
    // isVisibleTo asks whether the box would show if the window did, so the answer also holds
    // while the window itself is not yet on screen. Types without a KSL version end here.
    if (!ComboBoxVersion->isVisibleTo(this))
        return;
    // With no entry selected (a stored version the list does not offer) the stored version is
    // the one checked, so it is never changed without the checks.
    const uint8_t wanted =
        ComboBoxVersion->currentIndex() >= 0 ? KSLVersionFromText(ComboBoxVersion->currentText()) : AGD.KSLVersion;
    const uint8_t vorher = AGD.KSLVersion;
    InfoString.clear();
    // Takes the state that RecallAll brings back if the final question is refused, so it must come
    // before the first change to the data set.
    SaveAll();

    // The refusals happen before anything is stored, so it is enough to set the list back to the
    // stored version; no RecallAll is needed.
    auto refuse = [this](const QString& text) {
        TMsgBox::ShowMessageBox(text, LoadStr(1004), MbIconError);
        SetComboVersion();
    };
    if (CheckGelbBlinkenWBAlle(wanted) && VersionChangeWBMelden) {
        refuse(LoadStr(11926));
        VersionChangeWBMelden = false;
        return;
    }
    if (wanted > 11 && CheckDunkelGelbAlle() && VersionChangeDuGelbMelden) {
        refuse(LoadStr(11927));
        VersionChangeDuGelbMelden = false;
        return;
    }
    // Unlike the two checks above, this one has no flag to silence it and refuses each time the
    // conflict is found.
    if (wanted < 15 && CheckDunkelEinAusProgramme()) {
        refuse(LoadStr(11934));
        return;
    }
    if (const int bits = TestTVU(wanted); bits != 0) {
        refuse(tvuMeldung(bits));
        return;
    }

    {
        // The refresh after the releases were cut keeps this change's snapshot and list.
        m_AenderungLaeuft = true;
        // Clears the flag on every way out of the block, exceptions included. It must be down
        // before the RecallAll branch below, whose SetData has to be a full refresh with version
        // check and tree.
        struct Ende {
            bool& flag;
            ~Ende() { flag = false; }
        } ende{m_AenderungLaeuft};
        // Only versions below 10 need programs cut: wanted 9 with too many released programs asks
        // first, wanted 10 is stored at once. After a no the version stays as it was, and
        // SetComboVersion at the end resets the list.
        if (ZuvieleProgs(AGD.ATyp, wanted) && wanted < 10) {
            if (TMsgBox::ShowMessageBox(11744, 1005, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja) {
                ClearZuvieleFreigaben(AGD.ATyp, wanted);
                AGD.KSLVersion = wanted;
                SetData();
            }
        } else {
            AGD.KSLVersion = wanted;
        }
    }

    // The list has entries only if ClearZuvieleFreigaben changed something, so a plain version
    // change goes through without this question.
    if (!InfoString.isEmpty()) {
        const QString frage = StringTools::substResourceString(11745, QStringLiteral("{1}"), InfoString);
        if (TMsgBox::ShowMessageBox(frage, LoadStr(1005), MbYesNo | MbIconInformation) != MsgBoxAnswer::Ja) {
            RecallAll();
            SetData();
            GroupBoxATyp->setFocus();
        }
    }
    // The SetData inside the change skips the tree, so it is rebuilt here. After a refusal the
    // recalled version equals vorher and this step is skipped.
    if (AGD.KSLVersion != vorher) {
        AssembleTreeView();
        SetItemsCOM();
    }
    SetComboVersion();
}

// ---- The VTR version ----

void TFormHaupt::ComboBoxVTRVersionEnter()
{
    // Remembers the entry that was selected before the user's choice; ComboBoxVTRVersionChange
    // needs it to recognise a step down. No selection counts as 0.
    VTRIndex = uint8_t(std::max(0, ComboBoxVTRVersion->currentIndex()));
}

void TFormHaupt::ComboBoxVTRVersionChange()
{
    // Going from "6.00" back to "5.04" is questioned only if TestPWVTR_DAT reports data. On a no
    // the old entry is selected again, and the store below then writes the old version.
    if (VTRIndex == 1 && ComboBoxVTRVersion->currentIndex() == 0 && TestPWVTR_DAT()) {
        if (TMsgBox::ShowMessageBox(11746, 1003, MbYesNo | MbIconWarning) != MsgBoxAnswer::Ja)
            ComboBoxVTRVersion->setCurrentIndex(1);
    }
    // Leaving "7.00" lowers the radio type's limit from 8 to 4 groups, so 5 or more groups raise
    // the question. A yes changes the version but leaves phasenzahl as stored.
    if (VTRIndex == 2 && ComboBoxVTRVersion->currentIndex() < 2 && AD.phasenzahl > 4) {
        if (TMsgBox::ShowMessageBox(11919, 1003, MbYesNo | MbIconWarning) != MsgBoxAnswer::Ja)
            ComboBoxVTRVersion->setCurrentIndex(2);
    }
    AGD.VTRVersion = uint8_t(std::max(0, ComboBoxVTRVersion->currentIndex()));
    SetData();
    SetECStatus();
    HinweisVTR8800FunkVersion7();
}

// ---- The type change ----

void TFormHaupt::ComboBoxTypChange()
{
    const QString text = ComboBoxTyp->currentText();
    console(this, QStringLiteral("Typ geändert in ") + text);
    WunschTyp = -1;
    WunschTyp = typVonText(text);
    if (WunschTyp == -1)
        return;
    // Choosing the stored type again is no change, so no event is posted and no checks run. For
    // the radio type it still sets the firmware index to 1.
    if (WunschTyp == AGD.ATyp) {
        if (WunschTyp == ATypVTRFunk)
            AGD.VTRVersion = 1;
        return;
    }
    // The radio type's firmware is set once the change has its snapshot, so a refused
    // change gives it back too.
    console(this, QStringLiteral("PostMessage WM_USER_UPDATETREE"));
    // The change runs from the event loop, after the list's own signal handler has returned. Qt
    // takes over a posted event and deletes it, so it must come from new.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(WM_USER_UPDATETREE)));
}

void TFormHaupt::customEvent(QEvent* event)
{
    if (event->type() != WM_USER_UPDATETREE) {
        QMainWindow::customEvent(event);
        return;
    }
    // Exceptions must not pass through Qt's event delivery, so they are reported here.
    // WMUserUpdateTree clears its running flag by a destructor even then.
    try {
        WMUserUpdateTree();
    } catch (const std::exception& e) {
        AppException(this, e);
    }
}

void TFormHaupt::WMUserUpdateTree()
{
    console(this, QStringLiteral("WMUserUpdateTree"));
    // A local copy serves this method, while CheckSRot, CheckKG1 and CheckRangiert read WunschTyp
    // itself. Both must name the same type during the whole change.
    const int wanted = WunschTyp;
    const int old = AGD.ATyp;
    if (wanted < 0)
        return;
    bool allowed = true;
    auto error = [&allowed](const QString& text) {
        TMsgBox::ShowMessageBox(text, LoadStr(1004), MbIconError);
        allowed = false;
    };

    // 1. What the data set holds before anything changes.
    const bool farbe2 = CheckFarbe2();
    const bool anfZeit2 = CheckAnfZeit2();
    const bool anf2 = CheckAnf2();
    // A copy with the wanted type and firmware lets GetGrpTypLimit answer for the new type while
    // AGD still holds the old one.
    AGD_TYP probe = AGD;
    probe.ATyp = wanted;
    probe.VTRVersion = uint8_t(std::max(0, ComboBoxVTRVersion->currentIndex()));
    const int G = GetGrpTypLimit(probe);
    // Taken now because the three tables may be cleared below, and the summary must still tell
    // which of them held data.
    const bool einDa = TestEAPAlle(EP_P);
    const bool aus1Da = TestEAPAlle(AP1_P);
    const bool aus2Da = TestEAPAlle(AP2_P);

    // 2. The one snapshot of the change. The refreshes below keep it and the list of
    // changes, so a refusal at any step returns to the state before the change and the final
    // question lists every change made.
    SaveAll();
    m_AenderungLaeuft = true;
    struct Ende {
        bool& flag;
        ~Ende() { flag = false; }
    } ende{m_AenderungLaeuft};
    if (wanted == ATypVTRFunk)
        AGD.VTRVersion = 1;

    // 3 to 7: conflicts.
    if (CheckSRot())
        allowed = false;
    if (allowed && istAltOderVTR(wanted) && CheckGrBlinkenWBAlle())
        error(LoadStr(11926));
    if (allowed && istAltOderVTR(wanted) && CheckDunkelGelbAlle())
        error(LoadStr(11927));
    // Coming from KSL3900, these conflicts are reported even if an earlier check has already
    // refused. Each has its own message, so up to three can follow one another.
    if (istVTRTyp(wanted) && (old == ATypKSL3900 || (Ist_KSL48A_Plan() && allowed))) {
        if (farbe2)
            error(LoadStr(11747));
        if (anfZeit2)
            error(LoadStr(11748));
        if (anf2)
            error(LoadStr(11749));
    }
    if (allowed && istKSL48Typ(wanted)) {
        const int bits = TestTVU(AGD.KSLVersion);
        // Steps as the sole conflict are solved by setting the version to 10. If another bit is
        // set as well, the change is refused and the message names all conflicts.
        if (bits == TVUSchritte)
            AGD.KSLVersion = 10; // step programs are kept up to 7.0x
        else if (bits != 0)
            error(tvuMeldung(bits));
    }

    // 8 to 13: conversions, each asked for.
    InfoString.clear();
    // With a limit of 8 and 12 groups stored, a yes cuts phasenzahl to 8; a count equal to the
    // limit passes without a question.
    if (allowed && G < AD.phasenzahl) {
        const QString frage = StringTools::substResourceString(11750, QStringLiteral("{1}"), QString::number(G));
        if (TMsgBox::ShowMessageBox(frage, LoadStr(1003), MbYesNo | MbIconWarning) == MsgBoxAnswer::Ja) {
            InfoString += StringTools::substResourceString(11751, QStringLiteral("{1}"), IntToS2(G));
            AD.phasenzahl = G;
            SetData();
            // SetData has just selected the stored, still old type in the list. The wanted one is
            // selected again so that the list keeps showing the user's choice.
            SetComboAnlagentyp(wanted);
        } else {
            allowed = false;
        }
    }
    if (allowed && Ist_KSL48A_Plan() && (einDa || aus1Da || aus2Da) && istAltOderVTR(wanted)) {
        TFormAbUm form(this);
        form.label1()->setText(LoadStr(11752));
        form.label2()->setText(LoadStr(11753));
        if (einDa)
            form.listBox()->addItem(LoadStr(11754));
        if (aus1Da)
            form.listBox()->addItem(LoadStr(11755));
        if (aus2Da)
            form.listBox()->addItem(LoadStr(11756));
        form.listBox()->setEnabled(false);
        form.SetDarfBeenden(true);
        form.move(pos() + QPoint(250, 185));
        if (form.ShowModal() == 6) {
            // All three tables are emptied together, whichever of them held data; the summary
            // lines below name only those that did.
            std::memset(EP_P, 0, sizeof EP_P);
            std::memset(AP1_P, 0, sizeof AP1_P);
            std::memset(AP2_P, 0, sizeof AP2_P);
            if (einDa)
                InfoString += LoadStr(11757);
            if (aus1Da)
                InfoString += LoadStr(11758);
            if (aus2Da)
                InfoString += LoadStr(11759);
        } else {
            allowed = false;
        }
    }
    if (allowed && istKSL12Typ(wanted)) {
        const int n = wanted == ATypKSL12Master ? 8 : 12;
        if (CheckKG1()) {
            if (TMsgBox::ShowMessageBox(11760, 1006, MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja) {
                InfoString += LoadStr(11761);
                // The summary names each group whose further cards go, with their monitoring:
                // switched back, the set would otherwise hold fewer cards without a word.
                for (int i = 0; i < n; ++i) {
                    // A stored 0 counts as one card. For group 2 with 3 cards the summary names
                    // group 2 and 2 cards removed.
                    const int karten = std::clamp<int>(UEBERWACHUNGEN.Kartenzahl[i], 1, KartenzahlMax);
                    if (karten > 1)
                        InfoString += StringTools::substResourceString(11785, QStringLiteral("{1}"), QString::number(i + 1),
                                                                       QStringLiteral("{2}"), QString::number(karten - 1));
                    UEBERWACHUNGEN.Kartenzahl[i] = 1;
                }
            } else {
                allowed = false;
            }
        }
        if (allowed && CheckRangiert()) {
            if (TMsgBox::ShowMessageBox(11762, 1006, MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja) {
                // With n = 8 the assignments of groups 9 to 24 are reset, the same range in which
                // CheckRangiert searched.
                for (int g = n; g < 24; ++g) {
                    for (RANGIER_TYP& r : RANGIER[g]) {
                        r.LBIndex = RangierNichtVerschoben;
                        r.GrpZiel = 0;
                        r.AusZiel = 0;
                        std::memset(r.Reserve, 0, sizeof r.Reserve);
                    }
                }
                InfoString += LoadStr(11763);
            } else {
                allowed = false;
            }
        }
    }
    if (allowed) {
        // 0 means nothing has to be cut. The type and version passed on to ClearZuvieleFreigaben
        // are those ZuvieleProgs was asked with, so check and cut use the same limit; for KSL3900
        // both stay 0.
        int frage = 0;
        int typArg = 0;
        uint8_t versionArg = 0;
        if (istKSL48Typ(wanted) && ZuvieleProgs(wanted, AGD.KSLVersion) && AGD.KSLVersion < 11) {
            frage = TextId(11764);
            typArg = wanted;
            versionArg = AGD.KSLVersion;
        } else if (wanted == ATypKSL3900 && ZuvieleProgs(0, 0)) {
            frage = TextId(11765);
        } else if (istVTRTyp(wanted) && ZuvieleProgs(wanted, 0)) {
            frage = TextId(11766);
            typArg = wanted;
        }
        if (frage != 0) {
            if (TMsgBox::ShowMessageBox(frage, 1005, MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja) {
                ClearZuvieleFreigaben(typArg, versionArg);
                SetData();
                SetComboAnlagentyp(wanted);
            } else {
                allowed = false;
            }
        }
    }
    if (allowed) {
        // The two branches cover the two directions across the border of the VTR family. A change
        // within the family, or between two types outside it, asks nothing here.
        if (istVTRTyp(wanted) && !istVTRTyp(old) && TestPWDAlle(true)) {
            if (TMsgBox::ShowMessageBox(11767, 1003, MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja) {
                DefPWD();
                InfoString += LoadStr(11768);
            } else {
                allowed = false;
            }
        } else if (!istVTRTyp(wanted) && istVTRTyp(old) && TestPWVTR_DAT()) {
            if (TMsgBox::ShowMessageBox(11767, 1003, MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja) {
                DefPWVTR();
                InfoString += LoadStr(11769);
            } else {
                allowed = false;
            }
        }
    }

    // 14. The final question over every change.
    if (allowed && !InfoString.isEmpty()) {
        const QString frage = StringTools::substResourceString(11770, QStringLiteral("{1}"), InfoString);
        if (TMsgBox::ShowMessageBox(frage, LoadStr(1005), MbYesNo | MbIconInformation) != MsgBoxAnswer::Ja)
            allowed = false;
    }
    // Lowered before the refreshes below, which must again run the version check and rebuild the
    // tree. The guard object would do this only at the end of the method.
    m_AenderungLaeuft = false;

    // 15.
    if (!allowed) {
        RecallAll();
        SetData();
        GroupBoxATyp->setFocus();
        return;
    }
    AGD.ATyp = wanted;
    // The KSL24 list begins at version 8, so a stored 5 becomes 8. This has to precede SetData,
    // which selects the stored version in that list.
    if (wanted == ATypKSL24 && AGD.KSLVersion < 8)
        AGD.KSLVersion = 8;
    SetUstNum();
    InitComPortSteu();
    SetData();
    CBAusZeigen();
    TrackBarGrpZahl->setMaximum(MaxGrpZahl());
    if (!(istKSL12Typ(old) && istKSL12Typ(wanted)))
        AssembleTreeView();
}

// Withdraws the releases above the program limit of the type and version, then redirects the
// start, emergency and hand programs that pointed there. Each kind of change is added to
// InfoString, which the callers show in their final question.
void TFormHaupt::ClearZuvieleFreigaben(int typ, uint8_t version)
{
    const int mp = GetProgTypWunschLimit(typ, version);
    uint8_t progDaVorher[12];
    // The old values are kept because the summary is built by comparing before and after; a value
    // that ends up the same is not mentioned.
    std::memcpy(progDaVorher, AD.ProgDa, sizeof progDaVorher);
    const int32_t startVorher = AD.StartProg;
    const int32_t handVorher = AD.HandProg;
    const int32_t notVorher = AD.NotProg;

    for (int j = mp; j < 12; ++j) {
        if (!AD.ProgDa[j])
            continue;
        // The question decides only about the program's data. Its release is withdrawn below even
        // after a no.
        if (CheckProgAlles(j)) {
            const QString frage =
                StringTools::substResourceString(11772, QStringLiteral("{1}"), QString::number(j + 1));
            if (TMsgBox::ShowMessageBox(frage, LoadStr(1006), MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja) {
                ClearProgAlles(j);
                InfoString += StringTools::substResourceString(11773, QStringLiteral("{1}"), IntToS2(j + 1));
            }
        }
        AD.ProgDa[j] = 0;
    }

    int k = 0; // the lowest released program number up to the limit; 0 for none
    for (int j = 0; j < mp && j < 12; ++j) {
        if (AD.ProgDa[j]) {
            k = j + 1;
            break;
        }
    }
    // 13 ("Aktuell", "Keines"), 98 ("Dunkel") and 99 ("Blinken") are no programs.
    auto ersetze = [mp, k](int32_t& prog, int32_t ohne) {
        // With mp = 8 and program 2 the lowest released, a start program of 10 becomes 2; with
        // none released it becomes 13. Values above 12 are special settings and stay.
        if (prog > mp && prog <= 12)
            prog = k != 0 ? k : ohne;
    };
    ersetze(AD.StartProg, 13);
    ersetze(AD.NotProg, 98);
    ersetze(AD.HandProg, 13);

    if (std::memcmp(progDaVorher, AD.ProgDa, sizeof progDaVorher) != 0)
        InfoString += LoadStr(11774);
    if (AD.StartProg != startVorher)
        InfoString += LoadStr(11775);
    if (AD.HandProg != handVorher)
        InfoString += LoadStr(11776);
    if (AD.NotProg != notVorher)
        InfoString += LoadStr(11777);
}

// ---- Checks ----

bool TFormHaupt::CheckGelbBlinken(uint8_t version, int group)
{
    // Yellow flashing counts alone or together with red. Together with green it counts only for
    // versions below 10.
    auto gesucht = [version](int code) {
        return code == LichtGelbBlink || code == LichtGelbBlink + LichtRot
               || (version < 10 && code == LichtGelbBlink + LichtGruen);
    };
    for (const PD_TYP& program : PD) {
        const int umlauf = UmlaufzeitBegrenzt(program);
        for (int t = 0; t < umlauf; ++t) {
            if (gesucht(Licht(&program, group, t)))
                return true;
        }
    }
    return schaltprogrammZeigt(EP_P, group, gesucht) || schaltprogrammZeigt(AP1_P, group, gesucht)
           || schaltprogrammZeigt(AP2_P, group, gesucht);
}

bool TFormHaupt::CheckGelbBlinkenWBAlle(uint8_t version)
{
    constexpr int kWechselblinker = 7;
    for (int g = 0; g < aktiveGruppen(); ++g) {
        const bool gruenBlinken = AD.GruenBlinken[g] != 0;
        // Below version 9 the green flashing setting alone is a conflict. From 9 on it is one only
        // if the group also shows yellow flashing somewhere.
        if (version < 9 && gruenBlinken)
            return true;
        if (gruenBlinken && CheckGelbBlinken(version, g))
            return true;
        if (SigGrpStamm[g].KFBP == kWechselblinker) {
            // Below version 10 any green interval in such a group is a conflict; from 10 on only
            // yellow flashing is.
            if (version < 10 ? gruenDa(g) : CheckGelbBlinken(version, g))
                return true;
        }
    }
    return false;
}

// Stricter than CheckGelbBlinkenWBAlle: the setting alone counts and no program is searched, as
// the older models and the VTR family are refused either way.
bool TFormHaupt::CheckGrBlinkenWBAlle()
{
    for (int g = 0; g < aktiveGruppen(); ++g) {
        if (AD.GruenBlinken[g] != 0 || SigGrpStamm[g].KFBP == 7)
            return true;
    }
    return false;
}

bool TFormHaupt::CheckDunkelGelbAlle()
{
    for (const PD_TYP& program : PD) {
        for (int g = 0; g < aktiveGruppen(); ++g) {
            if (TestDunkelGelbUeberlapp(&program, g))
                return true;
        }
    }
    return false;
}

bool TFormHaupt::CheckDunkelEinAusProgramme()
{
    for (const auto* table : {&EP_P, &AP1_P, &AP2_P}) {
        for (const EAP_TYP& program : *table) {
            for (int g = 0; g < aktiveGruppen(); ++g) {
                // The interval counts when its start lies before its end: 3 to 7 does, 0 to 0 does
                // not.
                if (program.AusV[g] < program.AusB[g])
                    return true;
            }
        }
    }
    return false;
}

bool TFormHaupt::CheckFarbe2()
{
    // Looks at the first four programs and all 24 groups, including groups beyond the active ones;
    // any value other than 0 counts.
    for (int p = 0; p < 4; ++p) {
        const PD_TYP& P = PD[p];
        for (int g = 0; g < 24; ++g) {
            if (P.gruenvon2[g] || P.gruenbis2[g] || P.gelbblinkv2[g] || P.gelbblinkb2[g] || P.gelbdauerv2[g]
                || P.gelbdauerb2[g])
                return true;
        }
    }
    return false;
}

bool TFormHaupt::CheckAnfZeit2()
{
    for (int p = 0; p < 6; ++p) {
        if (PD[p].anforderzeit2 != 0)
            return true;
    }
    return false;
}

bool TFormHaupt::CheckAnf2()
{
    for (int p = 0; p < 6; ++p) {
        for (int g = 0; g < 24; ++g) {
            if (PD[p].AbfrageAnf2[g] != 0 || PD[p].Ziel2[g] != 0)
                return true;
        }
    }
    return false;
}

// Shows its own message, so WMUserUpdateTree only has to note the refusal. One message is enough:
// the search ends at the first hit.
bool TFormHaupt::CheckSRot()
{
    if (!istAltOderVTR(WunschTyp))
        return false;
    for (int p = 0; p < 6; ++p) {
        for (const EATYPE& step : AUSSCH2[p]) {
            // A negative duration marks a step that does not count; a step of duration 0 is still
            // examined.
            if (step.dauer < 0)
                continue;
            for (int g = 0; g < 24; ++g) {
                if (step.rotan[g]) {
                    TMsgBox::ShowMessageBox(11771, 1004, MbIconError);
                    return true;
                }
            }
        }
    }
    return false;
}

bool TFormHaupt::CheckKG1()
{
    // Must match n in WMUserUpdateTree, which resets the same groups after a yes: 12 for master
    // and slave, otherwise 8.
    const int n = WunschTyp == ATypKSL12MasterSlave ? 12 : 8;
    for (int i = 0; i < n; ++i) {
        if (UEBERWACHUNGEN.Kartenzahl[i] > 1)
            return true;
    }
    return false;
}

bool TFormHaupt::CheckRangiert()
{
    // Starts where CheckKG1 stops: that method looks at the groups the KSL12 type keeps, this one
    // at those beyond them.
    const int from = WunschTyp == ATypKSL12MasterSlave ? 12 : 8;
    for (int g = from; g < 24; ++g) {
        for (const RANGIER_TYP& r : RANGIER[g]) {
            if (r.GrpZiel != 0)
                return true;
        }
    }
    return false;
}

// Raises the flags of the single checks together. CheckAlles is not among them and is raised by
// PruefeAllesAnf.
void TFormHaupt::CheckAnf()
{
    CheckPhasenplan = true;
    CheckProgEin = true;
    CheckProgAus1 = true;
    CheckProgAus2 = true;
    CheckZwZUebergangsprogramm = true;
}

void TFormHaupt::PruefeAllesAnf()
{
    CheckAlles = true;
}
