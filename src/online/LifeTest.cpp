/*
 * Mirrors a signal controller over the serial line: it shows the lamps, outputs and display text
 * the CPU reports and sends back simulated inputs, lamp failures and key presses. Showing the
 * window starts a handshake in UpdateData, which fetches the setup record 123, then the group
 * names in record 124, and from then on applies state records 122. The flags DS122Da, DS123Da and
 * DS124Da tell UpdateData that the record it waits for can be read through LiveLink::daten().
 * Applying a state record also sends the local state back, so inputs and the chosen program reach
 * the CPU in step with its own reports. A single timer requests new state, counts silent ticks
 * until the handshake is restarted, and advances the clear-error-and-start sequence by one step
 * per tick.
 */
#include "online/LifeTest.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "common/Settings.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "link/CommandRecords.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/ImageConversion.h"
#include "online/LCDKeyboard.h"
#include "online/LifeTestAmpelGruppe.h"
#include "platform/CodePage1252.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/DrawGrid.h"
#include "widgets/Shape.h"
#include "widgets/ShapeLight.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

TFormLifeTest* FormLifeTest = nullptr;

namespace EO = EditorOpeners;

namespace {

// The records carry one entry per group for this many groups whether they are in use or not, so
// the offsets in the three Anwenden methods depend on it: 24 lamp counts from byte 3 end at byte
// 26, and the next block starts at 27.
constexpr int kLifeTestGruppen = 24;
// These are key codes as sent on the line, not LCDKeyboard::TastenCode values: tcStoerungLoeschen
// is 9 and tcStart is 10 in that enum.
constexpr uint8_t kTasteStoerungLoeschen = 12;
constexpr uint8_t kTasteStart = 13;

// The program entries of the menu and the code each sends.
struct ProgrammEintrag {
    const char* name;
    const char* text;
    uint8_t code;
};
// The position in this table is also the index into P, so the menu, the check marks and the
// version test on P[9] in FormShow rely on the order. The code does not follow from the position:
// index 7 sends 8, but index 8 sends 14.
constexpr ProgrammEintrag kProgramme[10] = {
    {"P1", "Programm 1", 1},          {"P2", "Programm 2", 2},          {"P3", "Programm 3", 3},
    {"P4", "Programm 4", 4},          {"P5", "Programm 5", 5},          {"P6", "Programm 6", 6},
    {"PDunkel", "Dunkel", 7},         {"PBlinken", "Blinken", 8},       {"PDunkelschaltung", "Dunkelschaltung", 14},
    {"PAllrot", "Allrot", 15},
};

QToolButton* eingangsTaste(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setGeometry(geometry);
    return b;
}

// Only the circle is returned; the label belongs to the parent and needs no further access. The
// label starts 22 pixels to the right and is 120 wide, so a display at x = 8 reaches to 150 and
// the next one can stand at 160.
TShape* ausgangsAnzeige(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* shape = new TShape(parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setShape(TShape::stCircle);
    shape->setGeometry(x, y, 16, 16);
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(x + 22, y, 120, 16);
    return shape;
}

} // namespace

// Codes other than 6 and 7, including 0 for an entry that is not filled in, fall back to the
// normal group.
LifeTestAmpelGruppe::TAmpelGruppenTyp gruppenTyp(uint8_t code)
{
    switch (code) {
    case 6:
        return LifeTestAmpelGruppe::agPilotton;
    case 7:
        return LifeTestAmpelGruppe::agWechselblinker;
    default:
        return LifeTestAmpelGruppe::agNormal;
    }
}

// The text is 160 bytes without terminators, row after row: row 2 starts at byte 80. The old lines
// are cleared first because the new ones are appended. QByteArray copies its 40 bytes, so the
// lines do not depend on the receive buffer afterwards.
void zeigeText(LCDDisplay& display, const uint8_t* text)
{
    display.DisplayMatrix.Lines.clear();
    for (int row = 0; row < 4; ++row)
        display.DisplayMatrix.AddLine(QByteArray(reinterpret_cast<const char*>(text + 40 * row), 40));
    display.Repaint();
}

TFormLifeTest::TFormLifeTest() : TEditorForm(EO::FLifeTest, Announce::Open)
{
    setObjectName(QStringLiteral("FormLifeTest"));
    setWindowTitle(QStringLiteral("Simulation mit CPU"));
    // The controller display needs its 604 pixels for 40 characters; it has its own band
    // below the group panels, so the window is 72 pixels taller than the panels need.
    setClientSize(909, 624);
    LiveLink::fensterStil(this, false);
    m_orginalCaption = windowTitle();
    m_ProgCaption = m_orginalCaption;

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu"));
    menu->setGeometry(0, 0, 909, 24);
    Programmwahl = menu->addMenu(QStringLiteral("Programmwahl DCF Uhr / Extern"));
    Programmwahl->setObjectName(QStringLiteral("Programmwahl"));
    for (int i = 0; i < 10; ++i) {
        P[i] = Programmwahl->addAction(QString::fromUtf8(kProgramme[i].text));
        P[i]->setObjectName(QString::fromLatin1(kProgramme[i].name));
        P[i]->setCheckable(true);
        QAction* entry = P[i];
        connect(entry, &QAction::triggered, this, [this, entry] { ProgrammClick(entry); });
    }
    DatumUhrzeitCPU = menu->addAction(QStringLiteral("Datum / Uhrzeit CPU ändern"));
    DatumUhrzeitCPU->setObjectName(QStringLiteral("DatumUhrzeitCPU"));
    StoerLoeschen = menu->addAction(QStringLiteral("Störspeicher löschen"));
    StoerLoeschen->setObjectName(QStringLiteral("StoerLoeschen"));
    Lifetestbeenden = menu->addAction(QStringLiteral("Beenden"));
    Lifetestbeenden->setObjectName(QStringLiteral("Lifetestbeenden"));
    connect(DatumUhrzeitCPU, &QAction::triggered, this, [this] { DatumUhrzeitCPUClick(); });
    connect(StoerLoeschen, &QAction::triggered, this, [this] { StoerLoeschenClick(); });
    connect(Lifetestbeenden, &QAction::triggered, this, [this] { close(); });

    // The 24 signal-group panels are copies of one designed template, eight to a row.
    PanelTemplate = designGroupPanel(this, QStringLiteral("PanelTemplate"));
    PanelTemplate->move(8, 78);
    const float skalierung = TDisplayScaling(this).displaySkalierungsFaktor;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The panels are numbered from 1 and stored in record order, so panel 11 (row 1,
            // column 2) sits at index 10. At scale 1 its position is 2 * 76 + 8 = 160 across and
            // 158 + 78 = 236 down. Only the step between panels is scaled here; the origin comes
            // from the template.
            auto panel = std::make_unique<LifeTestAmpelGruppe>(
                PanelTemplate, column + 8 * row + 1, int(column * 76 * skalierung) + PanelTemplate->x(),
                int(row * 158 * skalierung) + PanelTemplate->y(), 0);
            panel->setOnBtnAClickEvent([this](LifeTestAmpelGruppe*) { SendCurrentState(); });
            panel->setOnFailureClickEvent([this](LifeTestAmpelGruppe*) { SendCurrentState(); });
            m_vecLifeTestAmpelGruppe.push_back(std::move(panel));
        }
    }
    // The display below the panels, the keyboard right of them.
    Display = designDisplayGrid(this);
    Display->move(8, 552);
    m_LCDDisplay.InitDisplay(Display);
    // The time-out text is converted to code page 1252 bytes because the display takes its lines
    // as bytes, like the text from the CPU.
    for (int id : {10602, 10603, 10604, 10605})
        m_LCDDisplay.TimeOutMeldung.AddLine(CodePage1252::fromUnicode(LoadStr(id)));
    GroupBoxTastatur = designKeyboard(this);
    GroupBoxTastatur->move(620, 94);
    m_LCDKeyboard = std::make_unique<LCDKeyboard>();
    m_LCDKeyboard->InitKeyboard(GroupBoxTastatur);
    m_LCDKeyboard->setOnBtnClickEvent([this](LCDKeyboard* k) { ButtonClick(k->keycode()); });

    BtnSyn1 = eingangsTaste(this, "BtnSyn1", QStringLiteral("Syn 1"), QRect(8, 28, 64, 22));
    BtnSyn2 = eingangsTaste(this, "BtnSyn2", QStringLiteral("Syn 2"), QRect(76, 28, 64, 22));
    BtnSynDCF = eingangsTaste(this, "BtnSynDCF", QStringLiteral("Syn DCF"), QRect(144, 28, 64, 22));
    BtnTest = eingangsTaste(this, "BtnTest", QStringLiteral("Testbetrieb"), QRect(212, 28, 80, 22));
    BtnWeiter = eingangsTaste(this, "BtnWeiter", QStringLiteral("weiter"), QRect(296, 28, 64, 22));
    for (QToolButton* b : {BtnSyn1, BtnSyn2, BtnSynDCF, BtnTest, BtnWeiter}) {
        // The tag is 1 while the button is held down. Together with the checked state, which marks
        // a latched button, it decides the button's bit in tastenByte.
        b->setProperty("tag", 0);
        // Both signals are needed: pressed reports the input as soon as the button goes down, and
        // clicked takes it back or latches it. With clicked alone the CPU would never see a button
        // that is being held.
        connect(b, &QToolButton::pressed, this, [this, b] { BtnDown(b); });
        connect(b, &QToolButton::clicked, this, [this, b] { BtnClick(b); });
    }

    ShapeSyn1 = ausgangsAnzeige(this, "ShapeSyn1", QStringLiteral("Syn Ausgang 1"), 8, 54);
    ShapeSyn2 = ausgangsAnzeige(this, "ShapeSyn2", QStringLiteral("Syn Ausgang 2"), 160, 54);
    ShapeStoer1 = ausgangsAnzeige(this, "ShapeStoer1", QStringLiteral("Störausgang 1"), 312, 54);
    ShapeStoer2 = ausgangsAnzeige(this, "ShapeStoer2", QStringLiteral("Störausgang 2"), 464, 54);
    m_pSyn1 = std::make_unique<ShapeLight>(ShapeSyn1);
    m_pSyn2 = std::make_unique<ShapeLight>(ShapeSyn2);
    m_pStoer1 = std::make_unique<ShapeLight>(ShapeStoer1);
    m_pStoer2 = std::make_unique<ShapeLight>(ShapeStoer2);
    m_pStoer1->SetColorOn(Qt::red);
    m_pStoer2->SetColorOn(Qt::red);
    ausgaengeAus();

    BitBtnAus = editorButton(this, "BitBtnAus", QStringLiteral("Ausgänge"), QRect(400, 28, 100, 22));
    BitBtnAus->setToolTip(QStringLiteral("Ausgänge darstellen"));
    btnEnd = editorButton(this, "btnEnd", QStringLiteral("Beenden"), QRect(508, 28, 100, 22));
    connect(BitBtnAus, &QPushButton::clicked, this, [this] { BitBtnAusClick(); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { close(); });

    TimerActivateIO = LiveLink::takt(this, [this] { TimerActivateIOTimer(); });
    routeKeys();
}

TFormLifeTest::~TFormLifeTest()
{
    // The global pointer is cleared only if it still refers to this window, so destroying another
    // instance leaves it intact.
    if (FormLifeTest == this)
        FormLifeTest = nullptr;
}

void TFormLifeTest::ausgaengeAus()
{
    for (ShapeLight* l : {m_pSyn1.get(), m_pSyn2.get(), m_pStoer1.get(), m_pStoer2.get()})
        l->setOn(false);
}

// Brings the window back to its starting state each time it is shown, since the same object can be
// hidden and shown again. Inputs are released, panels reset and old record flags dropped before
// UpdateData(true) begins a new handshake.
void TFormLifeTest::FormShow()
{
    AD_to_Steu();
    BitBtnAus->setVisible(AGD.KSLVersion > 5);
    P[9]->setVisible(AGD.KSLVersion >= 8);
    setWindowTitle(m_orginalCaption);
    BtnWeiter->setEnabled(false);
    for (QToolButton* b : {BtnSyn1, BtnSyn2, BtnSynDCF, BtnTest, BtnWeiter}) {
        b->setProperty("tag", 0);
        b->setChecked(false);
        b->setCheckable(false);
    }
    for (const auto& panel : m_vecLifeTestAmpelGruppe)
        panel->Reset();
    DS122Da = false;
    DS123Da = false;
    DS124Da = false;
    LiveLink::empfangNeu();
    TimerActivateIO->start();
    // Nine ticks for the CPU to answer at start-up, five later on.
    m_TimeoutCounter = -4;
    // The reset state makes the first tick enable the Start key again, in case the window was
    // hidden in the middle of a clear-error-and-start sequence.
    m_ClearErrorAndStart = cesasResetState;
    UpdateData(true);
}

void TFormLifeTest::FormHide()
{
    m_LCDDisplay.Clear();
    TimerActivateIO->stop();
    // When Ende is set, the other windows are left alone; otherwise the panels' sub-dialogs and an
    // open clock window are closed along with this one.
    if (Ende)
        return;
    for (const auto& panel : m_vecLifeTestAmpelGruppe)
        panel->closeSubDialog();
    if (QWidget* uhr = EO::existingWindow(EO::FSimuUhr); uhr && uhr->isVisible())
        uhr->close();
}

void TFormLifeTest::FormCloseQuery(bool& CanClose) { CanClose = true; }

void TFormLifeTest::FormKeyDown(int& key) { HelpGrund(key); }

// Advances the handshake by at most one step per call and returns at once if the awaited record
// has not come. It never blocks, so it has to be called again for each further step. The states
// run cdsStart, cdsWait123, cdsPoll124, cdsWait124, cdsRunning; cdsNone does nothing until a
// restart is requested.
void TFormLifeTest::UpdateData(bool start)
{
    // A restart asked for while the line is closed waits for the next open line.
    if (start)
        m_ControlDataState = LiveLink::cdsStart;
    if (!LiveLink::portOffen())
        return;
    switch (m_ControlDataState) {
    case LiveLink::cdsNone:
        return;
    case LiveLink::cdsStart:
        PollDaten(123);
        // A record 123 left from an earlier handshake is dropped here, so the next state waits for
        // a new one.
        DS123Da = false;
        m_ControlDataState = LiveLink::cdsWait123;
        return;
    case LiveLink::cdsWait123:
        if (!DS123Da)
            return;
        // The flag and the state are moved on before the record is applied, because DS123Anwenden
        // can put up a message box. A call that arrives in the meantime then cannot apply the same
        // record twice.
        DS123Da = false;
        m_ControlDataState = LiveLink::cdsPoll124;
        DS123Anwenden();
        return;
    case LiveLink::cdsPoll124:
        PollDaten(124);
        m_ControlDataState = LiveLink::cdsWait124;
        return;
    case LiveLink::cdsWait124:
        if (!DS124Da)
            return;
        DS124Da = false;
        DS124Anwenden();
        // A state record that arrived during the handshake is discarded, so the running state
        // starts with a fresh one.
        DS122Da = false;
        m_ControlDataState = LiveLink::cdsRunning;
        return;
    case LiveLink::cdsRunning:
        if (!DS122Da)
            return;
        DS122Da = false;
        DS122Anwenden();
        return;
    }
}

// Applies the setup record. Its layout is: type at 0, validity at 1, group count at 2, lamp counts
// from 3, enable flags from 27, a 32-byte program name from 51, the program at 83 and the group
// types from 84 to 107. A zero at byte 1 or a wrong controller type closes the window before any
// panel is touched.
void TFormLifeTest::DS123Anwenden()
{
    const uint8_t* d = LiveLink::daten();
    // The type is stored as a signed number after subtracting 46: a byte of 48 gives 2, a byte of
    // 45 gives -1.
    STEU_TYP = int8_t(d[0] - 46);
    if (d[1] == 0) {
        // The timer is stopped before the message box appears; otherwise ticks could go on while
        // it waits for an answer and run into the time-out.
        TimerActivateIO->stop();
        TMsgBox::ShowMessageBox(10600, 10601, MbOk);
        close();
        return;
    }
    if (!AnTypOk()) {
        TimerActivateIO->stop();
        MeldeFalscherTyp();
        close();
        return;
    }
    const int n = int8_t(d[2]);
    for (int g = 0; g < kLifeTestGruppen; ++g) {
        gruppe(g)->setLightsCount(d[3 + g]);
        // A group is off if it lies beyond the group count or its own flag is 0. With a count of
        // 6, indexes 6 to 23 are disabled whatever their flags say.
        gruppe(g)->setDisabled(g >= n || d[27 + g] == 0);
    }
    m_ProgCaption = m_orginalCaption + QStringLiteral(" - ") + LiveLink::text8(d + 51, 32);
    AktCaption();
    ProgBCD = LiveLink::programmCode(d[83]);
    // setChecked does not emit triggered, so marking the CPU's program does not run ProgrammClick.
    // If no table entry has this code, no entry is checked.
    for (int i = 0; i < 10; ++i)
        P[i]->setChecked(kProgramme[i].code == ProgBCD);
    std::copy(d + 84, d + 84 + kLifeTestGruppen, SignalgruppenTyp.begin());
    for (int g = 0; g < kLifeTestGruppen; ++g)
        gruppe(g)->setAmpelGruppenTyp(gruppenTyp(SignalgruppenTyp[size_t(g)]));
}

// Each name takes a fixed 10 bytes, so group index 3 is read from bytes 30 to 39.
void TFormLifeTest::DS124Anwenden()
{
    const uint8_t* d = LiveLink::daten();
    for (int g = 0; g < kLifeTestGruppen; ++g)
        gruppe(g)->setCaption(LiveLink::text8(d + 10 * g, 10));
}

// Applies one state record and answers it. The blocks follow on from each other: text from 2 to
// 161, LEDs from 162, lamps from 186, output bits at 212 and 213, the CPU error at 214, relay bits
// from 215 to 238 and the mode at 239.
void TFormLifeTest::DS122Anwenden()
{
    const uint8_t* d = LiveLink::daten();
    // Only a state record ends the silence count. Records 123 and 124 do not, so the whole
    // handshake and the first state record must fit into the time-out, or it starts over.
    m_TimeoutCounter = 0;
    QWidget* uhr = EO::existingWindow(EO::FSimuUhr);
    // The outputs window cannot be opened while the clock window is visible; DatumUhrzeitCPUClick
    // guards the opposite direction.
    BitBtnAus->setEnabled(!uhr || !uhr->isVisible());
    m_LCDDisplay.setBackgroundLight(d[0] == 1);
    const uint8_t telegrammNr = d[1];
    zeigeText(m_LCDDisplay, d + 2);
    for (int g = 0; g < kLifeTestGruppen; ++g)
        gruppe(g)->setLEDsFromControl(d[162 + g], true);
    for (int g = 0; g < kLifeTestGruppen; ++g)
        gruppe(g)->setLightsFromControl(d[186 + g], telegrammNr);
    m_pSyn1->setOn((d[212] & 0x04) != 0);
    m_pSyn2->setOn((d[212] & 0x08) != 0);
    m_pStoer1->setOn((d[212] & 0x80) != 0);
    m_pStoer2->setOn((d[213] & 0x01) != 0);
    // Kept for ButtonClick, which looks at it when Start is pressed, and for ClearErrorAndStart,
    // which waits for it to become false.
    m_bCPUError = d[214] != 0;
    for (int g = 0; g < kLifeTestGruppen; ++g) {
        gruppe(g)->setLEDRel1((d[215 + g] & 0x01) != 0);
        gruppe(g)->setLEDRel2((d[215 + g] & 0x02) != 0);
    }
    Programmwahl->setEnabled(d[239] == 2 || d[239] == 3);
    SendCurrentState();
}

void TFormLifeTest::AktCaption()
{
    if (BtnTest->isChecked())
        setWindowTitle(StringTools::substResourceString(10606, QStringLiteral("{1}"), m_ProgCaption));
    else
        setWindowTitle(m_ProgCaption);
}

// Packs the five inputs into bits 0 to 4 in the order of the list, so the order is part of the
// record format. A held BtnSyn2 and a latched BtnTest give 0x02 | 0x08 = 0x0A.
uint8_t TFormLifeTest::tastenByte() const
{
    uint8_t b = 0;
    uint8_t bit = 0x01;
    for (const QToolButton* t : {BtnSyn1, BtnSyn2, BtnSynDCF, BtnTest, BtnWeiter}) {
        if (t->property("tag").toInt() == 1 || t->isChecked())
            b |= bit;
        bit = uint8_t(bit << 1);
    }
    return b;
}

// Sends nothing outside the running state, because the group count and program are not known to
// match the CPU until the handshake is complete. A change made earlier is not lost: it stays in
// the panels and buttons and goes out with the answer to the first state record.
void TFormLifeTest::SendCurrentState()
{
    const std::vector<CardState> liste = LiveLink::karten(gruppen());
    const uint8_t tasten = tastenByte();
    if (m_ControlDataState == LiveLink::cdsRunning)
        SendDS113(liste, tasten, ProgBCD);
}

// Collects the panels in index order. For each group, ausfaelle and gruen get exactly one entry
// per card, so the same index means the same card in both.
std::vector<LiveLink::Gruppe> TFormLifeTest::gruppen() const
{
    std::vector<LiveLink::Gruppe> liste;
    for (const auto& panel : m_vecLifeTestAmpelGruppe) {
        LiveLink::Gruppe g;
        g.aus = panel->getDisabled();
        g.karten = panel->getLightsCount();
        g.anf = panel->getBtnPressed();
        for (int card = 0; card < g.karten; ++card) {
            LiveLink::Ausfaelle ausfaelle;
            for (const auto& [lampe, zustand] : panel->getFailure(card))
                ausfaelle[lampe] = int(zustand);
            g.ausfaelle.push_back(std::move(ausfaelle));
            g.gruen.push_back((panel->getLights(card) & LiveLink::Gruen) != 0);
        }
        liste.push_back(std::move(g));
    }
    return liste;
}

bool TFormLifeTest::startFrei() const
{
    const QWidget* start = m_LCDKeyboard->getControl(QStringLiteral("ButtonStart"));
    return start && start->isEnabled();
}

void TFormLifeTest::setStartFrei(bool frei)
{
    if (QWidget* start = m_LCDKeyboard->getControl(QStringLiteral("ButtonStart")))
        start->setEnabled(frei);
}

// An entry of fsNone counts as no failure, so a card's list may be non-empty and still not make
// this true.
bool TFormLifeTest::Failures() const
{
    for (const auto& panel : m_vecLifeTestAmpelGruppe) {
        for (int card = 0; card < panel->getLightsCount(); ++card) {
            for (const auto& [lampe, zustand] : panel->getFailure(card)) {
                if (zustand != ImageLight::fsNone)
                    return true;
            }
        }
    }
    return false;
}

// Runs once per timer tick. New state is requested only in the running state; in the other states
// the tick just counts silence and serves the start sequence.
void TFormLifeTest::TimerActivateIOTimer()
{
    if (!isVisible())
        return;
    // A request that cannot go out, also on a line that has gone, stops the handshake; the
    // silence then runs into the time-out, so no lamp the CPU no longer reports stays lit.
    if (m_ControlDataState == LiveLink::cdsRunning && !LiveLink::aktDatenAnfordern())
        m_ControlDataState = LiveLink::cdsNone;
    // After a time-out the lamps and outputs go dark, a start sequence in progress is abandoned
    // and the handshake begins again. The counter restarts at 0, so a CPU that stays silent brings
    // this about again every five ticks.
    if (++m_TimeoutCounter > 4) {
        m_LCDDisplay.ShowTimeoutMessage();
        BitBtnAus->setEnabled(false);
        for (const auto& panel : m_vecLifeTestAmpelGruppe)
            panel->ResetLights();
        ausgaengeAus();
        m_ClearErrorAndStart = cesasResetState;
        setStartFrei(true);
        UpdateData(true);
        m_TimeoutCounter = 0;
    }
    ClearErrorAndStart(false);
}

// Clears simulated failures, then the CPU's error memory, then presses Start. With start = true
// the first step runs at once; each later tick does one step. If the error is gone in time, key 12
// goes out on the second tick, key 13 on the fourth, and the Start key is enabled again on the
// fifth.
void TFormLifeTest::ClearErrorAndStart(bool start)
{
    if (start)
        m_ClearErrorAndStart = cesasClearError;
    switch (m_ClearErrorAndStart) {
    case ceassNone:
        return;
    case cesasClearError:
        // The Start key stays disabled during the sequence so that it cannot be started a second
        // time halfway through.
        setStartFrei(false);
        // Simulated failures have to go first and be reported to the CPU, since an error whose
        // cause is still being simulated could come straight back after clearing.
        if (Failures()) {
            for (const auto& panel : m_vecLifeTestAmpelGruppe) {
                for (int card = 0; card < panel->getLightsCount(); ++card)
                    panel->setFailure(card, {});
            }
            SendCurrentState();
        }
        m_ClearErrorAndStart = cesasClearErrorSleep;
        return;
    case cesasClearErrorSleep:
        m_ClearErrorAndStart = cesasSendClearError;
        return;
    case cesasSendClearError:
        LiveLink::senden([] { return SendeTaste(kTasteStoerungLoeschen); });
        m_ClearErrorAndStart = cesasSendClearErrorSleep;
        return;
    case cesasSendClearErrorSleep:
        // Waits as long as the CPU reports the error. There is no limit of its own here; only a
        // time-out or showing the window again resets the sequence.
        if (!m_bCPUError)
            m_ClearErrorAndStart = cesasSendStart;
        return;
    case cesasSendStart:
        LiveLink::senden([] { return SendeTaste(kTasteStart); });
        m_ClearErrorAndStart = cesasResetState;
        return;
    case cesasResetState:
        setStartFrei(true);
        m_ClearErrorAndStart = ceassNone;
        return;
    }
}

void TFormLifeTest::ButtonClick(uint8_t keycode)
{
    // A key pressed while the line is closed is dropped, not kept for later.
    if (!LiveLink::portOffen())
        return;
    // With the setting on, Start during a CPU error begins the clearing sequence, which sends the
    // Start key itself later. The setting is off by default, and then the key goes out unchanged.
    // Start with Shift has a different code and never comes in here.
    if (keycode == kTasteStart && m_bCPUError
        && TSettings::getInstance()->ReadBool(QStringLiteral("LT_SimuStartClearErrors"), false)) {
        ClearErrorAndStart(true);
        return;
    }
    LiveLink::senden([keycode] { return SendeTaste(keycode); });
}

void TFormLifeTest::BtnDown(QToolButton* button)
{
    button->setProperty("tag", 1);
    SendCurrentState();
}

// Ends a press and decides whether the button latches. Shift latches a button, BtnTest latches
// without Shift, and BtnWeiter never does. On the first click BtnTest is made checkable and
// checked; on the second the platform has already unchecked it, so it only loses its checkable
// state and is an ordinary button again.
void TFormLifeTest::BtnClick(QToolButton* button)
{
    button->setProperty("tag", 0);
    bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    if (button == BtnTest)
        shift = true;
    else if (button == BtnWeiter)
        shift = false;
    // A button that latches is checkable: the platform has toggled it before this runs.
    if (shift) {
        if (!button->isCheckable()) {
            // The button must be checkable first, as Qt ignores setChecked on one that is not.
            button->setCheckable(true);
            button->setChecked(true);
        }
        if (!button->isChecked())
            button->setCheckable(false);
    } else {
        button->setChecked(false);
        button->setCheckable(false);
    }
    if (button == BtnTest) {
        AktCaption();
        // BtnWeiter can be used only while test mode is latched.
        BtnWeiter->setEnabled(BtnTest->isChecked());
        BtnTest->setToolTip(LoadStr(BtnTest->isChecked() ? 10607 : 10608));
    }
    SendCurrentState();
}

void TFormLifeTest::ProgrammClick(QAction* entry)
{
    for (int i = 0; i < 10; ++i) {
        // Qt toggles a checkable entry when it is chosen, so picking the current program again
        // would uncheck it; setting all ten marks restores it. Nothing is sent here: the new code
        // goes out with the next SendCurrentState.
        P[i]->setChecked(P[i] == entry);
        if (P[i] == entry)
            ProgBCD = kProgramme[i].code;
    }
}

void TFormLifeTest::StoerLoeschenClick()
{
    if (TMsgBox::ShowMessageBox(10610, 1005, MbYesNo | MbIconQuestion | MbDefButton2) == MsgBoxAnswer::Ja)
        SendClSto();
}

void TFormLifeTest::DatumUhrzeitCPUClick()
{
    IMainWindowServices* services = mainWindowServices();
    // The clock window is refused while the outputs window is shown, so the two are not open
    // together. Without main window services this test is skipped.
    if (services && services->windowEntryVisible(EO::FAusgang)) {
        TMsgBox::ShowMessageBox(10609, 1004, MbOk | MbIconError);
        return;
    }
    QWidget* uhr = EO::window(EO::FSimuUhr);
    if (!uhr) {
        TMsgBox::ShowMessageBox(14950, 1001, MbIconInformation);
        return;
    }
    EO::showInFront(uhr);
}

void TFormLifeTest::BitBtnAusClick()
{
    LiveLink::ausgaengeDarstellen();
}

void registerFormLifeTest() { LiveLink::anmelden(EO::FLifeTest, FormLifeTest); }

void unregisterFormLifeTest() { LiveLink::abmelden(EO::FLifeTest, FormLifeTest); }
