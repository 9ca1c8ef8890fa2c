#include "online/Notsteuerung.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "link/ControllerTypeCheck.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/ImageConversion.h"
#include "online/LCDKeyboard.h"
#include "online/LifeTest.h"
#include "platform/CodePage1252.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/DrawGrid.h"
#include "widgets/Shape.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TFormNotsteuerung* FormNotsteuerung = nullptr;

namespace EO = EditorOpeners;

namespace {

constexpr int kNotPanels = 24;

// The small group panel of the row: number, four lamps and the demand LED.
QFrame* kleinesPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("PanelTemplate"));
    panel->setGeometry(5, 33, 21, 173);
    // The panels bear their number as their caption.
    auto* nummer = new QLabel(QStringLiteral("1"), panel);
    nummer->setObjectName(QStringLiteral("LbCaption"));
    nummer->setTextFormat(Qt::PlainText);
    nummer->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nummer->setGeometry(0, 2, 21, 13);
    designLamps(panel, 2, 18, 17, 24);
    auto* anf = new TShape(panel);
    anf->setObjectName(QStringLiteral("ShapeAnf"));
    anf->setShape(TShape::stCircle);
    anf->setGeometry(5, 150, 11, 11);
    return panel;
}

} // namespace

TFormNotsteuerung::TFormNotsteuerung() : TEditorForm(EO::FNotSteuerung, Announce::Open)
{
    setObjectName(QStringLiteral("FormNotsteuerung"));
    setWindowTitle(QStringLiteral("Notsteuerung KSL 48/24/12"));
    setClientSize(909, 500);
    LiveLink::fensterStil(this, true);
    m_OriginalCaption = windowTitle();

    Display = designDisplayGrid(this);
    Display->move(8, 8);
    m_LCDDisplay.InitDisplay(Display);
    for (int id : {10902, 10903, 10904, 10905})
        m_LCDDisplay.TimeOutMeldung.AddLine(CodePage1252::fromUnicode(LoadStr(id)));
    GroupBoxTastatur = designKeyboard(this);
    GroupBoxTastatur->move(620, 8);
    m_LCDKeyboard = std::make_unique<LCDKeyboard>();
    m_LCDKeyboard->InitKeyboard(GroupBoxTastatur);
    m_LCDKeyboard->setOnBtnClickEvent([this](LCDKeyboard* k) { ButtonClick(k->keycode()); });

    GroupBoxLights = new QGroupBox(QStringLiteral("LED - Panel"), this);
    GroupBoxLights->setObjectName(QStringLiteral("GroupBoxLights"));
    GroupBoxLights->setGeometry(8, 80, 606, 240);
    auto* titel = new QLabel(QStringLiteral("Signalgruppenanzeige"), GroupBoxLights);
    titel->setTextFormat(Qt::PlainText);
    titel->setGeometry(8, 16, 200, 16);
    PanelTemplate = kleinesPanel(GroupBoxLights);
    const int schritt = int(25 * TDisplayScaling(this).displaySkalierungsFaktor);
    for (int i = 0; i < kNotPanels; ++i) {
        auto panel = std::make_unique<LifeTestAmpelGruppe>(PanelTemplate, i + 1, i * schritt + PanelTemplate->x(),
                                                           PanelTemplate->y(), TColors::clCream);
        panel->setCaption(QString::number(i + 1));
        panel->loadAllPictures(QStringLiteral("default_small"));
        m_vecLifeTestAmpelGruppe.push_back(std::move(panel));
    }
    auto* Panel1 = new QLabel(QStringLiteral("Melder / Taster aktiv"), GroupBoxLights);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setTextFormat(Qt::PlainText);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setGeometry(5, 208, 596, 16);
    Panel1->raise();

    BitBtnAus = editorButton(this, "BitBtnAus", QStringLiteral("Ausgänge"), QRect(8, 462, 130, 30));
    BitBtnAus->setToolTip(QStringLiteral("Ausgänge darstellen"));
    BitBtnAus->hide();
    BitBtnBeenden = editorButton(this, "BitBtnBeenden", QStringLiteral("Beenden"), QRect(150, 462, 130, 30));
    connect(BitBtnAus, &QPushButton::clicked, this, [this] { BitBtnAusClick(); });
    connect(BitBtnBeenden, &QPushButton::clicked, this, [this] { close(); });

    TimerActivateIO = LiveLink::takt(this, [this] { TimerActivateIOTimer(); });
    routeKeys();
}

TFormNotsteuerung::~TFormNotsteuerung()
{
    if (FormNotsteuerung == this)
        FormNotsteuerung = nullptr;
}

// The 12-group types show their groups on the middle twelve panels.
int TFormNotsteuerung::offset() const { return KSL4824() ? 0 : 6; }
int TFormNotsteuerung::count() const { return KSL4824() ? 24 : 12; }

void TFormNotsteuerung::FormShow()
{
    setWindowTitle(m_OriginalCaption);
    AD_to_Steu();
    BitBtnAus->setVisible(AGD.KSLVersion > 5);
    DS122Da = false;
    const int o = offset();
    for (int i = 0; i < kNotPanels; ++i) {
        LifeTestAmpelGruppe* p = gruppe(i);
        p->Reset();
        p->setVisible(o <= i && i < kNotPanels - o);
        p->setCaption(QString::number(i + 1 - o));
    }
    LiveLink::empfangNeu();
    TimerActivateIO->start();
    UpdateData(true);
    m_TimeoutCounter = 0;
}

void TFormNotsteuerung::FormHide()
{
    m_LCDDisplay.Clear();
    TimerActivateIO->stop();
}

void TFormNotsteuerung::FormCloseQuery(bool& CanClose) { CanClose = true; }

void TFormNotsteuerung::FormKeyDown(int& key) { HelpGrund(key); }

void TFormNotsteuerung::UpdateData(bool start)
{
    // A restart asked for while the line is closed waits for the next open line.
    if (start)
        m_ControlDataState = LiveLink::cdsStart;
    if (!LiveLink::portOffen())
        return;
    switch (m_ControlDataState) {
    case LiveLink::cdsNone:
    case LiveLink::cdsPoll124:
    case LiveLink::cdsWait124:
        return;
    case LiveLink::cdsStart:
        PollDaten(123);
        DS123Da = false;
        m_ControlDataState = LiveLink::cdsWait123;
        return;
    case LiveLink::cdsWait123:
        if (!DS123Da)
            return;
        DS123Da = false;
        m_ControlDataState = LiveLink::cdsRunning;
        DS123Anwenden();
        return;
    case LiveLink::cdsRunning:
        if (!DS122Da)
            return;
        DS122Da = false;
        DS122Anwenden();
        return;
    }
}

void TFormNotsteuerung::DS123Anwenden()
{
    const uint8_t* d = LiveLink::daten();
    STEU_TYP = int8_t(d[0] - 46);
    const QString name = LiveLink::text8(d + 51, 32);
    std::copy(d + 84, d + 84 + kNotPanels, SignalgruppenTyp.begin());
    for (int k = 0; k < count(); ++k)
        gruppe(offset() + k)->setAmpelGruppenTyp(gruppenTyp(d[84 + k]));
    setWindowTitle(StringTools::substResourceString(10900, QStringLiteral("{1}"), name));
    if (!AnTypOk()) {
        TimerActivateIO->stop();
        MeldeFalscherTyp();
        close();
    }
}

void TFormNotsteuerung::DS122Anwenden()
{
    const uint8_t* d = LiveLink::daten();
    m_TimeoutCounter = 0;
    BitBtnAus->setEnabled(true);
    m_LCDDisplay.setBackgroundLight(d[0] == 1);
    zeigeText(m_LCDDisplay, d + 2);
    for (int k = 0; k < count(); ++k)
        gruppe(offset() + k)->setLEDsFromControl(d[162 + k], false);
    for (int k = 0; k < count(); ++k)
        gruppe(offset() + k)->setLightsFromControl(d[186 + k], d[1]);
}

void TFormNotsteuerung::TimerActivateIOTimer()
{
    if (!isVisible())
        return;
    // A request that cannot go out, also on a line that has gone, ends the tick in the
    // time-out: the panel shows no lamps the controller no longer reports.
    if (!LiveLink::aktDatenAnfordern())
        m_TimeoutCounter = 4;
    if (++m_TimeoutCounter <= 4)
        return;
    setWindowTitle(m_OriginalCaption);
    m_LCDDisplay.ShowTimeoutMessage();
    BitBtnAus->setEnabled(false);
    for (const auto& panel : m_vecLifeTestAmpelGruppe)
        panel->ResetLights();
    UpdateData(true);
    m_TimeoutCounter = 0;
}

void TFormNotsteuerung::ButtonClick(uint8_t keycode)
{
    LiveLink::senden([keycode] { return SendeTaste(keycode); });
}

void TFormNotsteuerung::BitBtnAusClick()
{
    LiveLink::ausgaengeDarstellen();
}

void registerFormNotsteuerung() { LiveLink::anmelden(EO::FNotSteuerung, FormNotsteuerung); }

void unregisterFormNotsteuerung() { LiveLink::abmelden(EO::FNotSteuerung, FormNotsteuerung); }
