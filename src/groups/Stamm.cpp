/*
 * Edits the base data of 32 signal groups, one tab of rows at a time, on the working copy
 * TempStamm. FormShow takes that copy and the snapshots used for comparison, SetData writes the
 * current tab's records into the fields, and PutData reads them back before the focus, the tab or
 * the window moves on. Speeds take their own way, through TIn and speedStore. EinErr marks an
 * entry refused while typing and locks the buttons, whereas m_abgelehnt remembers a speed refused
 * on leaving its box. Only ButtonOkClick copies TempStamm to SigGrpStamm and starts the follow-up
 * calculations, so cancelling just leaves the stored records alone.
 */
#include "groups/Stamm.h"

#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/SmallDialog.h"
#include "dialogs/SpeedInput.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupKinds.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/MonitoringRecords.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"
#include "widgets/SelectOnEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <iterator>
#include <cstring>
#include <utility>

TFormStamm* FormStamm = nullptr;

namespace {

using namespace MsgBoxAnswer;

constexpr int kRowSpacing = 46;
constexpr int kFirstRowY = 66;
constexpr int kRowHeight = 42;
constexpr int kFieldHeight = 21;
constexpr int kFieldY = 11;

// Design of a number field column: its name stems, x, width, the up-down's range and the
// field's length. The red-amber and amber maxima and lengths follow the kind.
struct FeldSpalte {
    const char* memo;
    const char* upDown;
    int x;
    int width;
    int max;
    int length;
};
// The entries stand in the order of Feld, because makeRow uses the array index as the Feld value.
// For red-amber and amber, fillRow later replaces the maximum and the length given here.
const FeldSpalte kFeldSpalten[TFormStamm::kFelder] = {
    {"MemoRG", "UpDownRG", 300, 20, 9, 1},       {"MemoGe", "UpDownGe", 340, 20, 9, 1},
    {"MemoMinGr", "UpDownMinGr", 380, 24, 99, 2}, {"MemoTue", "UpDownTue", 568, 20, 9, 1},
    {"MemoLang", "UpDownLang", 752, 24, 90, 2},
};
// Above 25 m the vehicle-length up-down goes on, but the entry is refused.
constexpr int kLangGueltigBis = 25;
constexpr int kRvX = 424;
constexpr int kEvX = 612;
constexpr int kSpeedWidth = 136;
constexpr float kSpeedMax = 99;


// These two kinds may have red-amber and amber times of up to 20, so their fields take two digits;
// the other kinds stop at 9.
bool zweistellig(int kind) { return kind == VorstammFussgaenger || kind == KFBPWechselblinker; }

QString rowName(const char* stem, int r) { return QLatin1String(stem) + QString::number(r + 1); }

bool mitLaenge() { return ZB.MitFahrzeuglaenge != 0 && AD.ZwiBer != 0; }

// The passing time a tram needs at this clearing speed.
int32_t strassenbahnTue(float kmh)
{
    // Each limit belongs to the higher step: 29 km/h gives 3, 30 gives 5, 49 gives 5 and 50 gives
    // 7.
    if (kmh < 30)
        return 3;
    if (kmh < 50)
        return 5;
    return 7;
}

} // namespace

TFormStamm::TFormStamm(OneShotTimerFactory timer) : TEditorForm(EditorOpeners::FStamm, Announce::Open)
{
    setObjectName(QStringLiteral("FormStamm"));
    setWindowTitle(QStringLiteral("Signalgruppen Stammdaten"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    // Its notice is the window's own: the program's timer belongs to it.
    Timer1 = timer ? timer([this] { Timer1Timer(); }) : makeQtOneShotTimer([this] { Timer1Timer(); }, this);
    // The timer must exist by now: handlers connected in FormCreate lead to SetFreigaben, which
    // asks whether it is running.
    FormCreate();
    // The hook installed before is kept and put back by the destructor, so that no hook pointing
    // at a destroyed window remains. This relies on hooks being taken down in the reverse order of
    // their installation.
    m_previousHook = FormHooks::install(FormHooks::Hook::StammSetGrMinLim0, [this] {
        SetGrMinLim0();
        return true;
    });
}

TFormStamm::~TFormStamm() { FormHooks::install(FormHooks::Hook::StammSetGrMinLim0, std::move(m_previousHook)); }

bool TFormStamm::SignalOhneGruenzeit(int kind) { return GroupKinds::SignalOhneGruenzeit(kind); }

// ---- building ----

void TFormStamm::FormCreate()
{
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    TabS = new QTabBar(this);
    TabS->setObjectName(QStringLiteral("TabS"));
    TabS->setFocusPolicy(Qt::NoFocus);
    TabS->setDrawBase(false);
    TabS->setGeometry(6, 4, 500, 22);
    for (int t = 0; t < 4; ++t)
        TabS->addTab(LoadStr(7601 + t));
    connect(TabS, &QTabBar::currentChanged, this, [this](int tab) { showTab(tab); });

    // The order matters. The measured column widths feed sx, kopfMessen uses sx to find headings
    // that need more room, and only then may headings and rows be placed, since they take their
    // positions from sx too.
    spaltenMessen();
    kopfMessen();
    makeHeaders();
    const int spacing = int(kRowSpacing * f);
    for (int r = 0; r < kZeilen; ++r)
        makeRow(r, kFirstRowY + r * spacing);

    // With eight rows at scale 1 the buttons stand at 66 + 7 * 46 + 42 + 10 = 440, and the window
    // ends at 440 + 25 + 8 = 473, the minimum height used below.
    const int buttonsY = kFirstRowY + (kZeilen - 1) * spacing + kRowHeight + 10;
    const auto button = [this, buttonsY](const char* name, const QString& caption, int x) {
        return editorButton(this, name, caption, QRect(sx(x), buttonsY, 75, 25));
    };
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 810);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), 890);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), 970);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // The longer English headings need a little more room.
    const int extra = StringTools().getIsEnglish() ? int(12 * f) : 0;
    setClientSize(sx(1055) + extra, std::max(473, buttonsY + 25 + 8));
    routeKeys();
}

void TFormStamm::spaltenMessen()
{
    // Each label reads "Signalgruppe " and its number whole, the two-digit ones too.
    for (int g = 1; g <= 32; ++g)
        breiteSignal = std::max(breiteSignal, fontMetrics().horizontalAdvance(LoadStr(7600) + QString::number(g)));
    // Fills a temporary combo box with the texts, lets it size itself to its contents and takes
    // that width, but never less than the design width.
    const auto breite = [this](int design, const std::function<void(QComboBox&)>& fill, bool editable) {
        QComboBox probe(this);
        probe.setEditable(editable);
        probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        fill(probe);
        return std::max(design, probe.sizeHint().width());
    };
    breiteTyp = breite(124, [](QComboBox& box) {
        for (const char* text : GroupKinds::kTexte)
            box.addItem(QString::fromUtf8(text));
    }, false);
    // The speed list offered depends on the row's kind, so the texts of the six lists go into one
    // probe; the column is then wide enough whichever kind a row gets later.
    const auto geschwindigkeiten = [](SpeedText::Liste (*liste)(int)) {
        return [liste](QComboBox& box) {
            for (int eintrag = 0; eintrag < 6; ++eintrag) {
                QComboBox teil;
                fillSpeedList(&teil, liste(eintrag));
                for (int i = 0; i < teil.count(); ++i)
                    box.addItem(teil.itemText(i));
            }
        };
    };
    breiteRv = breite(kSpeedWidth, geschwindigkeiten(&SpeedText::RvListe), true);
    breiteEv = breite(kSpeedWidth, geschwindigkeiten(&SpeedText::EvListe), true);
}

// Turns a design x into the real one by adding what the columns to its left have gained. If the
// kind column measures 140 instead of 124, a design x of 300 moves by 16 while the kind column at
// 172 keeps its own start; hence the strict comparisons for the columns that widen. The name
// column at 96 must move itself when the labels before it grow, so that comparison includes its
// value.
int TFormStamm::sx(int designX) const
{
    int x = designX;
    if (designX >= 96)
        x += breiteSignal - 84;
    if (designX > 172)
        x += breiteTyp - 124;
    if (designX > kRvX)
        x += breiteRv - kSpeedWidth;
    if (designX > kEvX)
        x += breiteEv - kSpeedWidth;
    for (const auto& [ab, mehr] : m_kopfPlatz) {
        if (designX >= ab)
            x += mehr;
    }
    return x;
}

namespace {

struct Kopf {
    const char* text;
    int x;
    int width;
};

// The column headings, left to right.
constexpr Kopf koepfe[] = {
    {"Bezeichnung", 96, 76},
    {"Signalgruppentyp", 172, 124},
    {"Rot-\ngelb", 300, 38},
    {"Gelb", 340, 38},
    {"Min\nFreigabe", 380, 44},
    {"Räumgeschwindigkeit", kRvX, kSpeedWidth},
    {"Überfahr-\nzeit", 564, 48},
    {"Einfahrgeschwindigkeit", kEvX, kSpeedWidth},
    {"Fahrzeug\nLänge (m)", 750, 50},
    {"Blinken", 802, 36},
    {"Anf.", 840, 22},
    {"Dunkel /\nFangsignal", 864, 56},
    {"Übergangszeiten\nDunkel / Fangsignal", 922, 128},
};

// The headings take a little smaller type, so that each fits over its column.
QFont kopfSchrift(const QFont& font)
{
    QFont small = font;
    small.setPixelSize(10);
    return small;
}

} // namespace

void TFormStamm::kopfMessen()
{
    // sx adds these entries, so leftovers of an earlier measurement would distort the distances
    // taken below.
    m_kopfPlatz.clear();
    const QFontMetrics fm(kopfSchrift(font()));
    // A heading's widest line and a gap, so two headings never read as one.
    const int luecke = 2 * fm.horizontalAdvance(u' ');
    // Works from left to right and looks at the distance to the next heading, which is why the
    // last one is left out. With 40 pixels between two columns, a heading 38 wide and a gap of 6,
    // the entry moves the next column and those right of it by 4. Entries made earlier shift both
    // ends of a later distance alike, so they do not falsify it.
    for (size_t i = 0; i + 1 < std::size(koepfe); ++i) {
        int breit = 0;
        for (const QString& zeile : QString::fromUtf8(koepfe[i].text).split(u'\n'))
            breit = std::max(breit, fm.horizontalAdvance(zeile));
        const int platz = sx(koepfe[i + 1].x) - sx(koepfe[i].x);
        if (breit + luecke > platz)
            m_kopfPlatz.emplace_back(koepfe[i + 1].x, breit + luecke - platz);
    }
}

void TFormStamm::makeHeaders()
{
    const QFont small = kopfSchrift(font());
    for (const Kopf& k : koepfe) {
        auto* label = new QLabel(QString::fromUtf8(k.text), this);
        label->setFont(small);
        label->setTextFormat(Qt::PlainText);
        // The three columns with measured widths take those instead of the design width. The label
        // is still widened to its text where that is longer.
        const int breite = k.x == kRvX ? breiteRv : k.x == kEvX ? breiteEv : k.x == 172 ? breiteTyp : k.width;
        label->setGeometry(sx(k.x), 30, std::max(breite, label->sizeHint().width()), 32);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
}

void TFormStamm::makeRow(int r, int y)
{
    BevelDat[r] = new QFrame(this);
    BevelDat[r]->setObjectName(rowName("BevelDat", r));
    BevelDat[r]->setFrameStyle(QFrame::Box | QFrame::Sunken);
    BevelDat[r]->setGeometry(6, y, sx(1049) - 6, kRowHeight);
    const int fy = y + kFieldY;

    LabelSignal[r] = new QLabel(this);
    LabelSignal[r]->setObjectName(rowName("LabelSignal", r));
    LabelSignal[r]->setTextFormat(Qt::PlainText);
    LabelSignal[r]->setGeometry(10, fy + 3, breiteSignal, 14);

    MemoBez[r] = new QPlainTextEdit(this);
    MemoBez[r]->setObjectName(rowName("MemoBez", r));
    MemoBez[r]->setGeometry(sx(96), fy, 72, kFieldHeight);
    MakeOneLineMemo(MemoBez[r], 10);
    // SetData writes into these fields as well; m_filling tells such writes from the user's
    // typing, which alone may change the error state and the enabled controls.
    connect(MemoBez[r], &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            SetFreigaben();
    });
    // Entering a control is the moment when the rows are stored: SetGruppe calls PutData and then
    // notes the group the user is now working on.
    onEnter(MemoBez[r], [this, r] {
        SelectAllMemos(this);
        SetGruppe(MemoBez[r]);
    });

    ComboBoxTyp[r] = new QComboBox(this);
    ComboBoxTyp[r]->setObjectName(rowName("ComboBoxTyp", r));
    ComboBoxTyp[r]->setGeometry(sx(172), fy, breiteTyp, 22);
    for (const char* text : GroupKinds::kTexte)
        ComboBoxTyp[r]->addItem(QString::fromUtf8(text));
    // The activated signal comes from a choice by the user, not from setCurrentIndex. So fillRow
    // and the way back to the old kind do not run the handler again.
    connect(ComboBoxTyp[r], &QComboBox::activated, this, [this, r] { ComboBoxTyp1Change(r); });

    for (int f = 0; f < kFelder; ++f) {
        const FeldSpalte& s = kFeldSpalten[f];
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(rowName(s.memo, r));
        memo->setGeometry(sx(s.x), fy, s.width, kFieldHeight);
        MakeOneLineMemo(memo, s.length, true);
        auto* upDown = new TUpDown(this);
        upDown->setObjectName(rowName(s.upDown, r));
        upDown->setGeometry(sx(s.x) + s.width, fy, 16, kFieldHeight);
        upDown->setAssociate(memo);
        upDown->setMin(0);
        upDown->setMax(s.max);
        upDown->setWrap(true);
        Memo[f][r] = memo;
        UpDown[f][r] = upDown;
        const Feld feld = Feld(f);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, feld, r] {
            if (!m_filling)
                MemoRG1Change(feld, r);
        });
        connect(upDown, &TUpDown::changing, this, [this, feld, r] { UpDownChanging(feld, r); });
        connect(upDown, &TUpDown::clicked, this, [this, upDown] { SetGruppe(upDown); });
        onEnter(memo, [this, memo] {
            SelectAllMemos(this);
            SetGruppe(memo);
        });
        // The handler needs the widget the focus goes to, because moving to the field's own
        // up-down does not count as leaving the field.
        onExit(memo, [this, feld, r](QWidget* to) { MemoExit(feld, r, to); });
    }

    const auto speedBox = [this, r, fy](const char* stem, int x, bool einfahren) {
        auto* box = new QComboBox(this);
        box->setObjectName(rowName(stem, r));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(40);
        selectSpeedOnEntry(box);
        box->setGeometry(sx(x), fy, einfahren ? breiteEv : breiteRv, 22);
        // Typing is only checked, while picking from the list is also stored at once; the last
        // argument tells the two apart. textEdited stays silent when the text is set by the
        // program, so filling the rows needs no guard here.
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, einfahren, r] { SpeedChange(einfahren, r, false); });
        connect(box, &QComboBox::activated, this, [this, einfahren, r] { SpeedChange(einfahren, r, true); });
        onEnter(box, [this, box] { SetGruppe(box); });
        onExit(box, [this, einfahren, r](QWidget*) { SpeedExit(einfahren, r); });
        return box;
    };
    ComboBoxRv[r] = speedBox("ComboBoxRv", kRvX, false);
    ComboBoxEv[r] = speedBox("ComboBoxEv", kEvX, true);

    const auto checkBox = [this, r, fy](const char* stem, int x) {
        auto* box = new QCheckBox(this);
        box->setObjectName(rowName(stem, r));
        box->setGeometry(sx(x), fy + 2, 18, 18);
        onEnter(box, [this, box] { SetGruppe(box); });
        return box;
    };
    CBBlink[r] = checkBox("CBBlink", 810);
    CBAnf[r] = checkBox("CBAnf", 842);
    CBDunkelFangsignal[r] = checkBox("CBDunkelFangsignal", 880);

    ComboBoxODu[r] = new QComboBox(this);
    ComboBoxODu[r]->setObjectName(rowName("ComboBoxODu", r));
    ComboBoxODu[r]->setGeometry(sx(922), fy, 126, 22);
    for (const char* text : GroupKinds::kFarbfolgeTexte)
        ComboBoxODu[r]->addItem(QString::fromUtf8(text));
    connect(ComboBoxODu[r], &QComboBox::activated, this, [this, r] { ComboBoxODu1Change(r); });
    for (QComboBox* box : {ComboBoxTyp[r], ComboBoxODu[r]})
        onEnter(box, [this, box] { SetGruppe(box); });
}

// ---- showing ----

void TFormStamm::FormShow()
{
    setWindowTitle(StringTools::substResourceString(7627, QStringLiteral("{1}"), ProfilAktuell));
    OkAb = false;
    MinFrei = false;
    Timer1->stop();
    // TempStamm is the copy being edited. SigGrpStM and TempStamm2 keep the state at opening: the
    // first for comparing times, speeds and lengths on OK, the second for comparing kinds and
    // colour sequences. TempZWI holds the first intergreen matrix, so that OK can tell whether it
    // has changed since.
    std::memcpy(TempZWI, ZWI[0], sizeof TempZWI);
    std::memcpy(SigGrpStM, SigGrpStamm, sizeof SigGrpStM);
    std::memcpy(TempStamm, SigGrpStamm, sizeof TempStamm);
    std::memcpy(TempStamm2, SigGrpStamm, sizeof TempStamm2);
    // One group with a green time and a stored minimum below 5 is enough for the notice, which
    // comes 400 ms later. While the timer runs, entries do not count as errors and setUpDownMin
    // does not raise the limit to 5. Groups above the group count are looked at too.
    for (const STAMM_TYP& s : TempStamm) {
        if (!SignalOhneGruenzeit(s.KFBP) && s.MinGr < 5) {
            Timer1->start(400);
            break;
        }
    }
    {
        // Without the blocker, going back to the first tab would run showTab, which would store
        // the fields' old contents into the fresh working copy.
        const QSignalBlocker still(TabS);
        for (int t = 0; t < 4; ++t)
            TabS->setTabText(t, LoadStr(7601 + t));
        TabS->setCurrentIndex(0);
    }
    Karte = 0;
    EinErr = false;
    m_abgelehnt = nullptr;
    SetData();
    if (MemoBez[0]->isEnabled())
        MemoBez[0]->setFocus();
    SignalgruppentypVeraendert = false;
}

void TFormStamm::FormHide() {}

void TFormStamm::Timer1Timer()
{
    Timer1->stop();
    TMsgBox::ShowMessageBox(7623, 7622, MbOk | MbIconInformation);
}

// ---- filling and storing ----

bool TFormStamm::aktiv(int index) const { return index < AD.phasenzahl; }

void TFormStamm::SetData()
{
    // While this is set, the text handlers ignore the changes made by fillRow. The speed lists are
    // filled after the rows, because they are chosen by the kind each row's combo box then shows.
    m_filling = true;
    for (int r = 0; r < kZeilen; ++r)
        fillRow(r);
    m_filling = false;
    SetItemsRv();
    SetItemsEv();
    // Every field shows a stored value now: no entry is left in error.
    EinErr = false;
    SetFreigaben();
}

void TFormStamm::fillRow(int r)
{
    const int i = indexOf(r);
    const STAMM_TYP& e = TempStamm[i];
    const int k = e.KFBP;
    const bool on = aktiv(i);
    const bool zwiBer = AD.ZwiBer != 0;

    LabelSignal[r]->setText(LoadStr(7600) + QString::number(i + 1));
    SetMemoText(MemoBez[r], GetString10(e.Bezeichnung));
    // A stored kind outside the list shows the nearest entry, and PutData then stores that entry's
    // index.
    ComboBoxTyp[r]->setCurrentIndex(std::clamp(k, 0, GroupKinds::kArten - 1));
    SetMemoText(Memo[FeldRG][r], QString::number(e.RG));
    SetMemoText(Memo[FeldGe][r], QString::number(e.Ge));
    const int length = zweistellig(k) ? 2 : 1;
    for (Feld f : {FeldRG, FeldGe}) {
        UpDown[f][r]->setMax(zweistellig(k) ? 20 : 9);
        UpDown[f][r]->setPosition(f == FeldRG ? e.RG : e.Ge);
        MakeOneLineMemo(Memo[f][r], length);
    }
    TUpDown* minGr = UpDown[FeldMinGr][r];
    // A stored minimum below 5 must lie within the up-down's range, or it could not be shown: with
    // 3 the range starts at 1, with 8 it starts at 5 unless MinFrei has opened it. Kinds without
    // green time get 0 as limit and position just below.
    minGr->setMin(e.MinGr < 5 || MinFrei ? 1 : 5);
    minGr->setPosition(e.MinGr);
    if (SignalOhneGruenzeit(k)) {
        minGr->setMin(0);
        minGr->setPosition(0);
    }
    SetMemoText(Memo[FeldMinGr][r], QString::number(e.MinGr));
    if (zwiBer) {
        ComboBoxRv[r]->setEditText(SpeedText::GetV(e.Rv, e.DimkmhRv != 0));
        SetMemoText(Memo[FeldTue][r], QString::number(e.Tue));
        ComboBoxEv[r]->setEditText(SpeedText::GetV(e.Ev, e.DimkmhEv != 0));
    } else {
        // Blanks and zero are for display only. PutData does not read the passing time while
        // AD.ZwiBer is 0, and it never reads the speeds, so the stored values survive.
        ComboBoxRv[r]->setEditText(QStringLiteral(" "));
        SetMemoText(Memo[FeldTue][r], QStringLiteral("0"));
        ComboBoxEv[r]->setEditText(QStringLiteral(" "));
    }
    SetMemoText(Memo[FeldLang][r], mitLaenge() ? QString::number(int(e.FLang)) : QStringLiteral("0"));
    CBBlink[r]->setChecked(e.StBlinken != 0);
    CBAnf[r]->setChecked(e.Anf != 0);
    // Farbfolge holds two things: 100 is added when the box is ticked, and the remainder is the
    // index in the list. So 105 shows a tick and entry 5; PutData puts the two together again.
    CBDunkelFangsignal[r]->setChecked(e.Farbfolge >= 100);
    ComboBoxODu[r]->setCurrentIndex(std::clamp(int(e.Farbfolge % 100), 0, 12));

    for (QWidget* w : {static_cast<QWidget*>(MemoBez[r]), static_cast<QWidget*>(ComboBoxTyp[r]),
                       static_cast<QWidget*>(CBBlink[r]), static_cast<QWidget*>(CBAnf[r]),
                       static_cast<QWidget*>(CBDunkelFangsignal[r]), static_cast<QWidget*>(ComboBoxODu[r])})
        w->setEnabled(on);
    // These comparisons depend on the numeric order of the kinds. A new kind must be placed with
    // regard to them, as its position decides which times can be edited.
    const bool rgGe = on && k < KFBPTaktil;
    const bool minGrOffen = on && k < KFBPQuittung;
    const bool lang = on && k != VorstammFussgaenger && mitLaenge();
    Memo[FeldRG][r]->setEnabled(rgGe);
    Memo[FeldGe][r]->setEnabled(rgGe);
    Memo[FeldMinGr][r]->setEnabled(minGrOffen);
    ComboBoxRv[r]->setEnabled(on && zwiBer);
    ComboBoxEv[r]->setEnabled(on && zwiBer);
    Memo[FeldTue][r]->setEnabled(on && zwiBer && k != VorstammFussgaenger && k != KFBPWechselblinker);
    Memo[FeldLang][r]->setEnabled(lang);
    // Remembers which up-downs the group and its kind permit. SetFreigaben combines this with the
    // error state, so clearing an error cannot open an up-down that the kind keeps closed.
    m_upDownOffen[FeldRG][r] = rgGe;
    m_upDownOffen[FeldGe][r] = rgGe;
    m_upDownOffen[FeldMinGr][r] = minGrOffen;
    m_upDownOffen[FeldTue][r] = on && zwiBer && k != KFBPWechselblinker;
    m_upDownOffen[FeldLang][r] = lang;
    for (int f = 0; f < kFelder; ++f)
        UpDown[f][r]->setEnabled(m_upDownOffen[f][r]);
}

int TFormStamm::feldWert(Feld feld, int row, int32_t stored) const
{
    // A negative result marks an entry that is no number within the limits. The stored value is
    // then kept, so PutData can run over a faulty field without damaging the record.
    const int value = NurZiffernOM(MemoText(Memo[feld][row]), feldMin(feld, row), feldMax(feld, row));
    return value < 0 ? stored : value;
}

void TFormStamm::PutData()
{
    // Goes over every row of the current tab, including those of inactive groups. The speeds are
    // left out on purpose: they reach the record through speedStore, after a check.
    for (int r = 0; r < kZeilen; ++r) {
        STAMM_TYP& e = TempStamm[indexOf(r)];
        PutString10(MemoText(MemoBez[r]).left(10), e.Bezeichnung);
        e.KFBP = ComboBoxTyp[r]->currentIndex();
        e.RG = feldWert(FeldRG, r, e.RG);
        e.Ge = feldWert(FeldGe, r, e.Ge);
        e.MinGr = feldWert(FeldMinGr, r, e.MinGr);
        e.StBlinken = CBBlink[r]->isChecked() ? 1 : 0;
        e.Anf = CBAnf[r]->isChecked() ? 1 : 0;
        e.Farbfolge = ComboBoxODu[r]->currentIndex() + (CBDunkelFangsignal[r]->isChecked() ? 100 : 0);
        if (AD.ZwiBer != 0)
            e.Tue = feldWert(FeldTue, r, e.Tue);
        // The field shows whole metres: a stored fraction stays unless another length was entered.
        if (mitLaenge()) {
            // A stored 12.5 shows as 12; reading 12 back equals the cut-off value and leaves 12.5
            // alone, while an entry of 13 stores 13.
            const int32_t lang = feldWert(FeldLang, r, int32_t(e.FLang));
            if (lang != int32_t(e.FLang))
                e.FLang = float(lang);
        }
    }
}

int TFormStamm::rowOf(QObject* control) const
{
    for (int r = 0; r < kZeilen; ++r) {
        if (control == MemoBez[r] || control == ComboBoxTyp[r] || control == ComboBoxRv[r] || control == ComboBoxEv[r]
            || control == CBBlink[r] || control == CBAnf[r] || control == CBDunkelFangsignal[r]
            || control == ComboBoxODu[r])
            return r;
        for (int f = 0; f < kFelder; ++f) {
            if (control == Memo[f][r] || control == UpDown[f][r])
                return r;
        }
    }
    return -1;
}

void TFormStamm::SetGruppe(QObject* control)
{
    // Nothing is stored while an entry is in error; the rows are read at the next entering without
    // one.
    if (!EinErr)
        PutData();
    const int r = rowOf(control);
    if (r < 0)
        return;
    // Gruppe counts from 1, the records from 0. TypAlt keeps the kind shown before a choice is
    // made, so that ComboBoxTyp1Change can go back to it.
    Gruppe = indexOf(r) + 1;
    TypAlt = ComboBoxTyp[r]->currentIndex();
}

// ---- checks ----

int TFormStamm::feldMin(Feld feld, int row) const
{
    // The lower limit of the minimum green time lives in the up-down, so changing that limit also
    // changes which typed values are accepted. The other fields start at 0.
    return feld == FeldMinGr ? UpDown[FeldMinGr][row]->min() : 0;
}

int TFormStamm::feldMax(Feld feld, int row) const
{
    switch (feld) {
    case FeldRG:
    case FeldGe: return UpDown[feld][row]->max();
    case FeldMinGr: return 99;
    case FeldTue: return 9;
    case FeldLang: return kLangGueltigBis;
    case kFelder: break;
    }
    return 0;
}

void TFormStamm::setUpDownMin(int row)
{
    // Kinds without green time may go down to 0. For the rest the limit rises to 5, except when
    // MinFrei has opened it or the notice about short stored times is still pending; then it stays
    // as fillRow set it.
    TUpDown* minGr = UpDown[FeldMinGr][row];
    if (SignalOhneGruenzeit(ComboBoxTyp[row]->currentIndex()))
        minGr->setMin(0);
    else if (!MinFrei && !Timer1->isActive())
        minGr->setMin(5);
}

void TFormStamm::MemoRG1Change(Feld feld, int row)
{
    // The limit must be brought up to date first, because the check in the next step reads it
    // through feldMin.
    if (feld == FeldMinGr)
        setUpDownMin(row);
    // Checked at every keystroke, so an entry may be in error for a moment: with a lower limit of
    // 5, typing 12 is refused after the 1 and accepted after the 2.
    EinErr = NurZiffernOM(MemoText(Memo[feld][row]), feldMin(feld, row), feldMax(feld, row)) < 0;
    // Noted for valid entries too; FormCloseQuery uses it only while EinErr is set, when it names
    // the field checked last.
    m_fehlerFeld = Memo[feld][row];
    SetFreigaben();
}

void TFormStamm::SetFreigaben()
{
    // As long as the notice about short minimum times is pending, errors are dropped, so the
    // window does not lock before the user has been told.
    if (Timer1->isActive())
        EinErr = false;
    if (!InitWar)
        return;
    // During an error only the up-down of the field with the focus stays usable, since it can
    // correct the value; the others and the three buttons are locked until the entry is valid.
    for (int r = 0; r < kZeilen; ++r) {
        for (int f = 0; f < kFelder; ++f)
            UpDown[f][r]->setEnabled(m_upDownOffen[f][r] && (Memo[f][r]->hasFocus() || !EinErr));
    }
    for (QPushButton* b : {ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!EinErr);
}

void TFormStamm::UpDownChanging(Feld feld, int row)
{
    // Using the up-down counts as correcting the field, so the error and its locks are lifted. For
    // the minimum green time the lower limit is then set by kind, here without regard to the
    // pending notice.
    EinErr = false;
    SetFreigaben();
    if (feld != FeldMinGr)
        return;
    if (SignalOhneGruenzeit(ComboBoxTyp[row]->currentIndex()))
        UpDown[FeldMinGr][row]->setMin(0);
    else if (!MinFrei)
        UpDown[FeldMinGr][row]->setMin(5);
}

void TFormStamm::MemoExit(Feld feld, int row, QWidget* newFocus)
{
    // Hiding the window, going to the field's own up-down or a focus that is already back does not
    // count as leaving. Otherwise an invalid entry gets its message and the focus returns to the
    // field.
    if (!isVisible() || newFocus == UpDown[feld][row] || Memo[feld][row]->hasFocus())
        return;
    if (NurZiffern(MemoText(Memo[feld][row]), feldMin(feld, row), feldMax(feld, row)) < 0)
        Memo[feld][row]->setFocus();
}

void TFormStamm::SetGrMinLim0()
{
    // Runs through the hook installed in the constructor. The flag stays set until the next
    // FormShow, so rows filled later, on other tabs too, also start at 1. For the rows now shown
    // the limit is opened here directly, and the fields of active groups are enabled even where
    // their kind had closed them.
    MinFrei = true;
    for (int r = 0; r < kZeilen; ++r) {
        UpDown[FeldMinGr][r]->setMin(SignalOhneGruenzeit(ComboBoxTyp[r]->currentIndex()) ? 0 : 1);
        if (!aktiv(indexOf(r)))
            continue;
        Memo[FeldMinGr][r]->setEnabled(true);
        m_upDownOffen[FeldMinGr][r] = true;
        UpDown[FeldMinGr][r]->setEnabled(true);
    }
}

// ---- kinds and colour sequences ----

bool TFormStamm::CheckFarbe(int g)
{
    // A group counts as used when one of its two green, amber or amber-blinking intervals in a
    // program has different start and end times. From 10 to 25 is an interval, from 0 to 0 is
    // none.
    const auto zeit = [](const int32_t (&von)[32], const int32_t (&bis)[32], int g) { return von[g] != bis[g]; };
    for (const PD_TYP& P : PD) {
        if (zeit(P.gruenvon1, P.gruenbis1, g) || zeit(P.gruenvon2, P.gruenbis2, g)
            || zeit(P.gelbdauerv1, P.gelbdauerb1, g) || zeit(P.gelbdauerv2, P.gelbdauerb2, g)
            || zeit(P.gelbblinkv1, P.gelbblinkb1, g) || zeit(P.gelbblinkv2, P.gelbblinkb2, g))
            return true;
    }
    return false;
}

void TFormStamm::ComboBoxTyp1Change(int row)
{
    const int g = indexOf(row);
    if (Gruppe != g + 1) {
        // Chosen without entering the row first: the row's stored kind is the old one.
        Gruppe = g + 1;
        TypAlt = TempStamm[g].KFBP;
    }
    const int kind = ComboBoxTyp[row]->currentIndex();
    // A group already used in a signal program keeps its kind: the user is told and the box goes
    // back to the old entry. Choosing the same kind again is let through, and then ArtVorgaben
    // applies the kind's defaults to the record once more.
    if (CheckFarbe(g) && kind != TypAlt) {
        TMsgBox::ShowMessageBox(7624, 7625, MbOk | MbIconWarning);
        ComboBoxTyp[row]->setCurrentIndex(TypAlt);
    } else {
        SignalgruppentypVeraendert = true;
        GroupKinds::ArtVorgaben(TempStamm[g], kind, VORSTAMM);
    }
    // The defaults changed the record, not the fields, so the rows are shown anew; the limits and
    // enabled fields follow the kind as well.
    SetData();
}

void TFormStamm::ComboBoxODu1Change(int row)
{
    // From the third list entry on the user gets a warning, but the choice stands and is stored by
    // the next PutData.
    if (ComboBoxODu[row]->currentIndex() % 100 > 1)
        TMsgBox::ShowMessageBox(7626, 7625, MbOk | MbIconWarning);
}

// ---- speeds ----

int TFormStamm::TIn(const QString& S, float von, float bis, bool Melde)
{
    // Returns 0 for a valid speed and leaves its value and unit flag in TInkmh and TInDimkmh. Code
    // that stores or judges a speed reads these two members, so it must run before TIn is called
    // for another box.
    static constexpr SpeedTexts kTexts{7620, 7617, 7618, 7629, 1004, 7619};
    return TInSpeed(S, von, bis, Melde, kTexts, TInkmh, TInDimkmh);
}

void TFormStamm::SetItemsRv()
{
    for (int r = 0; r < kZeilen; ++r)
        fillSpeedList(ComboBoxRv[r], SpeedText::RvListe(GroupKinds::VorstammEintrag(ComboBoxTyp[r]->currentIndex())));
}

void TFormStamm::SetItemsEv()
{
    for (int r = 0; r < kZeilen; ++r)
        fillSpeedList(ComboBoxEv[r], SpeedText::EvListe(GroupKinds::VorstammEintrag(ComboBoxTyp[r]->currentIndex())));
}

float TFormStamm::speedMin(int row) const { return SignalOhneGruenzeit(ComboBoxTyp[row]->currentIndex()) ? 0 : 1; }

void TFormStamm::speedStore(bool einfahren, int row)
{
    STAMM_TYP& e = TempStamm[indexOf(row)];
    (einfahren ? e.Ev : e.Rv) = TInkmh;
    (einfahren ? e.DimkmhEv : e.DimkmhRv) = TInDimkmh ? 1 : 0;
}

void TFormStamm::SpeedChange(bool einfahren, int row, bool picked)
{
    QComboBox* box = einfahren ? ComboBoxEv[row] : ComboBoxRv[row];
    // The silent check also fills TInkmh and TInDimkmh, which speedStore uses a few steps further
    // on.
    const bool valid = TIn(box->currentText(), speedMin(row), kSpeedMax, false) == 0;
    EinErr = !valid;
    m_fehlerFeld = box;
    // A picked speed is stored straight away, while a typed one waits for SpeedExit or OK, as it
    // may still be incomplete. Gruppe has to be set before the tram check, which works on that
    // group.
    if (valid && picked && box->currentIndex() >= 0) {
        Gruppe = indexOf(row) + 1;
        speedStore(einfahren, row);
        if (!einfahren)
            CheckStrassenbahnTue();
    }
    SetFreigaben();
}

bool TFormStamm::speedCheckAloud(bool einfahren, int row)
{
    QComboBox* box = einfahren ? ComboBoxEv[row] : ComboBoxRv[row];
    if (TIn(box->currentText(), speedMin(row), kSpeedMax, true) == 0)
        return true;
    box->setFocus();
    return false;
}

void TFormStamm::SpeedExit(bool einfahren, int row)
{
    QComboBox* box = einfahren ? ComboBoxEv[row] : ComboBoxRv[row];
    if (!isVisible() || box->hasFocus())
        return;
    speedTake(einfahren, row);
}

bool TFormStamm::speedTake(bool einfahren, int row)
{
    QComboBox* box = einfahren ? ComboBoxEv[row] : ComboBoxRv[row];
    // On success the check has left the speed in TInkmh for speedStore and the tram check below;
    // on failure it has told the user and put the focus back.
    const bool gut = speedCheckAloud(einfahren, row);
    if (!gut) {
        // A refused speed does not lock the window. The box is remembered instead, and
        // ButtonOkClick tests it again, so the wrong text can stay visible without being stored.
        EinErr = false;
        m_abgelehnt = box;
    } else {
        if (m_abgelehnt == box)
            m_abgelehnt = nullptr;
        Gruppe = indexOf(row) + 1;
        speedStore(einfahren, row);
        {
            // The field the user went to is shown anew with the rest: it stays entered.
            const KeepEntrySelection gewaehlt(this);
            // SetData rewrites every box from the records, which would replace a refused text
            // still standing in another box by its stored speed. The text is saved before and put
            // back after, so the user can correct it and OK still finds it.
            const QString abgelehnt = m_abgelehnt ? m_abgelehnt->currentText() : QString();
            SetData();
            if (m_abgelehnt)
                m_abgelehnt->setEditText(abgelehnt);
        }
        if (!einfahren)
            CheckStrassenbahnTue();
    }
    SetFreigaben();
    return gut;
}

void TFormStamm::CheckStrassenbahnTue()
{
    const int g = Gruppe - 1;
    STAMM_TYP& e = TempStamm[g];
    if (e.KFBP != VorstammStrassenbahn)
        return;
    // Expects Gruppe and TInkmh to belong to the clearing speed just accepted. At 40 km/h, for
    // example, 5 fits, and the user is asked only if another passing time is stored.
    const int32_t passend = strassenbahnTue(TInkmh);
    if (e.Tue == passend)
        return;
    if (TMsgBox::ShowMessageBox(7616, 7625, MbYesNo | MbIconWarning) != Ja)
        return;
    e.Tue = passend;
    // The field is updated along with the record, because the next PutData would otherwise read
    // the old time back from it. With eight rows per tab, group 12 has index 11 and stands on tab
    // 1, row 3. m_filling keeps the change from being checked as typing.
    if (g / kZeilen == Karte) {
        m_filling = true;
        SetMemoText(Memo[FeldTue][g % kZeilen], QString::number(passend));
        m_filling = false;
    }
}

// ---- names ----

bool TFormStamm::BezDa(int index) const { return !RecordImage::allBytesAre(TempStamm[index].Bezeichnung, ' '); }

bool TFormStamm::BezDa8()
{
    // Looks at the current tab only and reads the working copy, so PutData has to come first.
    // Inactive groups may stay without a name.
    for (int r = 0; r < kZeilen; ++r) {
        const int i = indexOf(r);
        if (!aktiv(i) || BezDa(i))
            continue;
        TMsgBox::ShowMessageBox(LoadStr(7621) + QString::number(i + 1) + LoadStr(7614), LoadStr(1004),
                                MbOk | MbIconError);
        MemoBez[r]->setFocus();
        return false;
    }
    return true;
}

bool TFormStamm::BezDa32()
{
    for (int i = 0; i < 32; ++i) {
        if (!aktiv(i) || BezDa(i))
            continue;
        const int tab = i / kZeilen;
        if (tab != Karte) {
            // The tab is switched with its signal blocked and TabSChange is called directly.
            // Through showTab the change could be refused by BezDa8 for the tab being left, and
            // the user would not reach the row that lacks its name.
            const QSignalBlocker still(TabS);
            TabS->setCurrentIndex(tab);
            TabSChange();
        }
        TMsgBox::ShowMessageBox(LoadStr(7621) + QString::number(i + 1) + LoadStr(7614), LoadStr(1004),
                                MbOk | MbIconError);
        MemoBez[i % kZeilen]->setFocus();
        return false;
    }
    return true;
}

// ---- tabs ----

void TFormStamm::showTab(int tab)
{
    if (tab == Karte)
        return;
    // The tab bar has already moved when this runs, but Karte still names the old tab, so PutData
    // stores the fields into the groups they show. If leaving is refused, the bar is set back to
    // Karte without another signal.
    if (!TabSChanging()) {
        const QSignalBlocker still(TabS);
        TabS->setCurrentIndex(Karte);
        return;
    }
    TabSChange();
}

bool TFormStamm::feldGueltig(QWidget* feld)
{
    // Checks one control with a message and puts the focus on it if its entry is refused. Controls
    // that are not in a row, and row controls without a typed number or speed, count as valid.
    const int r = rowOf(feld);
    if (r < 0)
        return true;
    if (feld == ComboBoxRv[r] || feld == ComboBoxEv[r])
        return speedCheckAloud(feld == ComboBoxEv[r], r);
    for (int f = 0; f < kFelder; ++f) {
        if (feld != Memo[f][r])
            continue;
        int min = feldMin(Feld(f), r);
        if (Feld(f) == FeldMinGr && SignalOhneGruenzeit(ComboBoxTyp[r]->currentIndex()))
            min = 0;
        if (NurZiffern(MemoText(Memo[f][r]), min, feldMax(Feld(f), r)) >= 0)
            return true;
        Memo[f][r]->setFocus();
        return false;
    }
    return true;
}

bool TFormStamm::focusedFieldValid() { return feldGueltig(focusWidget()); }

bool TFormStamm::TabSChanging()
{
    if (EinErr)
        return false;
    // The names are checked in the records, so the fields must be stored before BezDa8 looks at
    // them.
    PutData();
    return BezDa8() && focusedFieldValid();
}

void TFormStamm::TabSChange()
{
    // Karte has to change first, because SetData shows the groups of the tab it names.
    Karte = TabS->currentIndex();
    // The boxes show other groups now.
    m_abgelehnt = nullptr;
    SetData();
    SelectAllMemos(this);
    if (MemoBez[0]->isEnabled())
        MemoBez[0]->setFocus();
    // Called even though the focus usually does it: when the tab's first group is inactive, its
    // name field takes no focus, and Gruppe would still name a group of the old tab.
    SetGruppe(MemoBez[0]);
}

// ---- clearing ----

void TFormStamm::DefGruppe(int gruppe) { ::DefGruppe(TempStamm[gruppe - 1], VORSTAMM[VorstammKfz]); }

void TFormStamm::ButtonClearClick()
{
    if (!FormClear)
        return;
    FormClear->SetStr1(LoadStr(7605) + QString::number(Gruppe));
    FormClear->SetStr2(LoadStr(7606));
    FormClear->SetStr3(LoadStr(7607));
    FormClear->SetStr4(QString());
    // Answer 10 resets the current group, 11 the groups of the tab and 12 all 32; another answer
    // changes nothing. Only the working copy is touched, so cancelling the window brings the old
    // data back.
    switch (FormClear->ShowModal()) {
    case 10: DefGruppe(Gruppe); break;
    case 11:
        for (int r = 0; r < kZeilen; ++r)
            DefGruppe(indexOf(r) + 1);
        break;
    case 12:
        for (int n = 1; n <= 32; ++n)
            DefGruppe(n);
        break;
    default: return;
    }
    SetData();
}

// ---- keys ----

bool TFormStamm::backslash(QKeyEvent* event)
{
    // The backslash is swallowed in every field, even when there is no key dialog to show, and so
    // never becomes part of a name or number.
    if (event->text() != QStringLiteral("\\"))
        return false;
    if (TFormKey* dialog = keyDialog()) {
        dialog->SetSForm(TFormKey::KeyService | TFormKey::KeyMeldung | TFormKey::KeyErgebnis | TFormKey::KeyGrMinLim0);
        dialog->ShowModal();
    }
    return true;
}

void TFormStamm::nameEnter(int row)
{
    // Goes to the next enabled name further down. After the last one the focus stays, and the
    // filter still swallows the key, so it adds no line break to the name.
    for (int r = row + 1; r < kZeilen; ++r) {
        if (MemoBez[r]->isEnabled()) {
            MemoBez[r]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TFormStamm::eventFilter(QObject* watched, QEvent* event)
{
    // Only the key press arriving at the focused widget is handled; a press passed on to a parent
    // widget is not taken a second time.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (backslash(key))
            return true;
        const int r = rowOf(watched);
        if (r >= 0 && watched == MemoBez[r] && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            nameEnter(r);
            return true;
        }
    }
    return TEditorForm::eventFilter(watched, event);
}

// ---- closing ----

void TFormStamm::FormCloseQuery(bool& CanClose)
{
    if (EinErr) {
        // The window stays open, and the user is told which entry holds it: that field's
        // message, and the focus on it.
        CanClose = false;
        OkAb = false;
        if (m_fehlerFeld)
            feldGueltig(m_fehlerFeld);
        return;
    }
    TEditorForm::FormCloseQuery(CanClose);
}

void TFormStamm::ButtonAbbruchClick()
{
    closeByButton();
    if (IMainWindowServices* services = mainWindowServices())
        services->CheckAnf();
}

void TFormStamm::ButtonOkClick()
{
    namespace EO = EditorOpeners;
    // The group count is clamped to 0 to 32, because it bounds loops over arrays of 32 records.
    const int aktive = std::clamp(int(AD.phasenzahl), 0, 32);
    const bool zwiDa = TestZWIDa(0, 32);
    // OK by a key leaves the speed box it was typed into only now: its speed counts, or
    // its fault is told and nothing is stored. A speed refused before, which the box still
    // shows, is told again, with the focus on its box: nothing of the window is stored
    // while one of its entries is refused.
    for (int r = 0; r < kZeilen; ++r) {
        if (indexOf(r) >= aktive)
            continue;
        for (const bool einfahren : {false, true}) {
            QComboBox* box = einfahren ? ComboBoxEv[r] : ComboBoxRv[r];
            // The silent check finds speeds that were refused earlier and are still shown.
            // speedTake then repeats the message, and for the box that still has the focus it
            // takes over a speed not yet stored.
            const bool abgelehnt = box->isEnabled() && TIn(box->currentText(), speedMin(r), kSpeedMax, false) != 0;
            if ((box->hasFocus() || abgelehnt) && !speedTake(einfahren, r))
                return;
        }
    }
    // The remaining fields are stored now, since both the name check and the comparisons below
    // work on the records.
    PutData();
    if (!BezDa32())
        return;
    // Compares the working copy with the state at opening, for active groups only; a difference in
    // a group above the count triggers neither question nor calculation.
    const auto anders = [this, aktive](auto differs) {
        for (int i = 0; i < aktive; ++i) {
            if (differs(TempStamm[i], SigGrpStM[i]))
                return true;
        }
        return false;
    };
    const bool MinGrAnders = anders([](const STAMM_TYP& a, const STAMM_TYP& b) { return a.MinGr != b.MinGr; });
    bool RvAnders = false, EvAnders = false, TueAnders = false, FLAnders = false;
    // Changed speeds, passing times and lengths matter here only when intergreen times exist and
    // their calculation is switched on. The length also needs vehicle lengths to be in use.
    if (zwiDa && AD.ZwiBer != 0) {
        RvAnders = anders([](const STAMM_TYP& a, const STAMM_TYP& b) { return a.Rv != b.Rv; });
        EvAnders = anders([](const STAMM_TYP& a, const STAMM_TYP& b) { return a.Ev != b.Ev; });
        TueAnders = anders([](const STAMM_TYP& a, const STAMM_TYP& b) { return a.Tue != b.Tue; });
        if (ZB.MitFahrzeuglaenge != 0)
            FLAnders = anders([](const STAMM_TYP& a, const STAMM_TYP& b) { return a.FLang != b.FLang; });
    }
    EO::IIntergreenCalculation* rechnen = EO::windowAs<EO::IIntergreenCalculation>(EO::FBerechnen);
    bool RechneNeu = false;
    bool RechneManuelleNeu = false;
    if (RvAnders || TueAnders || EvAnders || FLAnders) {
        QString text;
        const std::pair<bool, int> zeilen[] = {{RvAnders, 7608}, {TueAnders, 7609}, {EvAnders, 7610}, {FLAnders, 7611}};
        for (const auto& [flag, id] : zeilen) {
            if (flag)
                text += LoadStr(id);
        }
        // Without the calculation nothing is recomputed, and the warning does not promise it.
        if (rechnen)
            text += LoadStr(7612);
        // Cancelling here leaves SigGrpStamm as it was and the window open, so this question has
        // to come before the copy further down.
        if (TMsgBox::ShowMessageBox(text, LoadStr(7625), MbOkCancel | MbIconWarning) != Ok)
            return;
        if (rechnen) {
            // Values entered by hand are recalculated only after a clear yes; the default button
            // is No.
            if (AnyHandZwischenDa() || AnyHandParmsDa())
                RechneManuelleNeu = TMsgBox::ShowMessageBox(7615, 7625, MbYesNo | MbIconWarning | MbDefButton2) == Ja;
            RechneNeu = true;
        }
    }
    bool CBDunkelFangsignalGeaendert = false;
    // Covers all 32 groups, but only the flag in Farbfolge: a change from 3 to 103 counts, one
    // from 3 to 5 does not. The message that follows only informs and holds nothing up.
    for (int i = 0; i < 32; ++i)
        CBDunkelFangsignalGeaendert |= (TempStamm[i].Farbfolge >= 100) != (TempStamm2[i].Farbfolge >= 100);
    if (SignalgruppentypVeraendert || CBDunkelFangsignalGeaendert) {
        const Database* db = hostDatabase();
        if (db && db->SignalgeberausstattungDatenVorhanden())
            TMsgBox::ShowMessageBox(7630, 1001, MbOk | MbIconInformation);
    }
    // From here on the changes are stored. The recalculation is called afterwards, when
    // SigGrpStamm already holds the new values; rechnen cannot be null there, because RechneNeu is
    // set only when the calculation was found.
    std::memcpy(SigGrpStamm, TempStamm, sizeof SigGrpStamm);
    if (RechneNeu)
        rechnen->RZNeuBerechnen(RechneManuelleNeu);
    // Must come after the recalculation, so that a matrix changed by it differs from the copy
    // taken at opening. Either this or a changed minimum green time calls for a new automatic
    // cycle.
    const bool ZwiP1Anders = std::memcmp(ZWI[0], TempZWI, sizeof TempZWI) != 0;
    IMainWindowServices* services = mainWindowServices();
    if (services && services->KannAutoUmlauf() && (MinGrAnders || ZwiP1Anders))
        EO::AutoUmlaufNeuBerechnen(true);
    // The window closes before the later questions and the next editor appear. TempStamm and
    // TempStamm2 are members and keep their contents, so the comparisons that follow still work.
    closeByButton();
    CheckUeberwachungen();
    if (services)
        services->CheckAnf();
    // One active group with Anf set is enough to open the next editor.
    bool RufeZwangsUmlauf = false;
    for (int i = 0; i < aktive; ++i)
        RufeZwangsUmlauf |= TempStamm[i].Anf != 0;
    if (RufeZwangsUmlauf)
        EO::open(EO::FZwang);
}

void TFormStamm::CheckUeberwachungen()
{
    if (Ist_VTR() || AGD.ATyp == 0)
        return;
    bool geaendert = false;
    // Compares all 32 groups with the state at opening. The question comes only when a kind or
    // colour sequence has changed and the monitoring no longer fits the groups.
    for (int i = 0; i < 32; ++i)
        geaendert |= TempStamm[i].KFBP != TempStamm2[i].KFBP || TempStamm[i].Farbfolge != TempStamm2[i].Farbfolge;
    if (!geaendert || GroupKinds::UeberwachungPasst(UEBERWACHUNGEN, TempStamm))
        return;
    // No is the default answer, and UEBERWACHUNGEN then stays as it is; the changed base data are
    // already stored in either case.
    if (TMsgBox::ShowMessageBox(7628, 1005, MbYesNo | MbIconQuestion | MbDefButton2) != Ja)
        return;
    GroupKinds::UeberwachungAnpassen(UEBERWACHUNGEN, TempStamm);
}
