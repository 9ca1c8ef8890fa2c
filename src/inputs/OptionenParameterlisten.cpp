/*
 * Edits and prints which action each of six programs takes per action type, plus a set of on/off
 * flags. The constructor builds combo boxes by type and program, FormShow fills them from the
 * database, and SaveData reads them back into a record. Actions pass through the boxes as display
 * text, so KonvertAktionString and KonvertStringAktion must stay inverse to each other. The
 * buttons only set a flag or refill the controls; storing happens in FormCloseQuery.
 */
#include "inputs/OptionenParameterlisten.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/MainWindowServices.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

TFormOptionenParameterlisten* FormOptionenParameterlisten = nullptr;

#include <algorithm>

namespace {

constexpr int kProgramme = 6;
// The two fixed choices plus the numbered lists: the last value, 25, is shown as list 24.
constexpr int kAktionen = 26;

QLabel* optionenLabel(QWidget* parent, const QString& text, int x, int y, int width = 170)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x, y, width, 16);
    return label;
}

// The x values 75, 255 and 435 stand for columns 0, 1 and 2. LoadData and SaveData dereference
// every slot of m_flags, so each slot needs an entry here.
const struct {
    Betriebsart art;
    const char* name;
    const char* text;
    int x, y;
} kOptionenFlags[] = {
    {bManuellDunkel, "CbManuellDunkel", "Dunkel", 75, 230},
    {bManuellBlinken, "CbManuellBlinken", "Blinken", 75, 248},
    {bManuellAllRot, "CbManuellAllrot", "Allrot", 75, 266},
    {bExternDunkel, "CbExternDunkel", "Dunkel", 255, 230},
    {bExternBlinken, "CbExternBlinken", "Blinken", 255, 248},
    {bExternAllRot, "CbExternAllrot", "Allrot", 255, 266},
    {bNotprogrammUhrbetrieb, "CbNotUhrenbetrieb", "Uhrbetrieb", 435, 230},
    {bNotprogrammBlinken, "CbNotBlinken", "Blinken (Tastatur)", 435, 248},
};

} // namespace

TFormOptionenParameterlisten::TFormOptionenParameterlisten()
    : TEditorForm(EditorOpeners::FParameterlistenOptionen, Announce::Open)
    , KeineAktion(LoadStr(11201))
    , AktiveParameterListe(LoadStr(11202))
    , ParameterListeLadenFormat(LoadStr(11203))
{
    setWindowTitle(QStringLiteral("Parameterlisten Optionen"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    auto* programme = new QGroupBox(
        QStringLiteral("Parameterlisten deaktivieren bei Programmwahl / Andern der Betriebsart"), this);
    programme->setObjectName(QStringLiteral("GroupBox_programme"));
    auto* sondermasken = new QGroupBox(QStringLiteral("Verhalten bei aktiven Sondermasken"), this);
    sondermasken->setObjectName(QStringLiteral("GroupBox_sondermasken"));

    CBSondermasken = new QComboBox(sondermasken);
    CBSondermasken->setObjectName(QStringLiteral("CBSondermasken"));
    CBBetriebsart = new QComboBox(programme);
    CBBetriebsart->setObjectName(QStringLiteral("CBBetriebsart"));
    // Both templates are filled before their first use: the column width below comes from these
    // items, and cloneCombobox copies them. The texts they need were loaded in the initialiser
    // list.
    SetzeAktionItemListe(CBSondermasken);
    SetzeAktionItemListe(CBBetriebsart);

    // The columns keep their design widths unless a choice or a program name needs more;
    // the boxes and the window grow with them.
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    const QFontMetrics fm(font());
    // With narrow texts and factor 1, namen 66 gives x0 78, liste 176 and schritt 180, so box is
    // 78 + 540 + 176 + 8 = 802 and the window 818 wide.
    const int namen = std::max(66, fm.horizontalAdvance(QStringLiteral("Programm %1").arg(kProgramme)) + 2);
    const int x0 = std::max(75, 8 + namen + 4);
    CBSondermasken->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int liste = std::max(176, CBSondermasken->sizeHint().width());
    const int schritt = std::max(int(180 * f), liste + 4);
    const int box = x0 + 3 * schritt + liste + 8;
    setClientSize(box + 16, 555);
    programme->setGeometry(8, 4, box, 290);
    sondermasken->setGeometry(8, 298, box, 222);
    CBSondermasken->setGeometry(x0, 40, liste, 21);
    CBBetriebsart->setGeometry(x0, 54, liste, 21);

    const char* const programmSpalten[] = {"Betriebsart Manuell", "Betriebsart Extern", "Notprogramm"};
    for (int i = 0; i < 3; ++i)
        optionenLabel(programme, QString::fromUtf8(programmSpalten[i]), x0 + schritt * i, 30, liste);
    const char* const sonderSpalten[] = {"Programmwechsel auf Anforderung", "Dehnzeit abbrechen",
                                         "Allrot / Vorrangschaltung", "Dunkelschaltung"};
    for (int i = 0; i < 4; ++i)
        optionenLabel(sondermasken, QString::fromUtf8(sonderSpalten[i]), x0 + schritt * i, 18, liste)
            ->setObjectName(i == 0 ? QStringLiteral("Label10") : QString());
    for (int p = 1; p <= kProgramme; ++p) {
        optionenLabel(programme, QStringLiteral("Programm %1").arg(p), 8, 56 + 30 * (p - 1), namen);
        optionenLabel(sondermasken, QStringLiteral("Programm %1").arg(p), 8, 42 + 30 * (p - 1), namen);
    }

    m_ComboBoxArray.resize(7);
    // Types up to atDunkelschaltung go into the lower box, the later ones into the upper, where
    // spalte starts again at 0 from atManuell.
    for (int t = 0; t <= atNotProgramm; ++t) {
        QComboBox* vorlage = t <= atDunkelschaltung ? CBSondermasken : CBBetriebsart;
        const int spalte = t <= atDunkelschaltung ? t : t - atManuell;
        for (int p = 0; p < kProgramme; ++p) {
            // The emergency program has a single action that depends on no program number, so its
            // column ends after one box.
            if (t == atNotProgramm && p > 0)
                break;
            // The template itself serves as the first cell of its group; the other cells are
            // copies named by type and program, such as CBAktion_0_2.
            QComboBox* cb = spalte == 0 && p == 0
                                ? vorlage
                                : cloneCombobox(vorlage, vorlage->x() + spalte * schritt,
                                                int(vorlage->y() + p * 30 * f),
                                                QStringLiteral("CBAktion_%1_%2").arg(t).arg(p + 1));
            m_ComboBoxArray[size_t(t)].push_back(cb);
        }
    }

    for (const auto& flag : kOptionenFlags) {
        auto* cb = new QCheckBox(QString::fromUtf8(flag.text), programme);
        cb->setObjectName(QLatin1String(flag.name));
        // Dividing first turns the design position into a column: 255 gives 180 / 180 = 1, one
        // schritt to the right of x0.
        cb->setGeometry(x0 + (flag.x - 75) / 180 * schritt, flag.y, 170, 18);
        cb->setChecked(true);
        m_flags[size_t(flag.art)] = cb;
    }

    const int rechts = box + 8;
    btnDelete = editorButton(this, "btnDelete", QStringLiteral("Löschen"), QRect(rechts - 235, 524, 75, 25));
    btnCancel = editorButton(this, "btnCancel", QStringLiteral("Abbrechen"), QRect(rechts - 155, 524, 75, 25));
    btnOK = editorButton(this, "btnOK", QStringLiteral("OK"), QRect(rechts - 75, 524, 75, 25));
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    routeKeys();
}

// Parent, size and items come from the template, which must therefore be filled and placed before
// it is cloned.
QComboBox* TFormOptionenParameterlisten::cloneCombobox(QComboBox* pParent, int x, int y, const QString& name)
{
    auto* cb = new QComboBox(pParent->parentWidget());
    cb->setObjectName(name);
    // Beside its model on the same parent the copy inherits the model's font already; setting
    // it anyway would make the box build its whole list popup at once, for each of the copies.
    if (pParent->testAttribute(Qt::WA_SetFont))
        cb->setFont(pParent->font());
    cb->setGeometry(x, y, pParent->width(), pParent->height());
    for (int i = 0; i < pParent->count(); ++i)
        cb->addItem(pParent->itemText(i));
    return cb;
}

void TFormOptionenParameterlisten::SetzeAktionItemListe(QComboBox* box)
{
    box->clear();
    for (int a = 0; a < kAktionen; ++a)
        box->addItem(KonvertAktionString(Aktion(a)));
}

// The values of the lists lie one above their numbers: value 5 is displayed with number 4.
QString TFormOptionenParameterlisten::KonvertAktionString(Aktion aktion) const
{
    if (aktion == aKeineAktion)
        return KeineAktion;
    if (aktion == aAktiveParameterlistebeenden)
        return AktiveParameterListe;
    return StringTools::substString(ParameterListeLadenFormat, QStringLiteral("%d"), QString::number(int(aktion) - 1));
}

// Turns number 4 back into value 5. The fixed texts are compared first, as a digit in one of them
// would otherwise pass for a list number. The first run of digits is taken, so the format text
// must hold none before its placeholder.
Aktion TFormOptionenParameterlisten::KonvertStringAktion(const QString& text) const
{
    if (text == KeineAktion)
        return aKeineAktion;
    if (text == AktiveParameterListe)
        return aAktiveParameterlistebeenden;
    static const QRegularExpression ziffern(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch match = ziffern.match(text);
    // No offered item lacks a number; anything else is no action.
    if (!match.hasMatch())
        return aKeineAktion;
    return Aktion(match.captured(1).toInt() + 1);
}

void TFormOptionenParameterlisten::SetTextInCombobox(QComboBox* box, Aktion aktion)
{
    // Without a matching item findText yields -1, which clears the selection; SaveData recognises
    // such a box by that.
    box->setCurrentIndex(box->findText(KonvertAktionString(aktion), Qt::MatchExactly));
}

void TFormOptionenParameterlisten::LoadData(OptionenParameterlistenData& d)
{
    m_gezeigt = d;
    for (int p = 1; p <= kProgramme; ++p)
        for (int t = 0; t < atNotProgramm; ++t)
            SetTextInCombobox(box(t, p), d.GetAktion(AktionType(t), p));
    SetTextInCombobox(box(atNotProgramm, 1), d.GetAktion(atNotProgramm, 1));
    for (int b = 0; b < int(m_flags.size()); ++b)
        m_flags[size_t(b)]->setChecked(d.GetBetriebsart(Betriebsart(b)));
}

// Fills d from the controls without touching the database. Disabled boxes of unreleased programs
// are read as well, so their actions are kept.
void TFormOptionenParameterlisten::SaveData(OptionenParameterlistenData& d)
{
    auto nimm = [&](AktionType t, int p) {
        QComboBox* cb = box(t, p);
        // A stored action without an item shows no selection; it keeps its value.
        d.SetAktion(t, p, cb->currentIndex() < 0 ? m_gezeigt.GetAktion(t, p) : KonvertStringAktion(cb->currentText()));
    };
    for (int p = 1; p <= kProgramme; ++p)
        for (int t = 0; t < atNotProgramm; ++t)
            nimm(AktionType(t), p);
    nimm(atNotProgramm, 1);
    for (int b = 0; b < int(m_flags.size()); ++b)
        d.SetBetriebsart(Betriebsart(b), m_flags[size_t(b)]->isChecked());
}

bool TFormOptionenParameterlisten::DatenVorhanden()
{
    OptionenParameterlistenData d;
    // While the window is visible its controls count, even if not yet stored; otherwise the stored
    // record does. Without a database the record stays as constructed.
    if (isVisible())
        SaveData(d);
    else if (Database* db = hostDatabase())
        db->LoadData(&d);
    return d.changed();
}

void TFormOptionenParameterlisten::FormShow()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
    OptionenParameterlistenData d;
    if (Database* db = hostDatabase())
        db->LoadData(&d);
    LoadData(d);
    // Programs count from 1, ProgDa from 0. The box of an unreleased program is locked but still
    // shows its stored action.
    for (int p = 1; p <= kProgramme; ++p)
        for (int t = 0; t < atNotProgramm; ++t)
            box(t, p)->setEnabled(AD.ProgDa[p - 1] != 0);
    box(atNotProgramm, 1)->setEnabled(true);
    // Cleared on each showing, since an earlier OK would make the next close store without asking.
    bOkPressed = false;
    bCancelPressed = false;
}

void TFormOptionenParameterlisten::FormHide()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
}

// Stores nothing itself: FormCloseQuery sees the flag and writes the record.
void TFormOptionenParameterlisten::btnOKClick()
{
    bOkPressed = true;
    closeForm();
}

// The flag keeps FormCloseQuery from asking, and without bOkPressed the edits are dropped.
void TFormOptionenParameterlisten::btnCancelClick()
{
    bCancelPressed = true;
    closeForm();
}

// After a Ja the controls show a default-constructed record, while the database is unchanged until
// a close takes the values over. LoadData also replaces m_gezeigt, so a stored action without an
// item is no longer kept.
void TFormOptionenParameterlisten::btnDeleteClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    OptionenParameterlistenData defaults;
    LoadData(defaults);
}

void TFormOptionenParameterlisten::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    // Options as the window showed them leave nothing to take over.
    if (!bOkPressed && !bCancelPressed && WerteGeaendert()) {
        // Ja continues as if OK had been pressed, Nein leaves both flags unset and closes without
        // storing, and Bleiben vetoes the close.
        switch (FrageUebernehmen(11200)) {
        case Uebernahme::Ja: bOkPressed = true; break;
        case Uebernahme::Nein: break;
        case Uebernahme::Bleiben: CanClose = false; return;
        }
    }
    if (!bOkPressed)
        return;
    OptionenParameterlistenData d;
    SaveData(d);
    if (Database* db = hostDatabase())
        db->SaveData(&d);
}

// Prints the stored record, so edits still open in the window do not appear. With zero copies
// nothing is printed.
void TFormOptionenParameterlisten::Drucken(IPrinter& P, int Kopieen)
{
    OptionenParameterlistenData d;
    if (Database* db = hostDatabase())
        db->LoadData(&d);
    for (int K = 0; K < Kopieen; ++K) {
        int PRand = 0;
        int PStartX = 0;
        int PStartY = 0;
        MaskeDrucken(P, QRect(), LoadStr(11226), PRand, PStartX, PStartY);
        CanvasFont font = P.canvas().font();
        font.size = 10;
        const int B = P.pageWidth();
        const int L = frac(B, 0.071);
        const int R = frac(B, 0.929);
        const int T = frac(P.pageHeight(), 0.076);
        // Height of one text line: the area from 7.6 to 65.1 percent of the page height is split
        // into 31 lines.
        const int Z = (frac(P.pageHeight(), 0.651) - T) / 31;
        // Left edges of the five columns as parts of the width from L to R; text counts columns
        // from 1, so column 3 starts at 0.35.
        const double anteile[] = {0.02, 0.15, 0.35, 0.55, 0.75};
        auto text = [&](int spalte, int zeile, const QString& s, bool fett = false) {
            font.bold = fett;
            P.canvas().setFont(font);
            P.canvas().textOut(L + int((R - L) * anteile[spalte - 1]), T + zeile * Z, s);
        };
        auto aktion = [&](AktionType t, int p) { return KonvertAktionString(d.GetAktion(t, p)); };
        auto programm = [](int p) { return StringTools::substResourceString(11210, QStringLiteral("{1}"), QString::number(p)); };
        text(3, 2, LoadStr(11204), true);
        text(2, 4, LoadStr(11205), true);
        text(3, 4, LoadStr(11206), true);
        text(4, 4, LoadStr(11207), true);
        text(2, 5, LoadStr(11208), true);
        text(3, 5, LoadStr(11209), true);
        for (int p = 1; p <= kProgramme; ++p) {
            text(1, 5 + p, programm(p));
            text(2, 5 + p, aktion(atManuell, p));
            text(3, 5 + p, aktion(atExtern, p));
        }
        text(4, 6, LoadStr(11211));
        text(5, 6, JaNein(d.GetBetriebsart(bNotprogrammUhrbetrieb)));
        text(4, 7, LoadStr(11212));
        text(5, 7, JaNein(d.GetBetriebsart(bNotprogrammBlinken)));
        text(4, 8, LoadStr(11213));
        text(5, 8, aktion(atNotProgramm, 1));
        const struct {
            int zeile, label;
            Betriebsart manuell, extern_;
        } modi[] = {{12, 11214, bManuellDunkel, bExternDunkel},
                    {13, 11215, bManuellBlinken, bExternBlinken},
                    {14, 11216, bManuellAllRot, bExternAllRot}};
        for (const auto& m : modi) {
            text(1, m.zeile, LoadStr(m.label));
            text(2, m.zeile, JaNein(d.GetBetriebsart(m.manuell)));
            text(3, m.zeile, JaNein(d.GetBetriebsart(m.extern_)));
        }
        text(3, 20, LoadStr(11217), true);
        // Headings of two lines: for s = 0 texts 11218 and 11222 stand in column 2, for s = 3
        // texts 11221 and 11225 in column 5.
        for (int s = 0; s < 4; ++s) {
            text(2 + s, 22, LoadStr(11218 + s), true);
            text(2 + s, 23, LoadStr(11222 + s), true);
        }
        for (int p = 1; p <= kProgramme; ++p) {
            text(1, 23 + p, programm(p));
            // The type's value picks the column, so a further type in this range would also need
            // an entry in anteile.
            for (int t = 0; t <= atDunkelschaltung; ++t)
                text(2 + t, 23 + p, aktion(AktionType(t), p));
        }
        SeitenEnde(P, 1, 1, DirDaten);
        if (K < Kopieen - 1)
            P.newPage();
    }
}
