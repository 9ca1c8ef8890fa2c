/*
 * Shows the polled controller status in one window and steers test mode and radio clock from
 * there. FormShow resets the state and starts the timer and request 5100; NeueDaten then copies
 * the reply in EP_ERG and other shared link variables into labels and lamps, leaving the clock's
 * part to ShowFunkuhr. Tick turns an accepted code and the held button into Testbetrieb and
 * Weiter. HideAlways and HideLink wind this down. Dialogs keep the event pump running, so the
 * window can be destroyed while one is open; code after such a call must check for that or touch
 * no member.
 */
#include "online/Ausgang.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "coordination/FunkuhrIP.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/RS232Port.h"
#include "model/ControllerTypes.h"
#include "model/ImageConversion.h"
#include "online/ChrOut.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/Shape.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

TFormAusgang* FormAusgang = nullptr;

namespace EO = EditorOpeners;

namespace FunkuhrTexte {

// Modes 0 to 3 give texts 1304 to 1307; every higher mode shares 1308.
int Betriebsart(uint8_t betriebsart) { return betriebsart <= 3 ? 1304 + betriebsart : 1308; }

// Codes 2 to 4 and 0x80 to 0x82 lead to the same three texts, so 3 and 0x81 both give 1313. The
// operating mode matters for code 0 alone. An unlisted code such as 5 gives 1315, so the result is
// never 0.
int Empfang(uint8_t empfang, uint8_t betriebsart)
{
    switch (empfang) {
    case 0:
        return betriebsart > 3 ? 1309 : 1310;
    case 1:
        return 1311;
    case 2:
    case 0x80:
        return 1312;
    case 3:
    case 0x81:
        return 1313;
    case 4:
    case 0x82:
        return 1314;
    }
    return 1315;
}

// Methods 1 to 4 give texts 1321 to 1324; anything else gives 0, which textOderLeer turns into an
// empty label.
int Rueckrechnung(uint8_t methode) { return methode >= 1 && methode <= 4 ? 1320 + methode : 0; }

int Feiertag(uint8_t code)
{
    // The controller numbers its holidays otherwise than the string table orders them.
    static constexpr int kText[40] = {1316, 3800, 3802, 3805, 3808, 3809, 3810, 3811, 3812, 3814,
                                      3816, 3817, 3803, 3813, 3815, 3818, 3819, 3820, 3821, 3822,
                                      3823, 3824, 3825, 3826, 3827, 3829, 3830, 3833, 3832, 3834,
                                      3835, 3836, 3837, 3831, 3828, 3807, 3806, 3804, 3801, 3839};
    // The code is the index into the table: 0 gives 1316, 1 gives 3800. The check keeps codes from
    // 40 up from reading past the 40 entries.
    return code < 40 ? kText[code] : 0;
}

} // namespace FunkuhrTexte

namespace {

QColor GetColorF(int b) { return b ? Qt::red : Qt::white; }
QColor GetColorA(int b) { return b ? Qt::yellow : Qt::white; }

QString textOderLeer(int id) { return id ? LoadStr(id) : QString(); }

QString dreistellig(int v) { return QString::asprintf("%03d", v); }

// Joins two status bytes, low byte first: 232 at index and 7 at index + 1 give 232 + 256 * 7 =
// 2024.
int statusWort(int index) { return EP_ERG[index] + 256 * EP_ERG[index + 1]; }

// The window may not exist yet, so the pointer is tested before its visibility. While it is
// visible, FormShow and Tick keep TestEin disabled.
bool simulationSichtbar()
{
    QWidget* w = EO::existingWindow(EO::FLifeTest);
    return w && w->isVisible();
}

QLabel* ausgangLabel(QWidget* parent, const QString& caption, int x, int y, int width)
{
    auto* l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x, y, width, 18);
    return l;
}

TShape* ausgangLampe(QWidget* parent, const QString& name, int x, int y)
{
    auto* s = new TShape(parent);
    s->setObjectName(name);
    s->setGeometry(x, y, 16, 16);
    return s;
}

} // namespace

// Builds all widgets once; their values come later from NeueDaten. Each widget has a Qt parent
// that deletes it, so the member pointers own nothing.
TFormAusgang::TFormAusgang() : TOnlineWindow(EO::FAusgang, DS1Da)
{
    setObjectName(QStringLiteral("FormAusgang"));
    setWindowTitle(LoadStr(1300));
    setClientSize(660, 600);

    auto* daten = new QGroupBox(QStringLiteral("Daten"), this);
    daten->setGeometry(8, 4, 310, 250);
    LabelProg = wert("LabelProg", QStringLiteral("Aktuelles Programm:"), 10, 20, 132, daten);
    Umlaufzeit = wert("Umlaufzeit", QStringLiteral("Umlaufzeit:"), 10, 40, 132, daten);
    Zeitpunkt = wert("Zeitpunkt", QStringLiteral("Zeitpunkt:"), 10, 60, 132, daten);
    Datum = wert("Datum", QStringLiteral("Datum:"), 10, 80, 132, daten);
    Zeit = wert("Zeit", QStringLiteral("Zeit:"), 10, 100, 132, daten);
    Version = wert("Version", QStringLiteral("Version:"), 10, 120, 132, daten);
    Prog = wert("Prog", QStringLiteral("Programm:"), 10, 140, 132, daten);
    Benutzer = wert("Benutzer", QStringLiteral("Benutzer:"), 10, 160, 132, daten);
    LabelKartei = wert("LabelKartei", QStringLiteral("Kartei:"), 10, 180, 132, daten);
    LabelTestbetrieb = wert("LabelTestbetrieb", QStringLiteral("Testbetrieb:"), 10, 200, 132, daten);

    auto* syn = new QGroupBox(QStringLiteral("Synchronisation"), this);
    syn->setGeometry(8, 258, 310, 120);
    // Each entry holds the address of a member pointer, so the loop below can store the lamp it
    // makes in the right member.
    const struct {
        TShape** shape;
        const char* name;
        const char* caption;
    } syns[] = {{&ShapeSyn1, "ShapeSyn1", "Syn Eing. 1:"},
                {&ShapeSyn2, "ShapeSyn2", "Syn Eing. 2:"},
                {&ShapeSynDCF, "ShapeSynDCF", "Syn DCF Uhr:"},
                {&ShapeSynSer1, "ShapeSynSer1", "Syn Seriell 1:"},
                {&ShapeSynSer2, "ShapeSynSer2", "2:"}};
    for (int i = 0; i < 5; ++i) {
        // The first three inputs form the left column at y 20, 44 and 68; the two serial ones
        // start again at the top of the right column, so i = 4 lands at x 160, y 44.
        const int x = i < 3 ? 10 : 160;
        const int y = 20 + (i < 3 ? i : i - 3) * 24;
        ausgangLabel(syn, QString::fromUtf8(syns[i].caption), x, y, 100);
        *syns[i].shape = ausgangLampe(syn, QString::fromLatin1(syns[i].name), x + 104, y + 1);
    }

    auto* gruppen = new QGroupBox(QStringLiteral("Gruppen"), this);
    gruppen->setGeometry(8, 382, 644, 90);
    ausgangLabel(gruppen, QStringLiteral("Fehler"), 8, 40, 80);
    ausgangLabel(gruppen, QStringLiteral("Anforderung"), 8, 62, 80);
    for (int g = 0; g < 24; ++g) {
        // One column of 22 pixels per group: group 24 starts at 92 + 23 * 22 = 598, and its lamps
        // end at 616, inside the 644 of the box.
        const int x = 92 + g * 22;
        ausgangLabel(gruppen, QString::number(g + 1), x, 18, 20)->setAlignment(Qt::AlignCenter);
        ShapeF[g] = ausgangLampe(gruppen, QStringLiteral("ShapeF%1").arg(g + 1), x + 2, 40);
        ShapeA[g] = ausgangLampe(gruppen, QStringLiteral("ShapeA%1").arg(g + 1), x + 2, 62);
    }

    GroupBoxDCF = new QGroupBox(LoadStr(1303), this);
    GroupBoxDCF->setObjectName(QStringLiteral("GroupBoxDCF"));
    GroupBoxDCF->setGeometry(326, 4, 326, 374);
    Notebook = new QStackedWidget(GroupBoxDCF);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    Notebook->setGeometry(6, 18, 314, 350);

    // The three pages are made without a parent because addWidget hands them to the stack. They
    // must be added in the order of the enum Seite, whose values serve as page indices.
    auto* standard = new QWidget;
    standard->setObjectName(QStringLiteral("Standard"));
    F_Umlaufzeit = wert("F_Umlaufzeit", QStringLiteral("Umlaufzeit:"), 4, 4, 128, standard);
    F_Zeitpunkt = wert("F_Zeitpunkt", QStringLiteral("Zeitpunkt:"), 4, 24, 128, standard);
    F_Datum = wert("F_Datum", QStringLiteral("Datum:"), 4, 44, 128, standard);
    F_Zeit = wert("F_Zeit", QStringLiteral("Zeit:"), 4, 64, 128, standard);
    F_Betriebsart = wert("F_Betriebsart", QStringLiteral("Betriebsart:"), 4, 84, 128, standard);
    F_UhrGest = wert("F_UhrGest", QStringLiteral("Uhr Gestellt:"), 4, 104, 128, standard);
    F_Empfang = wert("F_Empfang", QStringLiteral("Empfang:"), 4, 124, 128, standard);
    F_Version = wert("F_Version", QStringLiteral("Version:"), 4, 144, 128, standard);
    F_Feiertag = wert("F_Feiertag", QStringLiteral("Akt. Feier- Festtag:"), 4, 164, 128, standard);
    F_Rueck = wert("F_Rueck", QStringLiteral("Rückrechnung:"), 4, 184, 128, standard);
    F_SYN1 = wert("F_SYN1", QStringLiteral("Synpunkt 1:"), 4, 204, 128, standard);
    F_SYN2 = wert("F_SYN2", QStringLiteral("Synpunkt 2:"), 4, 224, 128, standard);
    F_Prog = wert("F_Prog", QStringLiteral("Aktuelles Programm:"), 4, 244, 128, standard);
    // Made without wert() because it has no caption: the text set in ShowFunkuhr fills the line
    // alone.
    F_Sommerzeit = new QLabel(standard);
    F_Sommerzeit->setObjectName(QStringLiteral("F_Sommerzeit"));
    F_Sommerzeit->setTextFormat(Qt::PlainText);
    F_Sommerzeit->setGeometry(4, 264, 200, 18);
    F_IPAdr = wert("F_IPAdr", QStringLiteral("IP Adresse:"), 4, 284, 128, standard);
    F_IPAdr->setToolTip(QStringLiteral("Ändern Doppelclick"));
    // A QLabel has no signal for a double click, so eventFilter catches it and opens the network
    // dialog.
    F_IPAdr->installEventFilter(this);
    ButtonReset = editorButton(standard, "ButtonReset", QStringLiteral("Reset"), QRect(230, 310, 76, 26));
    ButtonReset->setToolTip(QStringLiteral("Funkuhr Reset"));
    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    Notebook->addWidget(standard);

    auto* keineUhr = new QWidget;
    keineUhr->setObjectName(QStringLiteral("KeineUhr"));
    ausgangLabel(keineUhr, QStringLiteral("Keine Funkuhr vorhanden !"), 10, 20, 290);
    Notebook->addWidget(keineUhr);

    auto* keineAnzeige = new QWidget;
    keineAnzeige->setObjectName(QStringLiteral("KeineAnzeige"));
    const char* const ursachen[] = {"Die Funkuhrdaten können nicht angezeigt werden !",
                                    "Mögliche Ursachen:",
                                    "- Kein Datenempfang von Funkuhr",
                                    "- Statt Funkuhr V4, Typ BCD gesteckt",
                                    "- Anlagentyp nicht KSL 48/24/12",
                                    "- Version kleiner V 6.6x",
                                    "- Funkuhr startet neu"};
    int y = 20;
    for (const char* zeile : ursachen) {
        ausgangLabel(keineAnzeige, QString::fromUtf8(zeile), 10, y, 300);
        // The first line gets a larger gap to set it off from the causes, so the lines stand at y
        // 20, 56, 76 and so on. The comparison is between pointers, not texts.
        y += zeile == ursachen[0] ? 36 : 20;
    }
    Notebook->addWidget(keineAnzeige);

    auto* verbindung = new QGroupBox(QStringLiteral("Verbindung"), this);
    verbindung->setGeometry(8, 478, 100, 50);
    LabelDreh = new QLabel(verbindung);
    LabelDreh->setObjectName(QStringLiteral("LabelDreh"));
    LabelDreh->setTextFormat(Qt::PlainText);
    LabelDreh->setGeometry(40, 20, 20, 18);

    TestEin = editorButton(this, "TestEin", QStringLiteral("Test ein"), QRect(130, 490, 90, 28));
    TestEin->setToolTip(QStringLiteral("Testbetrieb einschalten"));
    TestAus = editorButton(this, "TestAus", QStringLiteral("Test aus"), QRect(228, 490, 90, 28));
    TestAus->setToolTip(QStringLiteral("Testbetrieb ausschalten"));
    TestWeiter = editorButton(this, "TestWeiter", QStringLiteral("Weiter"), QRect(326, 490, 90, 28));
    TestWeiter->setToolTip(QStringLiteral("Testbetrieb Zeitpunkt weiter "));
    // With auto-repeat the button would report release and press over and over while held, which
    // could reset the counter in Tick.
    TestWeiter->setAutoRepeat(false);
    ButtonEnde = editorButton(this, "ButtonEnde", QStringLiteral("Ende"), QRect(562, 560, 90, 28));
    connect(TestEin, &QPushButton::clicked, this, [this] { TestEinClick(); });
    connect(TestAus, &QPushButton::clicked, this, [this] { TestAusClick(); });
    // Press and release are connected instead of clicked because Tick measures how long the button
    // is held.
    connect(TestWeiter, &QPushButton::pressed, this, [this] { setTestBetWeiter(true); });
    connect(TestWeiter, &QPushButton::released, this, [this] { setTestBetWeiter(false); });
    connect(ButtonEnde, &QPushButton::clicked, this, [this] { ButtonEndeClick(); });

    routeKeys();
}

// Makes a caption and the value label behind it and returns the value label. The value takes the
// space left up to x = 304: with x = 10 and width = 132 it starts at 142 and is 162 wide.
QLabel* TFormAusgang::wert(const char* name, const QString& caption, int x, int y, int width, QWidget* parent)
{
    ausgangLabel(parent, caption, x, y, width);
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(x + width, y, 304 - x - width, 18);
    return l;
}

// Reads the status buffer at the time of the call, whereas the address getters return the bytes
// that ShowFunkuhr stored last.
bool TFormAusgang::GetDHCP() { return EP_ERG[138] != 0; }

int TFormAusgang::seite() const { return Notebook->currentIndex(); }

// Blanks the general values and sets the lamps to white, the colour for off. The labels of the
// radio clock pages are not touched here; ShowFunkuhr fills them.
void TFormAusgang::clearAnzeige()
{
    for (QLabel* l : {LabelKartei, LabelTestbetrieb, LabelProg, Umlaufzeit, Zeitpunkt, Datum, Zeit, Version, Prog,
                      Benutzer, LabelDreh})
        l->clear();
    for (int g = 0; g < 24; ++g) {
        ShapeF[g]->setBrushColor(Qt::white);
        ShapeA[g]->setBrushColor(Qt::white);
    }
    for (TShape* s : {ShapeSyn1, ShapeSyn2, ShapeSynDCF, ShapeSynSer1, ShapeSynSer2})
        s->setBrushColor(Qt::white);
}

// Brings the view to its starting state each time it is shown, since the same window is hidden and
// shown again. Timer and request start last, after the flags and widgets that their handlers use
// have been reset.
void TFormAusgang::FormShow()
{
    AD_to_Steu();
    // Together with the fresh Titel this lets the first reply add port and program name to the
    // title once more; without the reset of Titel the additions would pile up.
    ZeigeCaption = false;
    Testbetrieb = false;
    Titel = LoadStr(1300);
    setWindowTitle(Titel);
    // Drops a result left over from an earlier code entry, which would otherwise switch test mode
    // on at the first tick.
    if (FormKey)
        FormKey->ResetOk();
    MV6 = MV6_KSL48();
    Notebook->setCurrentIndex(MV6 ? Standard : KeineAnzeige);
    clearAnzeige();
    TestFrei = true;
    // Must come before the focus is set below, as the focus goes to TestEin only when that button
    // is enabled.
    TestEin->setEnabled(!simulationSichtbar());
    TestAus->setEnabled(false);
    TestWeiter->setEnabled(false);
    TestBetWeiter = false;
    WeiterCounter = 0;
    Testbetrieb = false;
    Weiter = false;
    Speichern = 0;
    Zyklen = 0;
    (TestEin->isEnabled() ? TestEin : ButtonEnde)->setFocus();
    DS1Da = false;
    timerStart();
    // A transfer keeps the link; the view then shows nothing until it is opened again.
    anfrage(5100);
}

void TFormAusgang::Tick()
{
    // Takes up the result of the dialog opened by TestEinClick. ResetOk consumes it, so a later
    // tick does not switch test mode on again after TestAusClick.
    if (FormKey && FormKey->GetErgebnis()) {
        Testbetrieb = true;
        TestFrei = false;
        TestAus->setEnabled(true);
        TestWeiter->setEnabled(true);
        LabelTestbetrieb->setText(LoadStr(1301));
        FormKey->ResetOk();
    }
    // Checked at every tick because the other window can open or close while this one is shown.
    // TestFrei is false as long as test mode is on.
    TestEin->setEnabled(TestFrei && !simulationSichtbar());
    if (Testbetrieb && TestBetWeiter)
        ++WeiterCounter;
    else
        WeiterCounter = 0;
    // A held button steps once at the first tick, pauses for ticks 2 to 19 and then steps at every
    // tick from the 20th on. Letting go or leaving test mode puts the counter back to 0, so the
    // next press steps at once.
    if (WeiterCounter == 1 || WeiterCounter >= 20)
        Weiter = true;
}

// Runs for a reply and redraws the whole view from the shared status. The controller type is
// checked first, since the positions read below depend on it.
void TFormAusgang::NeueDaten()
{
    if (!AnTypOk()) {
        timerStop();
        // The pump runs on while the box is open; a lost link may destroy the view there.
        QPointer<TFormAusgang> self(this);
        MeldeFalscherTyp();
        if (!self)
            return;
        hide();
    }
    const bool ksl = UstNum == 2;
    LabelDreh->setText(QString(QChar::fromLatin1(Drehen())));
    // The index card, the user number and the sync lamps are filled for UstNum 2 alone; for other
    // types they stay as clearAnzeige left them.
    if (ksl)
        LabelKartei->setText(QString(QChar::fromLatin1(char(Kartei))));
    LabelTestbetrieb->setText(LoadStr(Testbetrieb ? 1301 : 1302));
    LabelProg->setText(ProgAusDar);
    Umlaufzeit->setText(ChrOut(13, 3));
    Zeitpunkt->setText(ChrOut(16, 3));
    Datum->setText(ChrOut(19, 8));
    Zeit->setText(ChrOut(28, 8));
    Version->setText(ChrOut(36, 4));
    // The KSL48A has its program name in a field of 32 characters at 62, the others in one of 8 at
    // 40.
    const QString programm = Ist_KSL48A() ? ChrOut(62, 32) : ChrOut(40, 8);
    Prog->setText(programm);
    // Done once per showing, as Titel is extended in place and would grow with every reply.
    if (!ZeigeCaption) {
        // The name is padded to its field; the caption names it without.
        QString name = programm;
        while (name.endsWith(u' '))
            name.chop(1);
        Titel += QStringLiteral(" (") + ComSteu + QStringLiteral(") - ") + name;
        setWindowTitle(Titel);
        ZeigeCaption = true;
    }
    if (ksl)
        Benutzer->setText(dreistellig(EP_ERG[60]));
    ShowFunkuhr();
    for (int g = 0; g < 24; ++g) {
        // FehAnf holds the 24 faults first and the 24 demands behind them, so group 1 uses entries
        // 0 and 24, and group 24 uses 23 and 47.
        ShapeF[g]->setBrushColor(GetColorF(FehAnf[g]));
        ShapeA[g]->setBrushColor(GetColorA(FehAnf[24 + g]));
    }
    if (ksl) {
        // The mask result is 4 or 8, not 1; GetColorA treats every non-zero value as on.
        ShapeSyn1->setBrushColor(GetColorA(EP_ERG[57] & 4));
        ShapeSyn2->setBrushColor(GetColorA(EP_ERG[57] & 8));
        ShapeSynDCF->setBrushColor(GetColorA(EP_ERG[58] & 4));
    }
}

// Picks the page first and fills the labels only for Standard. Bit 0 of byte 104 or a missing MV6
// wins over the check of byte 139. The early returns leave the labels and IP1 to IP4 with their
// last values.
void TFormAusgang::ShowFunkuhr()
{
    if ((EP_ERG[104] & 1) || !MV6) {
        Notebook->setCurrentIndex(KeineUhr);
        GroupBoxDCF->setTitle(LoadStr(1303));
        return;
    }
    if (EP_ERG[139] > 5) {
        Notebook->setCurrentIndex(KeineAnzeige);
        GroupBoxDCF->setTitle(LoadStr(1303));
        return;
    }
    Notebook->setCurrentIndex(Standard);
    F_Prog->setText(QString::number(EP_ERG[113]));
    // Cycle and time point are taken from the reply only while byte 5 lies between 1 and 6;
    // otherwise both labels show 000.
    const bool programm = EP_ERG[5] >= 1 && EP_ERG[5] <= 6;
    F_Umlaufzeit->setText(dreistellig(programm ? statusWort(114) : 0));
    F_Zeitpunkt->setText(dreistellig(programm ? statusWort(116) : 0));
    // The year comes as a full number in two bytes and is cut to two digits: 2024 appears as 24.
    F_Datum->setText(QString::asprintf("%02d.%02d.%02d", EP_ERG[105], EP_ERG[106], statusWort(107) - 2000));
    F_Zeit->setText(QString::asprintf("%02d:%02d:%02d", EP_ERG[109], EP_ERG[110], EP_ERG[111]));
    F_Betriebsart->setText(LoadStr(FunkuhrTexte::Betriebsart(EP_ERG[119])));
    F_UhrGest->setText(JaNein(EP_ERG[118] & 1));
    F_Empfang->setText(LoadStr(FunkuhrTexte::Empfang(EP_ERG[112], EP_ERG[119])));
    F_Version->setText(QString::number(statusWort(123)));
    const uint8_t feiertag = EP_ERG[120];
    F_Feiertag->setText(textOderLeer(FunkuhrTexte::Feiertag(feiertag)));
    QPalette farbe = F_Feiertag->palette();
    // Code 0 is black; any other code is dark green when byte 141 is set and red when it is not.
    farbe.setColor(QPalette::WindowText, feiertag == 0 ? QColor(Qt::black) : EP_ERG[141] ? QColor(Qt::darkGreen) : QColor(Qt::red));
    F_Feiertag->setPalette(farbe);
    if (UstNum == 2) {
        ShapeSynSer1->setBrushColor(GetColorA(EP_ERG[125]));
        ShapeSynSer2->setBrushColor(GetColorA(EP_ERG[126]));
    }
    F_Sommerzeit->setText(LoadStr(EP_ERG[127] ? 1318 : 1317));
    // Kept in members because the network dialog asks for them through IFunkuhrStatus.
    IP1 = EP_ERG[128];
    IP2 = EP_ERG[129];
    IP3 = EP_ERG[130];
    IP4 = EP_ERG[131];
    QString ip = QStringLiteral("%1.%2.%3.%4").arg(IP1).arg(IP2).arg(IP3).arg(IP4);
    if (EP_ERG[138])
        ip += LoadStr(1327);
    F_IPAdr->setText(ip);
    GroupBoxDCF->setTitle(LoadStr(EP_ERG[132] == 1 ? 1319 : 1320));
    F_Rueck->setText(textOderLeer(FunkuhrTexte::Rueckrechnung(EP_ERG[133])));
    F_SYN1->setText(dreistellig(EP_ERG[134]));
    F_SYN2->setText(dreistellig(EP_ERG[136]));
}

void TFormAusgang::ButtonEndeClick() { hide(); }

void TFormAusgang::TestEinClick()
{
    // While test mode is on, the code dialog is not even requested, and the null pointer ends the
    // click here.
    TFormKey* dialog = Testbetrieb ? nullptr : keyDialog();
    if (!dialog)
        return;
    // The accepted code switches test mode on at the next tick, which keeps running while
    // the code is asked; nothing of the view is touched after the dialog, as a lost link may
    // have destroyed the view meanwhile.
    dialog->SetSForm(TFormKey::KeyService | TFormKey::KeyMeldung | TFormKey::KeyErgebnis);
    dialog->ShowModal();
}

// TestEin is not enabled here: setting TestFrei lets the next tick do it, which also takes the
// simulation window into account.
void TFormAusgang::TestAusClick()
{
    Testbetrieb = false;
    TestFrei = true;
    TestAus->setEnabled(false);
    TestWeiter->setEnabled(false);
    LabelTestbetrieb->setText(LoadStr(1302));
}

void TFormAusgang::ButtonResetClick()
{
    QPointer<TFormAusgang> self(this);
    // The second button is the default, so pressing Enter by habit does not reset the clock. self
    // is tested before the answer counts, because the window may have gone while the box was open.
    const int answer = TMsgBox::ShowMessageBox(1325, 1326, MbYesNo | MbIconWarning | MbDefButton2);
    if (!self || answer != MsgBoxAnswer::Ja)
        return;
    try {
        SendDS114(1, nullptr, 0);
    } catch (const EComError&) {
        // The lost line is reported by the pump.
    }
}

void TFormAusgang::F_IPAdrDblClick()
{
    // An existing dialog is used as it is. Only one made here is held by m_funkuhrIP, and the
    // destructor relies on that difference.
    if (!FormFunkuhrIP) {
        m_funkuhrIP = std::make_unique<TFormFunkuhrIP>();
        FormFunkuhrIP = m_funkuhrIP.get();
    }
    FormFunkuhrIP->Zeigen(*this);
}

bool TFormAusgang::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == F_IPAdr && event->type() == QEvent::MouseButtonDblClick) {
        F_IPAdrDblClick();
        return true;
    }
    if (watched == TestWeiter && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The space bar is taken from the button and handled here. Repeated key events are
        // swallowed without effect, so a held key counts as one long press, just like the mouse.
        if (key->key() == Qt::Key_Space) {
            if (!key->isAutoRepeat())
                setTestBetWeiter(event->type() == QEvent::KeyPress);
            return true;
        }
    }
    return TOnlineWindow::eventFilter(watched, event);
}

TFormAusgang::~TFormAusgang()
{
    // The pump may destroy this window while the network dialog shows its values; without
    // a hide first, the dialog would keep a pointer to a window that is gone.
    if (FormFunkuhrIP && FormFunkuhrIP->isVisible())
        FormFunkuhrIP->Schliessen();
    // The member deletes its dialog after this body has run, so the global pointer must be cleared
    // now. A dialog made elsewhere is not equal to m_funkuhrIP and keeps its pointer.
    if (m_funkuhrIP && FormFunkuhrIP == m_funkuhrIP.get())
        FormFunkuhrIP = nullptr;
}

void TFormAusgang::HideAlways()
{
    if (FormFunkuhrIP && FormFunkuhrIP->isVisible())
        FormFunkuhrIP->Schliessen();
    // Remembered before the flag is cleared: the flag must already be off when the last poll goes
    // out, yet the poll is needed only if test mode was on.
    const bool warTest = Testbetrieb;
    Testbetrieb = false;
    // The controller would stay in test mode: one more poll tells it test mode is off. Its
    // reply is the unsolicited reader's.
    if (warTest && S_Sch == 5100) {
        try {
            SendpollAus();
        } catch (const EComError&) {
        }
    }
}

// Ends the request that FormShow started.
void TFormAusgang::HideLink() { anfrageEnde(); }

void registerFormAusgang()
{
    EO::addFormMadeOnFirstUse(EO::FAusgang, FormAusgang, [] { return new TFormAusgang; });
}

// Removes the registration before deleting the window, so the entry does not outlive it. Deleting
// is harmless when the window was never made, as the pointer is then null.
void unregisterFormAusgang()
{
    EO::remove(EO::FAusgang);
    delete FormAusgang;
    FormAusgang = nullptr;
}
