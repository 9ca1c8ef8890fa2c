/*
 * Shows and edits the default values of six kinds of signal group and keeps them as named
 * profiles. SetData fills the fields from VORSTAMM. The number fields go back there through
 * PutData only when a profile is saved, while speeds are written as soon as one is picked or its
 * list is left, so dropping edits means loading the profile again. EingabeAktiv and EinErr hold
 * the state of the form, and a timer derives from them which controls are usable. On closing, the
 * loaded profile is compared with the existing groups and, if the user agrees, copied into them,
 * after which intergreens and cycle times may be recalculated.
 */
#include "files/EEinstellStamm.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "widgets/DisplayScaling.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FProfilName.h"
#include "dialogs/FormTools.h"
#include "common/InputChecks.h"
#include "model/IntergreenQueries.h"
#include "dialogs/SmallDialog.h"
#include "dialogs/SpeedInput.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"
#include "files/ProfileStore.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "platform/SettingsLocation.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <cstring>

TFormEinstellStamm* FormEinstellStamm = nullptr;

namespace {

using namespace MsgBoxAnswer;
// A row number is also the index into VORSTAMM and is compared with the KFBP of a group, so the
// rows cannot be reordered on their own.
constexpr int kRows = 6;
// The auxiliary signals are shown, never edited.
constexpr int kEditableRows = 5;

// The callbacks stay empty until setDienste installs them, so each one is tested before it is
// called.
TEinstellStammDienste& dienste()
{
    static TEinstellStammDienste d;
    return d;
}

const char* const kRowNames[kRows] = {"KFZ, LKW, Bus:", "Fußgänger:", "Straßenbahn:",
                                      "Grünpfeil:",     "Radfahrer:", "Hilfssignal:"};

// Design of a field column: its name stem, x, and the arrows' range and the field's length.
struct FieldColumn {
    const char* memo;
    const char* upDown;
    int x;
    // These are the limits of the arrows at creation. SetData later changes the maximum of the
    // first two columns, and range() decides what may be typed.
    int min;
    int max;
    int length;
};
// The order must match the Spalte values: the headings index this table with them, and makeRow
// casts the loop counter to Spalte.
const FieldColumn kFields[5] = {
    {"MemoRG", "UpDownRG", 112, 0, 9, 1},      {"MemoGe", "UpDownGe", 160, 0, 9, 1},
    {"MemoMinGr", "UpDownMinGr", 208, 5, 99, 2}, {"MemoTue", "UpDownTue", 430, 0, 9, 1},
    {"MemoLang", "UpDownLang", 636, 0, 90, 2},
};
// The two speed columns are combo boxes rather than fields with arrows, so they stand outside
// kFields. The headings also recognise them by these x values.
constexpr int kRvX = 272;
constexpr int kEvX = 478;
constexpr int kListWidth = 150;
constexpr int kFirstRowY = 76;



// Any value but 0 counts as set, so two flags are compared by meaning: 1 and 2 are equal here.
bool kmhOf(uint8_t flag) { return flag != 0; }

} // namespace

// After the swap the parameter holds the previous callbacks. A caller can keep the result and pass
// it in again to restore them.
TEinstellStammDienste TFormEinstellStamm::setDienste(TEinstellStammDienste neu)
{
    std::swap(dienste(), neu);
    return neu;
}

// FormCreate has to come after the headings and rows are made, since it adjusts LabelFreigabe and
// the label of the last row.
TFormEinstellStamm::TFormEinstellStamm(QWidget* parent)
    : TEinstellFenster(EditorOpeners::FEinstellStamm, parent)
{
    setObjectName(QStringLiteral("FormEinstellStamm"));
    setWindowTitle(QStringLiteral("Grundvorgabewerte Signalgruppen"));
    setClientSize(704, 304);

    LabelProfil = new QLabel(QStringLiteral("Profil"), this);
    LabelProfil->setObjectName(QStringLiteral("LabelProfil"));
    LabelProfil->setGeometry(8, 12, 40, 14);
    ComboBoxProfil = new QComboBox(this);
    ComboBoxProfil->setObjectName(QStringLiteral("ComboBoxProfil"));
    ComboBoxProfil->setGeometry(50, 8, 200, 22);
    const auto speedButton = [this](const char* name, const QString& hint, QStyle::StandardPixmap icon, int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setIcon(QApplication::style()->standardIcon(icon));
        b->setAutoRaise(true);
        b->setGeometry(x, 6, 25, 25);
        return b;
    };
    SNeu = speedButton("SNeu", QStringLiteral("Neues Profil"), QStyle::SP_FileIcon, 262);
    SChange = speedButton("SChange", QStringLiteral("Profil bearbeiten"), QStyle::SP_FileDialogDetailedView, 290);
    SSpeichernUnter = speedButton("SSpeichernUnter", QStringLiteral("Profil speichern unter..."),
                                  QStyle::SP_DialogSaveButton, 318);
    SClear = speedButton("SClear", QStringLiteral("Profil löschen"), QStyle::SP_TrashIcon, 346);

    struct Header {
        const char* name;
        const char* top;
        const char* bottom;
        int x;
    };
    const Header headers[] = {
        {"LabelRG", "Rot-", "gelb", kFields[SpalteRG].x},
        {"LabelGe", "", "Gelb", kFields[SpalteGe].x},
        {"LabelMin", "Min", "Freigabe", kFields[SpalteMinGr].x},
        {"LabelRv", "", "Räumgeschwindigkeit", kRvX},
        {"LabelTue", "Überfahr-", "zeit", kFields[SpalteTue].x},
        {"LabelEv", "", "Einfahrgeschwindigkeit", kEvX},
        {"LabelLang", "Fahrzeug", "Länge (m)", kFields[SpalteLang].x},
    };
    for (const Header& h : headers) {
        // An empty upper line gets no label, so such a column has only the name ending in 2.
        if (*h.top) {
            auto* top = new QLabel(QString::fromUtf8(h.top), this);
            top->setObjectName(QLatin1String(h.name) + QStringLiteral("1"));
            top->setGeometry(h.x, 42, top->sizeHint().width(), 14);
        }
        auto* bottom = new QLabel(QString::fromUtf8(h.bottom), this);
        bottom->setObjectName(QLatin1String(h.name) + QStringLiteral("2"));
        // A heading is as wide as its text, so it does not reach over its neighbour's column.
        bottom->setGeometry(h.x, 56, h.x == kRvX || h.x == kEvX ? kListWidth : bottom->sizeHint().width(), 14);
        // The heading is found by its text, so this comparison must follow any change of the word
        // in the table; FormCreate resizes the label through LabelFreigabe. Its object name
        // LabelMin2 is replaced here.
        if (QString::fromUtf8(h.bottom) == u"Freigabe") {
            LabelFreigabe = bottom;
            LabelFreigabe->setObjectName(QStringLiteral("LabelFreigabe"));
        }
    }

    // Row 0 is the design; the other rows are its copies, each one row spacing further down.
    const int spacing = int(32.0f * TDisplayScaling(this).displaySkalierungsFaktor);
    // With a scaling factor of 1 the rows start at 76, 108 and so on down to 236. With 1.25 the
    // spacing is 40 and the last row starts at 276.
    for (int r = 0; r < kRows; ++r)
        makeRow(r, kFirstRowY + spacing * r);

    ButtonOk = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setAutoDefault(false);
    ButtonOk->setGeometry(621, 272, 75, 25);

    TimerEnable = new QTimer(this);
    TimerEnable->setObjectName(QStringLiteral("TimerEnable"));
    // The timer is only set up here. FormShow starts it and FormHide stops it, so the controls are
    // updated ten times a second while the form is shown.
    TimerEnable->setInterval(100);

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(SNeu, &QToolButton::clicked, this, [this] { SNeuClick(); });
    connect(SChange, &QToolButton::clicked, this, [this] { SChangeClick(); });
    connect(SSpeichernUnter, &QToolButton::clicked, this, [this] { SSpeichernUnterClick(); });
    connect(SClear, &QToolButton::clicked, this, [this] { SClearClick(); });
    // activated is emitted for a choice by the user, not for setCurrentIndex. Code that changes
    // the index must therefore set the current profile and refresh the fields itself.
    connect(ComboBoxProfil, &QComboBox::activated, this, [this] { ComboBoxProfilChange(); });
    connect(TimerEnable, &QTimer::timeout, this, [this] { TimerEnableTimer(); });

    FormCreate();
    routeKeys();
}

// Builds one row: label, five number fields with arrows and two speed lists. Object names are the
// stem plus the row number counted from 1, so row 0 has MemoRG1 and UpDownRG1. The handlers
// capture column and row by value, which lets one method serve the whole grid.
void TFormEinstellStamm::makeRow(int r, int y)
{
    Row& row = m_rows[r];
    const QString number = QString::number(r + 1);
    row.label = new QLabel(QString::fromUtf8(kRowNames[r]), this);
    row.label->setObjectName(QStringLiteral("LabelZeile") + number);
    row.label->setGeometry(8, y + 3, 100, 14);
    for (int c = 0; c < 5; ++c) {
        const FieldColumn& f = kFields[c];
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QLatin1String(f.memo) + number);
        memo->setGeometry(f.x, y, 24, 21);
        MakeOneLineMemo(memo, f.length, true);
        auto* upDown = new TUpDown(this);
        upDown->setObjectName(QLatin1String(f.upDown) + number);
        upDown->setGeometry(f.x + 24, y, 16, 21);
        upDown->setAssociate(memo);
        upDown->setMin(f.min);
        upDown->setMax(f.max);
        upDown->setWrap(true);
        row.memo[c] = memo;
        row.upDown[c] = upDown;
        const auto spalte = Spalte(c);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, spalte, r] { MemoRG1Change(spalte, r); });
        connect(upDown, &TUpDown::changing, this, [this] { UpDownRG1Changing(); });
        onEnter(memo, [this] { SelectAllMemos(this); });
        // The widget receiving the focus is passed on so that MemoExit can tell a move to the
        // field's own arrows from really leaving it.
        onExit(memo, [this, spalte, r](QWidget* newFocus) { MemoExit(spalte, r, newFocus); });
    }
    const auto list = [this, &number, y](const char* name, int x) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name) + number);
        box->setEditable(true);
        // Without this, pressing Enter would add the typed text to the list as a new entry.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(40);
        selectSpeedOnEntry(box);
        box->setGeometry(x, y, kListWidth, 21);
        return box;
    };
    row.Rv = list("ComboBoxRv", kRvX);
    row.Ev = list("ComboBoxEv", kEvX);
    // Typing only checks the text, picking an entry also stores it, and leaving the list stores
    // whatever stands in it if it is valid.
    for (bool einfahren : {false, true}) {
        QComboBox* box = einfahren ? row.Ev : row.Rv;
        // A list reacts to what the user types or picks, not to its own filling.
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, einfahren, r] { SpeedChange(einfahren, r, false); });
        connect(box, &QComboBox::activated, this, [this, einfahren, r] { SpeedChange(einfahren, r, true); });
        onExit(box, [this, einfahren, r](QWidget*) { SpeedExit(einfahren, r); });
    }
}

// Adjusts the layout for English only: the heading becomes 19 units narrower and the last row
// label moves 1 left and 2 down, all scaled. With a factor of 1 that label goes from (8, 239) to
// (7, 241).
void TFormEinstellStamm::FormCreate()
{
    if (!StringTools().getIsEnglish())
        return;
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    LabelFreigabe->resize(int(float(LabelFreigabe->width()) - 19.0f * f), LabelFreigabe->height());
    QLabel* last = m_rows[kRows - 1].label;
    last->move(int(float(last->x()) - 1.0f * f), int(float(last->y()) + 2.0f * f));
}

// Gives the lowest and highest value a number field accepts, for the checks while typing and on
// leaving. The first two columns follow the arrows' current maximum, so SetData has to set that
// first: 20 for pedestrians, 9 for the other rows.
std::pair<int, int> TFormEinstellStamm::range(Spalte spalte, int row) const
{
    const TUpDown* upDown = m_rows[row].upDown[spalte];
    switch (spalte) {
    case SpalteRG:
    case SpalteGe:
        return {0, upDown->max()};
    case SpalteMinGr:
        return {upDown->min(), 99};
    case SpalteTue:
        return {0, 9};
    // So 30 can be reached with the arrows, whose maximum is 90, but lies outside the range
    // checked here.
    case SpalteLang:
        // The arrows go further than a vehicle length may.
        return {0, 25};
    }
    return {0, 0};
}

QComboBox* TFormEinstellStamm::speedList(bool einfahren, int row) const
{
    return einfahren ? m_rows[row].Ev : m_rows[row].Rv;
}

void TFormEinstellStamm::LadeProfil() { ProfileStore::LadeProfil(); }

void TFormEinstellStamm::SetDefault() { ProfileStore::SetDefault(VORSTAMM); }

// Shows VORSTAMM in all rows, including the auxiliary signals. It neither loads a profile nor
// changes VORSTAMM, so whoever calls it has to fill VORSTAMM first.
void TFormEinstellStamm::SetData()
{
    for (int r = 0; r < kRows; ++r) {
        Row& row = m_rows[r];
        const VORSTAMM_TYP& v = VORSTAMM[r];
        // The pedestrians' times go up to 20 s.
        const int timeMax = r == VorstammFussgaenger ? 20 : 9;
        for (Spalte s : {SpalteRG, SpalteGe}) {
            // Limit and length come before the texts: a pedestrian time of 12 needs two digits and
            // would fail a check against the maximum of 9 set in makeRow.
            row.upDown[s]->setMax(timeMax);
            MakeOneLineMemo(row.memo[s], r == VorstammFussgaenger ? 2 : 1);
        }
        row.upDown[SpalteMinGr]->setMin(5);
        SetMemoText(row.memo[SpalteRG], QString::number(v.RG));
        SetMemoText(row.memo[SpalteGe], QString::number(v.Ge));
        SetMemoText(row.memo[SpalteMinGr], QString::number(v.MinGr));
        SetMemoText(row.memo[SpalteTue], QString::number(v.Tue));
        // The length is a float but is shown in whole metres: 6.5 appears as 6, and PutData then
        // stores 6.
        SetMemoText(row.memo[SpalteLang], QString::number(int(v.FLang)));
        row.Rv->setEditText(SpeedText::GetV(v.Rv, kmhOf(v.DimkmhRv)));
        row.Ev->setEditText(SpeedText::GetV(v.Ev, kmhOf(v.DimkmhEv)));
        SetItemsRv(r);
        SetItemsEv(r);
    }
}

void TFormEinstellStamm::SetItemsRv(int row) { fillSpeedList(m_rows[row].Rv, SpeedText::RvListe(row)); }

void TFormEinstellStamm::SetItemsEv(int row) { fillSpeedList(m_rows[row].Ev, SpeedText::EvListe(row)); }

// Takes over the number fields only. The speeds and their units are already in VORSTAMM, put there
// by SpeedChange or takeSpeed.
void TFormEinstellStamm::PutData()
{
    for (int r = 0; r < kRows; ++r) {
        const Row& row = m_rows[r];
        VORSTAMM_TYP& v = VORSTAMM[r];
        v.RG = GetInt(MemoText(row.memo[SpalteRG]));
        v.Ge = GetInt(MemoText(row.memo[SpalteGe]));
        v.MinGr = GetInt(MemoText(row.memo[SpalteMinGr]));
        v.Tue = GetInt(MemoText(row.memo[SpalteTue]));
        v.FLang = float(GetInt(MemoText(row.memo[SpalteLang])));
    }
}

void TFormEinstellStamm::SetInput(bool enabled)
{
    // Remembered because TimerEnableTimer sets the arrows again at every tick and would otherwise
    // enable them while the fields are locked.
    m_inputEnabled = enabled;
    for (int r = 0; r < kRows; ++r) {
        const bool on = enabled && r < kEditableRows;
        Row& row = m_rows[r];
        for (int c = 0; c < 5; ++c) {
            row.memo[c]->setEnabled(on);
            row.upDown[c]->setEnabled(on);
        }
        row.Rv->setEnabled(on);
        row.Ev->setEnabled(on);
    }
}

// Returns 0 for a valid speed, which is then found in TInkmh, with its unit flag in TInDimkmh.
// Both members are shared by all lists, so they must be read before the next call.
int TFormEinstellStamm::TIn(const QString& S, float von, float bis, bool Melde)
{
    static constexpr SpeedTexts kTexts{3609, 3606, 3607, 3608, 1004, 1004};
    return TInSpeed(S, von, bis, Melde, kTexts, TInkmh, TInDimkmh);
}

void TFormEinstellStamm::FormShow()
{
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    EingabeAktiv = 0;
    EinErr = false;
    showEntry();
    // Keeps the intergreens as they are on opening. applyProfileToGroups compares against this
    // copy to see whether they have changed.
    std::memcpy(TempZWI, ZWI[0], sizeof TempZWI);

    ComboBoxProfil->clear();
    ComboBoxProfil->addItems(ProfileStore::names());
    // Entry 0 stands for the default values and is no stored profile. The button rules and
    // SClearClick rely on this position.
    ComboBoxProfil->insertItem(0, LoadStr(3600));
    LadeProfil();
    // If the name is not in the list, findText gives -1 and no entry is selected. The timer then
    // keeps the buttons for new, change and delete disabled.
    ComboBoxProfil->setCurrentIndex(ComboBoxProfil->findText(ProfilAktuell));
    SetData();
    SetInput(false);
    ButtonOk->setFocus();
    // Called once directly so that the buttons are right at once and not only after the first 100
    // ms.
    TimerEnableTimer();
    TimerEnable->start();
}

void TFormEinstellStamm::FormHide()
{
    TimerEnable->stop();
    TEinstellFenster::FormHide();
}

void TFormEinstellStamm::ComboBoxProfilChange()
{
    // LadeProfil is given no name, so the chosen profile has to become the current one before it
    // is loaded.
    ProgramSettings::setProfilAktuell(ComboBoxProfil->currentText());
    LadeProfil();
    SetData();
}

void TFormEinstellStamm::SNeuClick()
{
    // EingabeAktiv is 0 while values are only shown, 1 while a new profile is entered and 2 while
    // an existing one is changed.
    EingabeAktiv = 1;
    // The fields must be enabled first, because a disabled widget does not accept the focus.
    SetInput(true);
    m_rows[0].memo[SpalteRG]->setFocus();
}

void TFormEinstellStamm::SChangeClick()
{
    EingabeAktiv = 2;
    SetInput(true);
    m_rows[0].memo[SpalteRG]->setFocus();
}

void TFormEinstellStamm::SSpeichernUnterClick()
{
    // A speed typed into the list that has the focus counts, as if the list had been left:
    // the speed button takes no focus, so the list would not notice.
    for (int r = 0; r < kEditableRows; ++r) {
        for (bool einfahren : {false, true}) {
            if (speedList(einfahren, r)->hasFocus() && !takeSpeed(einfahren, r))
                return;
        }
    }

    // The suggested name has to be chosen before EingabeAktiv is reset: the profile's own name is
    // offered only in state 2, otherwise text 3603.
    QString name = EingabeAktiv == 2 ? ComboBoxProfil->currentText() : LoadStr(3603);
    EingabeAktiv = 0;
    SetInput(false);
    TFormProfilName* dialog = EditorOpeners::heldOrMade(FormProfilName, EditorOpeners::FProfilName);
    if (!dialog)
        return;
    dialog->SetProfilName(name);
    // Only the result 2 goes on to saving; any other ends here with nothing written.
    if (dialog->ShowModal() != 2)
        return;
    name = dialog->GetProfilName();
    if (ComboBoxProfil->findText(name) >= 0) {
        const QString question = StringTools::substResourceString(3604, QStringLiteral("{1}"), name);
        if (TMsgBox::ShowMessageBox(question, LoadStr(1005), MbYesNo | MbIconQuestion | MbDefButton2) != Ja)
            return;
    }
    // The numbers are taken over only once the name is settled, so refusing to overwrite leaves
    // those in VORSTAMM as they were.
    PutData();
    if (!ProfileStore::write(name, VORSTAMM)) {
        TMsgBox::ShowMessageBox(LoadStr(4524), LoadStr(1004), MbIconError);
        return;
    }
    // An overwritten profile is already in the list and must not appear twice.
    if (ComboBoxProfil->findText(name) < 0)
        ComboBoxProfil->addItem(name);
    ComboBoxProfil->setCurrentIndex(ComboBoxProfil->findText(name));
    // Setting the index does not run ComboBoxProfilChange, so the current profile is set here.
    // VORSTAMM already holds the saved values and needs no loading.
    ProgramSettings::setProfilAktuell(name);
}

// Deletes the selected profile after a question that has No preselected, then returns to the
// default values. Entry 0 and an empty selection are left alone, since only an index above 0 gets
// as far as the removal.
void TFormEinstellStamm::SClearClick()
{
    const QString name = ComboBoxProfil->currentText();
    const QString question = StringTools::substResourceString(3605, QStringLiteral("{1}"), name);
    if (TMsgBox::ShowMessageBox(question, LoadStr(1005), MbYesNo | MbIconQuestion | MbDefButton2) != Ja)
        return;
    // A profile already gone leaves the list as it is.
    if (ComboBoxProfil->currentIndex() <= 0 || !ProfileStore::remove(name))
        return;
    ComboBoxProfil->removeItem(ComboBoxProfil->currentIndex());
    ComboBoxProfil->setCurrentIndex(0);
    // This is the same text that FormShow puts in as entry 0, so the default entry is found again
    // at the next opening.
    ProgramSettings::setProfilAktuell(LoadStr(3600));
    SetDefault();
    SetData();
    ComboBoxProfil->setFocus();
    EingabeAktiv = 0;
    SetInput(false);
}

// Checks a number field after every change. EinErr is one flag for the whole form and takes the
// result of the latest check; MemoExit returns the focus to a wrong field, so the flag normally
// describes the field being edited.
void TFormEinstellStamm::MemoRG1Change(Spalte spalte, int row)
{
    if (row >= kEditableRows)
        return;
    const auto [from, to] = range(spalte, row);
    // Typing 12 as minimum green first gives 1, which is below 5, so EinErr is set until the 2
    // follows.
    EinErr = NurZiffernOM(MemoText(m_rows[row].memo[spalte]), from, to) < 0;
}

// Keeps the focus in a field until its value is valid. Once the form is hidden nothing is checked,
// so a focus change during closing does not pull the focus back.
void TFormEinstellStamm::MemoExit(Spalte spalte, int row, QWidget* newFocus)
{
    if (row >= kEditableRows || !isVisible())
        return;
    // Going to the field's own arrows is allowed, since they are a way to correct a wrong value.
    if (newFocus == m_rows[row].upDown[spalte])
        return;
    QPlainTextEdit* memo = m_rows[row].memo[spalte];
    const auto [from, to] = range(spalte, row);
    if (NurZiffern(MemoText(memo), from, to) < 0)
        memo->setFocus();
}

void TFormEinstellStamm::UpDownRG1Changing() { EinErr = false; }

// Checks a speed from 1 to 99 and stores it only if it was picked from the list. Half-typed text
// thus never reaches VORSTAMM, but it does set EinErr, which blocks saving and closing until the
// text is valid.
void TFormEinstellStamm::SpeedChange(bool einfahren, int row, bool selected)
{
    if (row >= kEditableRows)
        return;
    QComboBox* list = speedList(einfahren, row);
    const bool valid = TIn(list->currentText(), 1, 99, false) == 0;
    EinErr = !valid;
    if (!valid || !selected)
        return;
    VORSTAMM_TYP& v = VORSTAMM[row];
    (einfahren ? v.Ev : v.Rv) = TInkmh;
    (einfahren ? v.DimkmhEv : v.DimkmhRv) = TInDimkmh ? 1 : 0;
}

void TFormEinstellStamm::SpeedExit(bool einfahren, int row)
{
    if (row >= kEditableRows || !isVisible())
        return;
    takeSpeed(einfahren, row);
}

// Checks the text of a speed list and stores it with its unit. False means that nothing was stored
// and the focus is back in the list, so a caller about to save must stop.
bool TFormEinstellStamm::takeSpeed(bool einfahren, int row)
{
    QComboBox* list = speedList(einfahren, row);
    if (TIn(list->currentText(), 1, 99, true) != 0) {
        list->setFocus();
        // The focus already marks the wrong list, and with the flag cleared the timer stops
        // blocking the buttons. SSpeichernUnterClick therefore still has to check the list that
        // has the focus.
        EinErr = false;
        return false;
    }
    VORSTAMM_TYP& v = VORSTAMM[row];
    (einfahren ? v.Ev : v.Rv) = TInkmh;
    (einfahren ? v.DimkmhEv : v.DimkmhRv) = TInDimkmh ? 1 : 0;
    // Writes the stored speed back in its usual form. setEditText does not emit textEdited, so
    // this does not start another check.
    list->setEditText(SpeedText::GetV(TInkmh, TInDimkmh));
    return true;
}

// Works out from the selected entry, EingabeAktiv and EinErr which controls are usable. Other
// methods only change these values and leave the buttons to the next tick.
void TFormEinstellStamm::TimerEnableTimer()
{
    const int idx = ComboBoxProfil->currentIndex();
    const bool display = EingabeAktiv == 0 && !EinErr;
    // New profiles start from the default entry, while changing and deleting need a stored one.
    // With entry 0 shown and no error, only SNeu of these three is enabled.
    SNeu->setEnabled(idx == 0 && display);
    SChange->setEnabled(idx > 0 && display);
    SClear->setEnabled(idx > 0 && display);
    SSpeichernUnter->setEnabled(EingabeAktiv != 0 && !EinErr);
    ComboBoxProfil->setEnabled(display);
    // Arrows only step fields that can be edited; a wrong value can be stepped right.
    for (int r = 0; r < kEditableRows; ++r) {
        for (int c = 0; c < 5; ++c)
            m_rows[r].upDown[c]->setEnabled(m_inputEnabled && (!EinErr || m_rows[r].memo[c]->hasFocus()));
    }
    // Closing stays possible during input; FormCloseQuery then asks about the unsaved values.
    ButtonOk->setEnabled(!EinErr);
}

void TFormEinstellStamm::ButtonOkClick()
{
    SettingsLocation::userSavedSettings();
    closeForm();
}

void TFormEinstellStamm::FormCloseQuery(bool& CanClose)
{
    // Read before any group data changes, because it later decides whether there were intergreens
    // to recalculate.
    const bool hadIntergreens = TestZWIDa(0, 32);
    if (EingabeAktiv != 0) {
        if (TMsgBox::ShowMessageBox(LoadStr(3601), LoadStr(1003), MbYesNo | MbIconWarning | MbDefButton2) != Ja) {
            CanClose = false;
            return;
        }
        // The edits are dropped, as the question says: the speed lists wrote theirs already.
        LadeProfil();
        // Abandoned input also leaves the groups untouched.
        return;
    }
    // Cancelling the name dialog resets EingabeAktiv although picked speeds are already in
    // VORSTAMM. Loading again removes them, so the groups are compared with the stored profile.
    LadeProfil();
    applyProfileToGroups(hadIntergreens);
}

// Compares the groups with the defaults of their kind, offers to copy the defaults into them and
// then starts the recalculations that follow from it. The flags record which values differed in at
// least one group and must be gathered before the copying makes both sides equal.
void TFormEinstellStamm::applyProfileToGroups(bool hadIntergreens)
{
    bool rg = false, ge = false, minGr = false, rv = false, ev = false, tue = false, lang = false;
    for (const STAMM_TYP& s : SigGrpStamm) {
        // A kind without defaults (tactile, flasher ...) keeps its data.
        if (s.KFBP < 0 || s.KFBP >= kRows)
            continue;
        const VORSTAMM_TYP& v = VORSTAMM[s.KFBP];
        rg |= s.RG != v.RG;
        ge |= s.Ge != v.Ge;
        minGr |= s.MinGr != v.MinGr;
        // The unit belongs to the speed: the same number with a different unit flag counts as a
        // change.
        rv |= s.Rv != v.Rv || kmhOf(s.DimkmhRv) != kmhOf(v.DimkmhRv);
        ev |= s.Ev != v.Ev || kmhOf(s.DimkmhEv) != kmhOf(v.DimkmhEv);
        tue |= s.Tue != v.Tue;
        lang |= s.FLang != v.FLang;
    }
    if (!(rg || ge || rv || ev || tue || lang))
        return;
    if (TMsgBox::ShowMessageBox(LoadStr(3602), LoadStr(1005), MbYesNo | MbIconQuestion | MbDefButton2) != Ja)
        return;
    // After the one question every group of a kind with defaults receives the full set, including
    // groups where only a single value differed.
    for (STAMM_TYP& s : SigGrpStamm) {
        if (s.KFBP < 0 || s.KFBP >= kRows)
            continue;
        const VORSTAMM_TYP& v = VORSTAMM[s.KFBP];
        s.RG = v.RG;
        s.Ge = v.Ge;
        s.MinGr = v.MinGr;
        s.Rv = v.Rv;
        s.DimkmhRv = v.DimkmhRv;
        s.FLang = v.FLang;
        s.Ev = v.Ev;
        s.DimkmhEv = v.DimkmhEv;
        s.Tue = v.Tue;
    }
    // Without earlier intergreens, or with ZwiBer at 0, the groups keep their new values and none
    // of the following steps run.
    if (!hadIntergreens || AD.ZwiBer == 0)
        return;

    if (rv || tue || ev || lang) {
        QString lines;
        if (rv)
            lines += LoadStr(7608);
        if (tue)
            lines += LoadStr(7609);
        if (ev)
            lines += LoadStr(7610);
        if (lang)
            lines += LoadStr(7611);
        lines += LoadStr(7612);
        // The message names only the kinds of value that changed. Cancelling ends the method here,
        // with the new values already in the groups.
        if (TMsgBox::ShowMessageBox(lines, LoadStr(7625), MbOkCancel | MbIconWarning) != Ok)
            return;
        // Stays false unless one of the two queries finds something and the user answers Yes; No
        // is preselected.
        bool mitHand = false;
        if (AnyHandZwischenDa() || AnyHandParmsDa())
            mitHand = TMsgBox::ShowMessageBox(LoadStr(7615), LoadStr(7625), MbYesNo | MbIconWarning | MbDefButton2) == Ja;
        if (dienste().RZNeuBerechnen)
            dienste().RZNeuBerechnen(mitHand);
        else
            TMsgBox::ShowMessageBox(LoadStr(14950), LoadStr(1001), MbIconInformation);
    }

    // Compares with the copy made in FormShow, after any recalculation above, so a recalculation
    // that gives the same intergreens does not count as a change.
    const bool zwiChanged = std::memcmp(ZWI[0], TempZWI, sizeof TempZWI) != 0;
    if ((minGr || zwiChanged) && dienste().KannAutoUmlauf && dienste().KannAutoUmlauf()) {
        // New minimum greens or intergreens: the cycle times are worked out anew.
        EditorOpeners::AutoUmlaufNeuBerechnen(true);
    }
    // Comes last so that it runs on the recalculated data.
    if (dienste().CheckAnf)
        dienste().CheckAnf();
}
