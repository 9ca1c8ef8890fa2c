/*
 * Edits one extended record for changing programs on demand: which detector inputs switch each of
 * eight channels on and off, where a channel leads, the basic position and the seconds that go
 * with them. FormShow loads the record from the database into the working copy pwDErweitertData;
 * LoadData shows that copy in the fields and SaveData takes the fields back into it. The two grids
 * write to the copy directly, the other fields only through SaveData. The choice of basic position
 * decides which fields are enabled, and disabled ones show 0 while the copy keeps their values. Ok
 * checks the entries, then stores the copy; leaving by Abbrechen stores nothing.
 */
#include "functions/PwDErweitert.h"

#include "dialogs/DialogLook.h"
#include "dialogs/FlagGrid.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "functions/FunktionsWidgets.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "common/MessageHook.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

TFormPwDErweitert* FormPwDErweitert = nullptr;

namespace {

// Channel targets 0 to 5 and basic positions 0 to 2 by their texts; the rest are programs.
constexpr int kKanalTexte[] = {6104, 6105, 6106, 6107, 6108, 6109};
// The place of a text in its table is the number kept in the record, so 6107 as a channel target
// is stored as 3. Reordering either table would change what stored records mean.
constexpr int kGrundTexte[] = {6100, 6102, 6103};

// The same text serves as box entry and as the key by which the entry is found again, so box
// entries must be built here and nowhere else.
QString pwdeProgramm(int n) { return StringTools::substResourceString(6101, QStringLiteral("{1}"), QString::number(n)); }

// A whole number as the memos hold it; false for anything else.
bool pwdeGanzeZahl(const QString& text, int& wert)
{
    bool ok = false;
    wert = text.toInt(&ok, 10);
    return ok;
}

// "Programm n" gives 100 + n; a text of any other form 0.
int pwdeProgrammIndex(const QString& text)
{
    // This works only while text 6101 yields exactly two words with the number second: "Programm
    // 3" becomes 103. A text with another count of blanks would make each program read back as 0.
    const QStringList teile = text.split(QLatin1Char(' '));
    int n = 0;
    if (teile.size() != 2 || !pwdeGanzeZahl(teile[1], n))
        return 0;
    return n + 100;
}

// Fixed texts are tried first and give their place in the table; what matches none is read as a
// program. An empty or unknown text ends as 0, the same number as the first fixed text.
int pwdeIndexAusText(const QString& text, const int* texte, int anzahl)
{
    for (int i = 0; i < anzahl; ++i) {
        if (text == LoadStr(texte[i]))
            return i;
    }
    return pwdeProgrammIndex(text);
}

// A text missing from the list selects the first entry. This is what happens to a stored program
// that is no longer released, since only released programs are listed.
void pwdeWaehle(QComboBox* box, const QString& text)
{
    const int i = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

// A channel the record does not hold, and the -1 that comes from the header row, count as not set.
// The input is not checked here, so callers must pass one that lies within the row.
bool pwdeFlagge(const IntBoolVector& v, int kanal, int eingang)
{
    return kanal >= 0 && size_t(kanal) < v.size() && v.at(size_t(kanal))[eingang];
}

QCheckBox* pwdeCheck(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(x, y, 220, 20);
    return c;
}

QComboBox* pwdeCombo(QWidget* parent, const QByteArray& name, const QRect& geometry)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(geometry);
    c->setEditable(false);
    return c;
}

// 25 columns and 9 rows are 24 inputs and 8 channels plus one header each, so cell (col, row)
// belongs to input col - 1 of channel row - 1. The height 9 * 17 + 2 allows 16 pixels and one more
// for each row.
TFlagGrid* pwdeGrid(QWidget* parent, const char* name)
{
    auto* g = new TFlagGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setColCount(25);
    g->setRowCount(9);
    g->setFixedCols(1);
    g->setFixedRows(1);
    g->setDefaultColWidth(23);
    g->setDefaultRowHeight(16);
    g->setGeometry(8, 20, 604, 9 * 17 + 2);
    g->setHeaderText([](int col, int row) -> TFlagGrid::Header {
        if (col == 0 && row == 0)
            return {LoadStr(6110)};
        if (row == 0)
            return {IntToAS(col)};
        return {IntToAS(row), QPoint(21, 1)};
    });
    return g;
}

QByteArray pwdeName(const char* stamm, int i) { return QByteArray(stamm) + QByteArray::number(i); }

} // namespace

// Builds all controls in code and sorts them into two enable groups that LoadData switches. The
// flag and toggle callbacks of the grids read the working copy at the time of the call, so a
// repaint is enough to show a changed record.
TFormPwDErweitert::TFormPwDErweitert() : TEditorForm(EditorOpeners::FPWDE)
{
    using FunktionsWidgets::label;
    setWindowTitle(QStringLiteral("Programmwechsel auf Anforderung erweitert / Dunkelschaltung"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(1012, 604);

    auto* akt = new QGroupBox(QStringLiteral("Funktion aktivieren über Meldereingang"), this);
    akt->setGeometry(4, 4, 620, 180);
    GridFktAktivieren = pwdeGrid(akt, "GridFktAktivieren");
    auto* deakt = new QGroupBox(QStringLiteral("Funktion deaktivieren über Meldereingang"), this);
    deakt->setGeometry(4, 188, 620, 180);
    GridFktDeaktivieren = pwdeGrid(deakt, "GridFktDeaktivieren");

    auto* grund = new QGroupBox(QStringLiteral("Grundstellung"), this);
    grund->setGeometry(630, 4, 378, 80);
    CBGrundstellung = pwdeCombo(grund, "CBGrundstellung", QRect(10, 20, 200, 22));
    label(grund, "LabelMinZeit", QStringLiteral("Mindestzeit"), 10, 52);
    MemoGrundstellungMinZeit = zahlFeld(grund, "GrundstellungMinZeit", 100, 50, false);
    LabelSpring = label(grund, "LabelSpring", QStringLiteral("Sekunde(n)"), 160, 52);

    auto* kanaele = new QGroupBox(QStringLiteral("Kanäle"), this);
    kanaele->setGeometry(630, 88, 378, 276);
    label(kanaele, "LabelVorrang", QStringLiteral("Vorrang"), 10, 20);
    label(kanaele, "LabelWechselnNach", QStringLiteral("Wechseln nach"), 96, 20);
    label(kanaele, "LabelFreigabeKanal", QStringLiteral("Freigabe in\nSekunde"), 246, 14);
    label(kanaele, "LabelKanalAbmelden", QStringLiteral("Abmelden\nnach Sek."), 312, 14);
    // The object names count from 1 while the arrays count from 0; the record uses the same
    // zero-based channel.
    for (int c = 0; c < 8; ++c) {
        const int y = 46 + c * 28;
        CBVorrang[c] = pwdeCheck(kanaele, pwdeName("CBVorrang", c + 1).constData(),
                                 QStringLiteral("Kanal ") + QString::number(c + 1), 10, y + 1);
        CBVorrang[c]->setFixedWidth(80);
        CBKanalWechseln[c] = pwdeCombo(kanaele, pwdeName("CBKanalWechseln", c + 1), QRect(94, y, 144, 22));
        FreigabeKanalInSekunde[c] = zahlFeld(kanaele, pwdeName("FreigabeKanalInSekunde", c + 1), 248, y, true);
        KanalAbmeldenInSekunde[c] = zahlFeld(kanaele, pwdeName("KanalAbmeldenInSekunde", c + 1), 314, y, false);
    }

    auto* progs = new QGroupBox(QStringLiteral("Programme"), this);
    progs->setGeometry(4, 372, 300, 190);
    label(progs, "LabelFreigabeProgramm", QStringLiteral("Freigabe in\nSekunde"), 110, 14);
    label(progs, "LabelAbmeldungProgramm", QStringLiteral("Abmeldung in\nSekunde"), 200, 14);
    // Only the first six programs have seconds of their own here. Their limits are set in LoadData
    // from the cycle of each program.
    for (int p = 0; p < 6; ++p) {
        const int y = 46 + p * 23;
        label(progs, pwdeName("LabelProgramm", p + 1).constData(), pwdeProgramm(p + 1), 10, y + 2);
        FreigabeProgrammInSekunde[p] = zahlFeld(progs, pwdeName("FreigabeProgrammInSekunde", p + 1), 112, y, true);
        AbmeldungProgrammInSekunde[p] = zahlFeld(progs, pwdeName("AbmeldungProgrammInSekunde", p + 1), 202, y, true);
    }

    auto* optionen = new QGroupBox(QStringLiteral("Optionen bei Aktivierung"), this);
    optionen->setGeometry(310, 372, 314, 190);
    CBOptionenMeldevorspeicherung =
        pwdeCheck(optionen, "CBOptionenMeldevorspeicherung", QStringLiteral("Meldervorspeicherung ausführen"), 10, 22);
    CBOptionenVorGrpLoeschen =
        pwdeCheck(optionen, "CBOptionenVorGrpLoeschen", QStringLiteral("Vorgespeicherte Gruppen löschen"), 10, 48);
    CBOptionenAllrotVorrang =
        pwdeCheck(optionen, "CBOptionenAllrotVorrang", QStringLiteral("Allrot / Vorrang auslösen"), 10, 74);
    CBOptionenVorrang = pwdeCheck(optionen, "CBOptionenVorrang", QStringLiteral("Vorrang Kontaktsteuerung"), 10, 100);
    CBOptionenVorzeitigeAbmeldung =
        pwdeCheck(optionen, "CBOptionenVorzeitigeAbmeldung", QStringLiteral("Vorzeitige Abmeldung"), 10, 126);
    CBOptionenZwangsausloesung =
        pwdeCheck(optionen, "CBOptionenZwangsausloesung", QStringLiteral("Zwangsauslösung"), 10, 152);

    auto* vorrang = new QGroupBox(QStringLiteral("Vorrang"), this);
    vorrang->setGeometry(630, 368, 378, 80);
    CBVorrangsperre = pwdeCheck(vorrang, "CBVorrangsperre", QStringLiteral("Vorrangsperre"), 10, 22);
    LabelWeiterMit = label(vorrang, "LabelWeiterMit", QStringLiteral("Weiter mit"), 10, 52);
    CBVorrangWeiterMit = pwdeCombo(vorrang, "CBVorrangWeiterMit", QRect(94, 48, 144, 22));
    // These entries are never rebuilt, so the position in the box is itself the stored number. The
    // other two kinds of box need the detour through the text.
    for (int i = 0; i < kWeiterMitAnzahl; ++i)
        CBVorrangWeiterMit->addItem(GetWeiterMitText(i));

    auto* deaktOpt = new QGroupBox(QStringLiteral("Bei Deaktivierung"), this);
    deaktOpt->setGeometry(630, 452, 378, 110);
    CBDeaktivierenMeldevorspeicherung = pwdeCheck(deaktOpt, "CBDeaktivierenMeldevorspeicherung",
                                                  QStringLiteral("Meldervorspeicherung ausführen"), 10, 22);
    CBDeaktivierenVorgespeicherteGrpLoeschen = pwdeCheck(deaktOpt, "CBDeaktivierenVorgespeicherteGrpLoeschen",
                                                         QStringLiteral("Vorgespeicherte Gruppen löschen"), 10, 48);
    CBDeaktivierenRuecksprung =
        pwdeCheck(deaktOpt, "CBDeaktivierenRuecksprung", QStringLiteral("Rücksprung über Grundstellung"), 10, 74);

    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(772, 572, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(852, 572, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(932, 572, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // The signal activated comes only from a choice by the user. A signal that also fires on
    // changes made by code would call CBGrundstellungChange from within LoadData, which that
    // method calls in turn.
    connect(CBGrundstellung, &QComboBox::activated, this, [this] { CBGrundstellungChange(); });

    TFlagGrid* grids[2] = {GridFktAktivieren, GridFktDeaktivieren};
    for (int g = 0; g < 2; ++g) {
        TFlagGrid* grid = grids[g];
        // A set flag shows only while its grid is in use.
        grid->setFlag([this, grid, g](int col, int row) {
            const IntBoolVector& v = g == 0 ? pwDErweitertData.FunktionAktivieren : pwDErweitertData.FunktionDeaktivieren;
            return grid->isEnabledTo(this) && pwdeFlagge(v, row - 1, col - 1);
        });
        // The grid counts its header row and column, the record does not: a click on column 5, row
        // 2 reaches WechselGrid as channel 1, input 4.
        grid->setToggle([this, g](int col, int row) { WechselGrid(g, row - 1, col - 1); });
    }

    // The memo and its arrows are one entry: both are enabled together.
    for (TFlagGrid* g : grids)
        pEnabledAlles.addEnable(1, g);
    for (int c = 0; c < 8; ++c) {
        pEnabledAlles.addEnable(1, CBKanalWechseln[c]);
        pEnabledAlles.addEnable(1, CBVorrang[c]);
        pEnabledAlles.addEnable(1, KanalAbmeldenInSekunde[c].memo);
        pEnabledAlles.addEnable(1, KanalAbmeldenInSekunde[c].upDown);
        // The release seconds of the channels form a group of their own because they depend on the
        // cycle of a basic program, which is a narrower condition than that of the other fields.
        // CBGrundstellung is in neither group, so the way back from the standard function stays
        // open.
        pEnabledFreigabe.addEnable(1, FreigabeKanalInSekunde[c].memo);
        pEnabledFreigabe.addEnable(1, FreigabeKanalInSekunde[c].upDown);
    }
    for (int p = 0; p < 6; ++p) {
        for (const Zahl& z : {FreigabeProgrammInSekunde[p], AbmeldungProgrammInSekunde[p]}) {
            pEnabledAlles.addEnable(1, z.memo);
            pEnabledAlles.addEnable(1, z.upDown);
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             MemoGrundstellungMinZeit.memo, MemoGrundstellungMinZeit.upDown, LabelSpring, CBVorrangWeiterMit,
             LabelWeiterMit, CBVorrangsperre, CBOptionenMeldevorspeicherung, CBOptionenVorGrpLoeschen,
             CBOptionenAllrotVorrang, CBOptionenVorrang, CBOptionenVorzeitigeAbmeldung, CBOptionenZwangsausloesung,
             CBDeaktivierenMeldevorspeicherung, CBDeaktivierenVorgespeicherteGrpLoeschen, CBDeaktivierenRuecksprung})
        pEnabledAlles.addEnable(1, w);
    routeKeys();
    // The grids edit the working copy.
    eingaben().vergleichen([this] { return datenBytes(pwDErweitertData.werte()); },
                           {GridFktAktivieren, GridFktDeaktivieren});
}

// Makes a memo with its arrows as one entry. With begrenzt set, the text is also held within the
// range of the arrows at each change; without it only the check at Ok looks at the range. The Zahl
// returned holds plain pointers to widgets that belong to the parent.
TFormPwDErweitert::Zahl TFormPwDErweitert::zahlFeld(QWidget* parent, const QByteArray& name, int x, int y,
                                                    bool begrenzt)
{
    Zahl z;
    z.begrenzt = begrenzt;
    z.memo = new QPlainTextEdit(parent);
    z.memo->setObjectName(QLatin1String("Memo" + name));
    z.memo->setGeometry(x, y, 34, 21);
    MakeOneLineMemo(z.memo, 3, true);
    SetMemoText(z.memo, QStringLiteral("10"));
    z.upDown = new TUpDown(parent);
    z.upDown->setObjectName(QLatin1String("UpDown" + name));
    z.upDown->setGeometry(x + 35, y, 16, 21);
    z.upDown->setAssociate(z.memo);
    z.upDown->setMin(0);
    z.upDown->setMax(999);
    z.upDown->setWrap(true);
    // The lambda keeps a copy of z, so both pointers must be set before the connection is made. An
    // earlier connection would hold a null upDown for CBChange to read.
    if (begrenzt)
        connect(z.memo, &QPlainTextEdit::textChanged, this, [this, z] { CBChange(z); });
    onEnter(z.memo, [this] { SelectAllMemos(this); });
    // Leaving an entry that is no number leaves 0 there.
    onExit(z.memo, [z](QWidget*) {
        int wert = 0;
        if (!pwdeGanzeZahl(MemoText(z.memo), wert))
            SetMemoText(z.memo, QStringLiteral("0"));
    });
    return z;
}

// Pulls a limited entry back into the range of its arrows while it is typed. With a maximum of 90,
// an entry of 120 becomes 90, and a text that is no number becomes 0. Should writing the text lead
// here again, the value is already in range and nothing more is written.
void TFormPwDErweitert::CBChange(const Zahl& z)
{
    const QString text = MemoText(z.memo);
    // An empty text is left alone so that the user can delete the old number and type a new one.
    if (text.isEmpty())
        return;
    int wert = 0;
    if (!pwdeGanzeZahl(text, wert)) {
        SetMemoText(z.memo, QStringLiteral("0"));
        return;
    }
    // std::clamp requires that the lower bound not exceed the upper one; the inner max keeps that
    // true whatever maximum was set.
    const int begrenzt = std::clamp(wert, z.upDown->min(), std::max(z.upDown->min(), z.upDown->max()));
    if (begrenzt != wert)
        SetMemoText(z.memo, QString::number(begrenzt));
}

int TFormPwDErweitert::zahl(const Zahl& z)
{
    int wert = 0;
    return pwdeGanzeZahl(MemoText(z.memo), wert) ? wert : 0;
}

// The text gets the value as it is and only the arrows are clamped here; for a limited entry the
// text follows through CBChange. With an false both show 0, and the stored value is not touched.
void TFormPwDErweitert::zeige(const Zahl& z, bool an, int wert)
{
    const int v = an ? wert : 0;
    SetMemoText(z.memo, QString::number(v));
    z.upDown->setPosition(std::clamp(v, z.upDown->min(), std::max(z.upDown->min(), z.upDown->max())));
}

// Numbers from 101 on stand for programs, so 103 gives the text of program 3. A number between the
// two ranges gives a program text that is in no list, and the box then falls back to its first
// entry.
QString TFormPwDErweitert::GetNormierterIndexKanalWechsel(int index)
{
    if (index >= 0 && index < int(std::size(kKanalTexte)))
        return LoadStr(kKanalTexte[index]);
    return pwdeProgramm(index - 100);
}

QString TFormPwDErweitert::GetNormierterIndexGrundstellung(int index)
{
    if (index >= 0 && index < int(std::size(kGrundTexte)))
        return LoadStr(kGrundTexte[index]);
    return pwdeProgramm(index - 100);
}

// Reads the text and not the position, because the position of an entry shifts with the programs
// that are released. A box that has no entries yet gives 0.
int TFormPwDErweitert::GetNormierterIndexKanalWechsel(const QComboBox* box)
{
    return pwdeIndexAusText(box->currentText(), kKanalTexte, int(std::size(kKanalTexte)));
}

int TFormPwDErweitert::GetNormierterIndexGrundstellung(const QComboBox* box)
{
    return pwdeIndexAusText(box->currentText(), kGrundTexte, int(std::size(kGrundTexte)));
}

void TFormPwDErweitert::SetNormierterIndexKanalWechsel(QComboBox* box, int index)
{
    pwdeWaehle(box, GetNormierterIndexKanalWechsel(index));
}

// The list must have been filled before: the number is turned into its text and looked up there.
void TFormPwDErweitert::SetNormierterIndexGrundstellung(QComboBox* box, int index)
{
    pwdeWaehle(box, GetNormierterIndexGrundstellung(index));
}

// Positions 0 and 1 are relative choices; from 2 on the channel number is the position minus one,
// so 2 gives "Kanal 1". Any other index gives an empty text.
QString TFormPwDErweitert::GetWeiterMitText(int index)
{
    if (index == 0)
        return QStringLiteral("letzter Kanal");
    if (index == 1)
        return QStringLiteral("nächster Kanal");
    if (index >= 2 && index < kWeiterMitAnzahl)
        return QStringLiteral("Kanal ") + QString::number(index - 1);
    return QString();
}

// While the form is visible the working copy counts, so a flag set in a grid is seen before Ok.
// Otherwise the copy may be left over from an earlier opening, and the stored record is read
// afresh into a local one.
bool TFormPwDErweitert::DatenVorhanden()
{
    if (isVisible())
        return pwDErweitertData.changed();
    PwDErweitertData gespeichert;
    if (const Database* db = hostDatabase())
        db->LoadData(&gespeichert);
    return gespeichert.changed();
}

// LoadData relies on this order: the standard function comes first and the two positions without a
// program come last, with the released programs between them. An entry added at either end would
// break its tests by position.
void TFormPwDErweitert::UpdateCBGrundstellungItems()
{
    const QSignalBlocker block(CBGrundstellung);
    CBGrundstellung->clear();
    CBGrundstellung->addItem(LoadStr(6100));
    for (int p : freigegebeneProgs)
        CBGrundstellung->addItem(pwdeProgramm(p + 1));
    CBGrundstellung->addItem(LoadStr(6102));
    CBGrundstellung->addItem(LoadStr(6103));
}

void TFormPwDErweitert::UpdateCBKanalWechselnItems()
{
    // The basic position's own program is no target.
    const int grundProgramm = GetNormierterIndexGrundstellung(CBGrundstellung) - 101;
    QStringList liste{LoadStr(6104)};
    for (int p : freigegebeneProgs) {
        if (p != grundProgramm)
            liste << pwdeProgramm(p + 1);
    }
    for (int t = 6105; t <= 6109; ++t)
        liste << LoadStr(t);
    for (QComboBox* box : CBKanalWechseln) {
        // The choice is read before the list is cleared and set again afterwards by its number. If
        // the chosen program has just dropped out of the list, the box ends on its first entry.
        const int ziel = GetNormierterIndexKanalWechsel(box);
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(liste);
        SetNormierterIndexKanalWechsel(box, ziel);
    }
}

// Shows the working copy without changing it. The basic position must be set first, since it
// decides the enabled groups, the target lists and the limits of the release seconds.
void TFormPwDErweitert::LoadData()
{
    PwDErweitertData& d = pwDErweitertData;
    UpdateCBGrundstellungItems();
    SetNormierterIndexGrundstellung(CBGrundstellung, d.GrundstellungCBIndex);
    // The box decides here, not the stored number. A stored program that is no longer released has
    // fallen back to entry 0 and is therefore treated as the standard function.
    const int gewaehlt = CBGrundstellung->currentIndex();
    // The standard function leaves every other setting inactive; dark and flashing have no
    // cycle in which a channel could be released.
    const bool alles = gewaehlt != 0;
    // With programs 1 and 3 released the box holds five entries; positions 1 and 2 are programs
    // and allow release seconds, while 3 and 4 are the two positions without a cycle.
    const bool freigabe = alles && gewaehlt < CBGrundstellung->count() - 2;
    pEnabledAlles.setEnabled(alles);
    pEnabledFreigabe.setEnabled(freigabe);

    zeige(MemoGrundstellungMinZeit, alles, d.GrundstellungMinZeit);
    // The target lists are rebuilt before their values are set, because a target can be selected
    // only if it is in the list.
    UpdateCBKanalWechselnItems();
    for (int c = 0; c < 8; ++c)
        SetNormierterIndexKanalWechsel(CBKanalWechseln[c], alles ? d.KanalWechselnNach[c] : 0);
    for (int c = 0; c < 8; ++c)
        CBVorrang[c]->setChecked(alles && d.VorrangKanal[c]);
    // A stored number outside 0 to 9 shows as the first entry instead of leaving the box without a
    // choice.
    CBVorrangWeiterMit->setCurrentIndex(alles && d.VorrangWeiterMit >= 0 && d.VorrangWeiterMit < 10 ? d.VorrangWeiterMit : 0);
    CBVorrangsperre->setChecked(alles && d.Vorrangsperre);
    CBOptionenMeldevorspeicherung->setChecked(alles && d.AktivierenMeldevorspeicherung);
    CBOptionenVorGrpLoeschen->setChecked(alles && d.AktivierenVorgespeicherteGruppeLoeschen);
    CBOptionenAllrotVorrang->setChecked(alles && d.AktivierenAllrotVorrang);
    CBOptionenVorrang->setChecked(alles && d.AktivierenVorrangKontaktsteuerung);
    CBOptionenVorzeitigeAbmeldung->setChecked(alles && d.VorzeitigeAbmeldung);
    CBOptionenZwangsausloesung->setChecked(alles && d.Zwangsausloesung);

    // An index beyond program 12 names no program and no cycle.
    const int g = d.GrundstellungCBIndex;
    // A basic position of 103 takes the cycle of PD[2]. Without a program the limit is 0, so the
    // release seconds of the channels can hold nothing but 0.
    const int grenze = g > 100 && g <= 112 ? PD[g - 101].umlaufzeit : 0;
    // The maxima come before the texts: a stored second beyond its cycle shows as the cycle.
    for (int c = 0; c < 8; ++c) {
        FreigabeKanalInSekunde[c].upDown->setMax(grenze);
        zeige(FreigabeKanalInSekunde[c], freigabe, d.FreigabeKanalInSekunde[c]);
    }
    for (int p = 0; p < 6; ++p) {
        FreigabeProgrammInSekunde[p].upDown->setMax(PD[p].umlaufzeit);
        zeige(FreigabeProgrammInSekunde[p], alles, d.FreigabeProgrammInSekunde[p]);
    }
    for (int p = 0; p < 6; ++p) {
        AbmeldungProgrammInSekunde[p].upDown->setMax(PD[p].umlaufzeit);
        zeige(AbmeldungProgrammInSekunde[p], alles, d.AbmeldungProgrammInSekunde[p]);
    }
    for (int c = 0; c < 8; ++c)
        zeige(KanalAbmeldenInSekunde[c], alles, d.KanalAbmeldenInSekunde[c]);
    CBDeaktivierenMeldevorspeicherung->setChecked(alles && d.DeaktivierenMeldevorspeicherung);
    CBDeaktivierenVorgespeicherteGrpLoeschen->setChecked(alles && d.DeaktivierenVorgespeicherteGruppeLoeschen);
    CBDeaktivierenRuecksprung->setChecked(alles && d.DeaktivierenRuecksprungUeberGrundstellung);
    // The fields show the working copy now.
    eingaben().seiteGezeigt();
}

void TFormPwDErweitert::SaveData()
{
    // A disabled control keeps what is stored: a basic position without the other settings
    // hides them, and they come back with a program as basic position.
    PwDErweitertData& d = pwDErweitertData;
    // isEnabledTo(this) leaves the state of the form itself out of account. Were the whole form
    // disabled, a plain isEnabled would report each field as disabled and its entry would not be
    // taken over.
    auto an = [this](const QWidget* w) { return w->isEnabledTo(this); };
    for (int c = 0; c < 8; ++c) {
        if (an(CBKanalWechseln[c]))
            d.KanalWechselnNach[c] = GetNormierterIndexKanalWechsel(CBKanalWechseln[c]);
    }
    // Taken without a test, as this box belongs to neither enable group.
    d.GrundstellungCBIndex = GetNormierterIndexGrundstellung(CBGrundstellung);
    if (an(MemoGrundstellungMinZeit.memo))
        d.GrundstellungMinZeit = zahl(MemoGrundstellungMinZeit);
    for (int c = 0; c < 8; ++c) {
        if (an(CBVorrang[c]))
            d.VorrangKanal[c] = CBVorrang[c]->isChecked();
    }
    if (an(CBVorrangWeiterMit))
        d.VorrangWeiterMit = CBVorrangWeiterMit->currentIndex();
    auto flagge = [&an](bool& ziel, const QCheckBox* box) {
        if (an(box))
            ziel = box->isChecked();
    };
    flagge(d.Vorrangsperre, CBVorrangsperre);
    flagge(d.AktivierenMeldevorspeicherung, CBOptionenMeldevorspeicherung);
    flagge(d.AktivierenVorgespeicherteGruppeLoeschen, CBOptionenVorGrpLoeschen);
    flagge(d.AktivierenAllrotVorrang, CBOptionenAllrotVorrang);
    flagge(d.AktivierenVorrangKontaktsteuerung, CBOptionenVorrang);
    flagge(d.VorzeitigeAbmeldung, CBOptionenVorzeitigeAbmeldung);
    flagge(d.Zwangsausloesung, CBOptionenZwangsausloesung);
    // Writes by index into the existing list, which must already hold at least anzahl elements.
    auto liste = [&an](IntVector& ziel, const Zahl* felder, int anzahl) {
        for (int i = 0; i < anzahl; ++i) {
            if (an(felder[i].memo))
                ziel[i] = zahl(felder[i]);
        }
    };
    liste(d.FreigabeKanalInSekunde, FreigabeKanalInSekunde, 8);
    liste(d.FreigabeProgrammInSekunde, FreigabeProgrammInSekunde, 6);
    liste(d.AbmeldungProgrammInSekunde, AbmeldungProgrammInSekunde, 6);
    liste(d.KanalAbmeldenInSekunde, KanalAbmeldenInSekunde, 8);
    flagge(d.DeaktivierenMeldevorspeicherung, CBDeaktivierenMeldevorspeicherung);
    flagge(d.DeaktivierenVorgespeicherteGruppeLoeschen, CBDeaktivierenVorgespeicherteGrpLoeschen);
    flagge(d.DeaktivierenRuecksprungUeberGrundstellung, CBDeaktivierenRuecksprung);
}

void TFormPwDErweitert::WechselGrid(int grid, int kanal, int eingang)
{
    // An input never both activates and ends the same channel.
    IntBoolVector& eigen = grid == 0 ? pwDErweitertData.FunktionAktivieren : pwDErweitertData.FunktionDeaktivieren;
    const IntBoolVector& andere = grid == 0 ? pwDErweitertData.FunktionDeaktivieren : pwDErweitertData.FunktionAktivieren;
    // Set only if neither grid has the flag. A second click on a set flag clears it, and a click
    // on a cell whose counterpart is set in the other grid leaves it unset; the other grid has to
    // be cleared first.
    const bool setzen = !pwdeFlagge(eigen, kanal, eingang) && !pwdeFlagge(andere, kanal, eingang);
    eigen[kanal][eingang] = setzen;
}

// Starts each opening from the stored record, so changes left in the working copy by a cancelled
// edit are gone.
void TFormPwDErweitert::FormShow()
{
    MaxGrp = 24;
    MaxProg = 8;
    const TDisplayScaling scaling(this);
    // Holds zero-based program numbers. It must be filled before LoadData, which builds both kinds
    // of list from it.
    freigegebeneProgs.clear();
    for (int p = 0; p < 12; ++p) {
        if (AD.ProgDa[p])
            freigegebeneProgs.push_back(p);
    }
    // Cleared first so that the form starts from an empty record when there is no database to load
    // from.
    pwDErweitertData.clear();
    if (const Database* db = hostDatabase())
        db->LoadData(&pwDErweitertData);
    for (TFlagGrid* g : {GridFktAktivieren, GridFktDeaktivieren}) {
        g->setColWidth(0, int(50 * scaling.displaySkalierungsFaktor));
        g->setLimits(MaxGrp, MaxProg);
    }
    // Must run before the focus is set: it decides whether the grids are enabled, and the focus
    // goes to the first grid only if it is, otherwise to the basic position.
    LoadData();
    OkAb = false;
    (GridFktAktivieren->isEnabledTo(this) ? static_cast<QWidget*>(GridFktAktivieren) : CBGrundstellung)->setFocus();
    for (TFlagGrid* g : {GridFktAktivieren, GridFktDeaktivieren}) {
        scaling.ScaleGridColWidth(g, 1);
        scaling.ScaleGridRowHeight(g);
        g->viewport()->update();
    }
}

// SaveData runs while the fields still have the enabled state of the previous choice. Going from a
// program to the standard function therefore keeps the entries in the copy before LoadData shows
// them as 0; on the way back the disabled zeros are skipped and LoadData brings the old values
// back.
void TFormPwDErweitert::CBGrundstellungChange()
{
    // Done before saving so that a target equal to the new basic program is dropped from the copy
    // too. If channel 2 leads to program 3 and program 3 becomes the basic position, its enabled
    // box falls to the first entry and SaveData stores 0.
    UpdateCBKanalWechselnItems();
    SaveData();
    LoadData();
    GridFktAktivieren->viewport()->update();
    GridFktDeaktivieren->viewport()->update();
}

// Returns the first entry in error, or null if there is none, in the order basic position,
// channels, programs. The pointer refers to a member of the form and is not to be deleted.
const TFormPwDErweitert::Zahl* TFormPwDErweitert::falscheEingabe() const
{
    std::vector<const Zahl*> felder{&MemoGrundstellungMinZeit};
    for (const Zahl* reihe : {FreigabeKanalInSekunde, KanalAbmeldenInSekunde}) {
        for (int i = 0; i < 8; ++i)
            felder.push_back(&reihe[i]);
    }
    for (const Zahl* reihe : {FreigabeProgrammInSekunde, AbmeldungProgrammInSekunde}) {
        for (int i = 0; i < 6; ++i)
            felder.push_back(&reihe[i]);
    }
    for (const Zahl* z : felder) {
        // A disabled entry cannot be corrected by the user and is not saved, so it must not block
        // Ok.
        if (!z->memo->isEnabledTo(this))
            continue;
        const int max = z->begrenzt ? z->upDown->max() : 999;
        if (NurZiffernOM(MemoText(z->memo), 0, max) < 0)
            return z;
    }
    return nullptr;
}

void TFormPwDErweitert::ButtonOkClick()
{
    // An entry still being typed (the close box asks without leaving it) is checked before
    // anything is stored.
    if (const Zahl* z = falscheEingabe()) {
        // The range must be the same as in falscheEingabe, or the two checks could disagree about
        // the entry. The result is not needed here, since the entry is already known to be in
        // error.
        NurZiffern(MemoText(z->memo), 0, z->begrenzt ? z->upDown->max() : 999);
        z->memo->setFocus();
        return;
    }
    SaveData();
    if (Database* db = hostDatabase())
        db->SaveData(&pwDErweitertData);
    closeByButton();
}

// Skips SaveData, so the stored record stays as it was; the next FormShow replaces the working
// copy.
void TFormPwDErweitert::ButtonAbbruchClick() { closeByButton(); }

void TFormPwDErweitert::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    pwDErweitertData.clear();
    // The fields must show the cleared record before CBGrundstellungChange runs. Its SaveData
    // reads the enabled fields, and without this step it would write the old entries back into the
    // cleared copy. The database itself changes only at Ok.
    LoadData();
    CBGrundstellungChange();
}
