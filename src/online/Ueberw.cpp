/*
 * Shows four monitoring switches of the connected controller in a table, refreshes them from each
 * polled record and sends changes back. TUeberwFenster holds the layout, the polling and the
 * command handling; TFormUeberw supplies the rows, the record positions and the switching.
 * FormShow starts the request, then Tick prepares commands and NeueDaten evaluates replies. All
 * commands share the single slot Speichern, where 0 means free: whoever finds it taken has to wait
 * or gives up. The functions at the end register the windows for opening, focusing and discarding.
 */
#include "online/Ueberw.h"

#include "online/ChrOut.h"

#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "dialogs/EditorForm.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "model/ControllerTypes.h"
#include "online/TestAusgang.h"
#include "link/OnlineTelegrams.h"
#include "online/UeberwKSL48.h"
#include "text/Texts.h"

#include <QLabel>
#include <QPushButton>

// Bytes 52 to 55 and 56 to 59 of the last record shown, plus shift(), one per column; zeilenZeigen
// fills them.
char UeSchalterPe[4] = {};
char UeSchalterSt[4] = {};
TFormUeberw* FormUeberw = nullptr;

namespace {

namespace EO = EditorOpeners;

constexpr int kSpaltenBreite = 100;
constexpr int kLinks = 150;
constexpr int kKopfHoehe = 112;

} // namespace

TUeberwFenster::TUeberwFenster(const Art& art) : TOnlineWindow(EO::FUeberwachen, DS1Da), m_art(art) {}

// Buttons must already hold one button per column, since the loop below indexes it without a
// check. Four columns and four rows give a width of 150 + 4 * 100 + 8 = 558 and a height of 232 +
// 88 = 320.
void TUeberwFenster::baue(const QStringList& columns, int rows)
{
    m_spalten = int(columns.size());
    const int breite = kLinks + m_spalten * kSpaltenBreite + 8;
    const int unten = kKopfHoehe + 24 + rows * 22 + 8;
    setClientSize(breite, unten + 88);

    struct Kopf {
        const char* legende;
        QLabel** wert;
        const char* name;
        QRect ort;
    };
    const Kopf kopf[] = {
        {"Umlaufzeit:", &Umlaufzeit, "Umlaufzeit", QRect(8, 8, 80, 17)},
        {"Zeitpunkt:", &Zeitpunkt, "Zeitpunkt", QRect(8, 28, 80, 17)},
        {"Datum:", &Datum, "Datum", QRect(8, 48, 80, 17)},
        {"Zeit:", &Zeit, "Zeit", QRect(8, 68, 80, 17)},
        {"Version:", &Version, "Version", QRect(200, 8, 80, 17)},
        {"Programm:", &Prog, "Prog", QRect(200, 28, 80, 17)},
        {"Benutzer:", &Benutzer, "Benutzer", QRect(200, 48, 80, 17)},
        {"Verbindung:", &LabelDreh, "LabelDreh", QRect(200, 68, 80, 17)},
    };
    // The value label starts 84 to the right of its caption and is 24 wider: a caption at x 8 gets
    // its value from 92 to 196, just short of the second block at 200.
    for (const Kopf& k : kopf) {
        onlineLabel(this, QString::fromUtf8(k.legende), k.ort);
        *k.wert = onlineLabel(this, QString(), k.ort.translated(84, 0).adjusted(0, 0, 24, 0), k.name);
        m_kopf.push_back(*k.wert);
    }
    for (int c = 0; c < m_spalten; ++c)
        onlineLabel(this, columns[c], QRect(kLinks + c * kSpaltenBreite, kKopfHoehe, kSpaltenBreite - 4, 17));
    // Cells are stored row by row: with four columns, row 2, column 1 is entry 9 and is named
    // Wert2_1.
    m_zellen.assign(size_t(rows) * m_spalten, nullptr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < m_spalten; ++c) {
            const QString name = QStringLiteral("Wert%1_%2").arg(r).arg(c);
            QLabel* l = onlineLabel(this, QString(), QRect(kLinks + c * kSpaltenBreite, kKopfHoehe + 24 + r * 22, 60, 17));
            l->setObjectName(name);
            m_zellen[size_t(r) * m_spalten + size_t(c)] = l;
        }
    }
    for (int c = 0; c < m_spalten; ++c) {
        QPushButton* b = Buttons[size_t(c)];
        // The button was made without a parent; from here on the window owns and deletes it.
        b->setParent(this);
        b->setGeometry(kLinks + c * kSpaltenBreite, unten, kSpaltenBreite - 6, 25);
        connect(b, &QPushButton::clicked, this, [this, c] {
            // A click is dropped while a command still waits, because switching could overwrite it
            // in Speichern.
            if (Speichern != 0)
                return;
            umschalten(c);
        });
    }
    ButtonPerm = editorButton(this, "ButtonPerm", QStringLiteral("Permanent speichern"), QRect(8, unten + 48, 150, 28));
    ButtonStSpeicher = editorButton(this, "ButtonStSpeicher", QStringLiteral("Störungsspeicher löschen"),
                                    QRect(166, unten + 48, 170, 28));
    ButtonEnde = editorButton(this, "ButtonEnde", QStringLiteral("Ende"), QRect(breite - 98, unten + 48, 90, 28));
    connect(ButtonPerm, &QPushButton::clicked, this, [this] { ButtonPermClick(); });
    connect(ButtonStSpeicher, &QPushButton::clicked, this, [this] { ButtonStSpeicherClick(); });
    connect(ButtonEnde, &QPushButton::clicked, this, [this] { ButtonEndeClick(); });
    routeKeys();
}

// Uses the same y formula as the cells in baue, so both must change together. Only the first label
// is returned; the second can be found by its object name.
QLabel* TUeberwFenster::zeilenKopf(int row, const QString& first, const QString& second, const char* firstName,
                                    const char* secondName)
{
    const int y = kKopfHoehe + 24 + row * 22;
    QLabel* a = onlineLabel(this, first, QRect(8, y, 70, 17), firstName);
    onlineLabel(this, second, QRect(80, y, 66, 17), secondName);
    return a;
}

void TUeberwFenster::FormShow()
{
    // The window is reused, so the title starts again from its base text; otherwise NeueDaten
    // would append the program name once more at each showing.
    ZeigeCaption = false;
    Titel = LoadStr(m_art.titel);
    setWindowTitle(Titel);
    zeigeZeilen();
    for (QLabel* l : m_zellen)
        l->clear();
    for (QLabel* l : m_kopf)
        l->clear();
    Zyklen = 0;
    Speichern = 0;
    m_permWartet = false;
    m_loeschen = Loeschen::Nein;
    if (!Buttons.empty())
        Buttons.front()->setFocus();
    vorgabenLeeren();
    // If another request is running or this one is refused, the window stays open with empty
    // fields and polling is not started here.
    if (S_Sch != 0 || !anfrage(anfrageCode()))
        return;
    // Drops a record left from an earlier request, so that it is not taken for the first reply.
    DS1Da = false;
    timerStart();
}

void TUeberwFenster::Tick()
{
    m_getragenJetzt = false;
    // The key dialog's result is taken once and kept in m_permWartet, since Speichern may be
    // occupied at this moment.
    if (FormKey && FormKey->GetErgebnis()) {
        m_permWartet = true;
        FormKey->ResetOk();
        if (m_art.schliesseKey && FormKey->isVisible())
            FormKey->close();
    }
    // The poll sender clears the command it carried; nothing else clears it.
    if (m_loeschen == Loeschen::Gesetzt && Speichern != m_art.loeschen) {
        m_loeschen = Loeschen::Getragen;
        m_getragenJetzt = true;
    }
    if (Speichern != 0)
        return;
    // One command per free slot: permanent saving goes first, and a waiting deletion follows in a
    // later tick, once Speichern is 0 again.
    if (m_permWartet) {
        Speichern = m_art.permanent;
        m_permWartet = false;
    } else if (m_loeschen == Loeschen::Wartet) {
        Speichern = m_art.loeschen;
        m_loeschen = Loeschen::Gesetzt;
    }
}

void TUeberwFenster::NeueDaten()
{
    if (typFalsch()) {
        // Stopped before the message, so that no further tick comes in while the message is up.
        timerStop();
        MeldeFalscherTyp();
        hide();
        return;
    }
    LabelDreh->setText(QString(QLatin1Char(Drehen())));
    // The first record fills only the header, the second also supplies the presets, and from the
    // third on the rows are shown. The counter stays at 3.
    if (Zyklen < 3) {
        ++Zyklen;
        if (Zyklen == 2)
            vorgabenUebernehmen();
    }
    if (Zyklen >= 3)
        zeilenZeigen();
    const int s = shift();
    Umlaufzeit->setText(ChrOut(13, 3, s));
    Zeitpunkt->setText(ChrOut(16, 3, s));
    Datum->setText(ChrOut(19, 8, s));
    Zeit->setText(ChrOut(28, 8, s));
    Version->setText(ChrOut(36, 4, s));
    // Must come before the title is built: TFormUeberw::programmTitel reads the text of this
    // label.
    Prog->setText(programmName());
    if (!ZeigeCaption) {
        Titel = Titel + QStringLiteral(" (") + ComSteu + QStringLiteral(") - ") + programmTitel();
        setWindowTitle(Titel);
        ZeigeCaption = true;
    }
    // Padded to three digits: 7 is shown as 007.
    Benutzer->setText(QString::asprintf("%03d", int(EP_ERG[60])));
    // The message tells what happened, so it waits for the answer to the poll that carried
    // the command; a reply taken in the same tick may still answer the poll before it.
    if (m_loeschen == Loeschen::Getragen && !m_getragenJetzt) {
        // Reset before the box opens, so that a reply handled while it is open does not raise the
        // same message again.
        m_loeschen = Loeschen::Nein;
        TMsgBox::ShowMessageBox(m_art.geloescht, 1005, MbOk);
    }
}

void TUeberwFenster::ButtonEndeClick() { hide(); }

void TUeberwFenster::ButtonPermClick()
{
    TFormKey* dialog = keyDialog();
    if (!dialog)
        return;
    // The result is not read here; the next Tick that finds it in FormKey schedules the saving.
    dialog->SetSForm(TFormKey::KeyService | TFormKey::KeyMeldung | TFormKey::KeyErgebnis);
    dialog->ShowModal();
}

void TUeberwFenster::ButtonStSpeicherClick()
{
    // A deletion not yet carried by a poll absorbs further clicks. Once it is Getragen, a new
    // click starts another one.
    if (m_loeschen == Loeschen::Wartet || m_loeschen == Loeschen::Gesetzt)
        return;
    if (Speichern == 0) {
        Speichern = m_art.loeschen;
        m_loeschen = Loeschen::Gesetzt;
    } else {
        m_loeschen = Loeschen::Wartet;
    }
}

void TUeberwFenster::HideAlways()
{
    // A saving or deletion still waiting, and its message, must not carry over to the next
    // showing.
    m_permWartet = false;
    m_loeschen = Loeschen::Nein;
}

void TUeberwFenster::HideLink() { anfrageEnde(); }

void TUeberwFenster::FormKeyDown(int& key) { HelpGrund(key); }

// ---- TFormUeberw ----

namespace {

// 5 and 6 are the command numbers for permanent saving and for deletion; umschalten uses 1 to 4.
const TUeberwFenster::Art kUeberwArt = {14100, 5, 6, 14105, false};

QPushButton* umschaltKnopf(const char* name)
{
    auto* b = new QPushButton(QStringLiteral("Umschalten"));
    b->setObjectName(QLatin1String(name));
    // FormShow puts the focus on the first of these buttons; without auto-default, Qt does not let
    // Enter press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFormUeberw::TFormUeberw() : TUeberwFenster(kUeberwArt)
{
    setObjectName(QStringLiteral("FormUeberw"));
    // Has to precede baue, which places and connects these buttons.
    Buttons = {umschaltKnopf("ButtonRot"), umschaltKnopf("ButtonGruen"), umschaltKnopf("ButtonZwZeit"),
               umschaltKnopf("ButtonStatus")};
    baue({QStringLiteral("Rot Überw.:"), QStringLiteral("Grün Überw.:"), QStringLiteral("Zw.Zeit Überw.:"),
          QStringLiteral("Status Überw.:")},
         4);
    zeilenKopf(0, QStringLiteral("Status"), QStringLiteral("Steuer."));
    zeilenKopf(1, QStringLiteral("Perm."), QStringLiteral("aus"));
    LabelVorgabe = zeilenKopf(2, QStringLiteral("Vorgabe"), QStringLiteral("Steuer."), "LabelVorgabe", "LabelSteuer");
    // zeilenKopf returned only the first label, so the second is looked up by the name given
    // above.
    LabelSteuer = findChild<QLabel*>(QStringLiteral("LabelSteuer"));
    zeilenKopf(3, QStringLiteral("Vorgabe"), QStringLiteral("PC"));
}

TFormUeberw::~TFormUeberw()
{
    // A discarded window is destroyed later, when the pointer may already hold its successor; that
    // one must not be cleared.
    if (FormUeberw == this)
        FormUeberw = nullptr;
}

// UstNum selects both the request and the offset of its record, so this and anfrageCode must
// agree.
int TFormUeberw::shift() const { return UstNum == 2 ? 0 : kVtrTextVersatz; }
int TFormUeberw::anfrageCode() const { return UstNum == 2 ? 5150 : 5200; }

QString TFormUeberw::StrEA(int Index) const { return StrEAB(EP_ERG[Index + shift()]); }
// Every value other than 0 counts as set, here and in StrJNB.
QString TFormUeberw::StrEAB(uint8_t Wert) { return LoadStr(Wert == 0 ? 14102 : 14101); }
QString TFormUeberw::StrJNB(uint8_t Wert) { return LoadStr(Wert == 0 ? 14104 : 14103); }
QColor TFormUeberw::GetColorF(uint8_t wert) { return wert ? QColor(255, 0, 0) : QColor(255, 255, 255); }
QColor TFormUeberw::GetColorA(uint8_t wert) { return wert ? QColor(255, 255, 0) : QColor(255, 255, 255); }

void TFormUeberw::zeigeZeilen()
{
    const bool sichtbar = UstNum == 2;
    LabelVorgabe->setVisible(sichtbar);
    LabelSteuer->setVisible(sichtbar);
    for (int c = 0; c < 4; ++c)
        zelle(2, c)->setVisible(sichtbar);
}

void TFormUeberw::vorgabenLeeren()
{
    for (char& c : UeSchalterPC)
        c = 0;
}

// Runs once per showing, so later records do not undo what the user has switched. The presets
// start from the permanent values: without an offset, column 2 takes byte 54.
void TFormUeberw::vorgabenUebernehmen()
{
    for (int i = 0; i < 4; ++i)
        UeSchalterPC[i] = char(EP_ERG[52 + i + shift()]);
}

void TFormUeberw::zeilenZeigen()
{
    for (int i = 0; i < 4; ++i) {
        UeSchalterPe[i] = char(EP_ERG[52 + i + shift()]);
        UeSchalterSt[i] = char(EP_ERG[56 + i + shift()]);
        // StrEA adds shift() itself; adding it here too would count it twice.
        zelle(0, i)->setText(StrEA(48 + i));
        zelle(1, i)->setText(StrJNB(uint8_t(UeSchalterPe[i])));
        zelle(2, i)->setText(StrEAB(uint8_t(UeSchalterSt[i])));
        zelle(3, i)->setText(StrEAB(uint8_t(UeSchalterPC[i])));
    }
}

QString TFormUeberw::programmName() const { return ChrOut(40, 8, shift()); }
QString TFormUeberw::programmTitel() const { return Prog->text(); }

void TFormUeberw::umschalten(int column)
{
    // Switching off travels with the preset alone; switching on again is a command.
    UeSchalterPC[column] = UeSchalterPC[column] == 0 ? 1 : 0;
    // In column 2, a change from 1 to 0 sets command 3, while a change from 0 to 1 leaves
    // Speichern at 0.
    if (UeSchalterPC[column] == 0)
        Speichern = uint8_t(column + 1);
}

// ---- Registration ----

namespace {

// The pointer is passed by reference, so a newly made window is kept in the global and reused at
// the next opening.
template <typename Form>
bool oeffne(Form*& pointer)
{
    if (!pointer)
        pointer = new Form;
    EO::setNormal(pointer);
    EO::showInFront(pointer);
    return true;
}

// Never creates a window: false tells the caller that none is visible.
bool fokus(QWidget* w)
{
    if (!w || !w->isVisible())
        return false;
    w->activateWindow();
    return true;
}

void verwerfe()
{
    QWidget* a = FormUeberw;
    QWidget* b = FormUeberwKSL48;
    // Cleared before the destruction is scheduled, so that the next opening makes a new window
    // instead of getting one about to vanish.
    FormUeberw = nullptr;
    FormUeberwKSL48 = nullptr;
    EO::destroyLater(a);
    EO::destroyLater(b);
}

} // namespace

void registerFormsUeberw()
{
    // Both windows share one identifier, and the controller type decides which is meant. The first
    // function creates a missing window, the second only reports it and may return null.
    EO::add(EO::FUeberwachen,
            {[]() -> QWidget* {
                 if (Ist_KSL48A())
                     return FormUeberwKSL48 ? FormUeberwKSL48 : (FormUeberwKSL48 = new TFormUeberwKSL48);
                 return FormUeberw ? FormUeberw : (FormUeberw = new TFormUeberw);
             },
             []() -> QWidget* {
                 if (Ist_KSL48A())
                     return FormUeberwKSL48;
                 return FormUeberw;
             },
             {}, &verwerfe});
    // These hooks name their window directly and do not ask for the controller type.
    FormHooks::install(FormHooks::Hook::OpenUeberw, [] { return oeffne(FormUeberw); });
    FormHooks::install(FormHooks::Hook::OpenUeberwKSL48, [] { return oeffne(FormUeberwKSL48); });
    FormHooks::install(FormHooks::Hook::FocusUeberw, [] { return fokus(FormUeberw); });
    FormHooks::install(FormHooks::Hook::FocusUeberwKSL48, [] { return fokus(FormUeberwKSL48); });
    FormHooks::install(FormHooks::Hook::DiscardUeberw, [] {
        verwerfe();
        return true;
    });
}

void unregisterFormsUeberw()
{
    // Hooks and registration go first, so that neither can reach or recreate a window during the
    // deletion below.
    for (auto hook : {FormHooks::Hook::OpenUeberw, FormHooks::Hook::OpenUeberwKSL48, FormHooks::Hook::FocusUeberw,
                      FormHooks::Hook::FocusUeberwKSL48, FormHooks::Hook::DiscardUeberw})
        FormHooks::install(hook, {});
    EO::remove(EO::FUeberwachen);
    delete FormUeberw;
    delete FormUeberwKSL48;
    FormUeberw = nullptr;
    FormUeberwKSL48 = nullptr;
}
