#include "online/Notsteuerung.h"

#include "common/AppGlobals.h"
#include "common/ControllerTypes.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "link/LinkState.h"
#include "link/RS232Port.h"
#include "model/GeneralData.h"
#include "model/ImageConversion.h"
#include "platform/CodePage1252.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TFormNotsteuerung* FormNotsteuerung = nullptr;

namespace EO = EditorOpeners;

namespace {

constexpr int kNotPanels = 24;

} // namespace

TFormNotsteuerung::TFormNotsteuerung() : TEditorForm(EO::FNotSteuerung, Announce::Open)
{
    setObjectName(QStringLiteral("FormNotsteuerung"));
    setWindowTitle(QStringLiteral("Notsteuerung KSL 48/24/12"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(909, 500);
    LiveLink::cremeHintergrund(this);
    m_OriginalCaption = windowTitle();

    // The display, the keyboard and the group panels are not available yet: their places
    // stay empty and say so.
    Display = LiveLink::nichtVerfuegbar(this, "Display", QRect(8, 8, 600, 110));
    GroupBoxTastatur = new QGroupBox(QStringLiteral("Tastatur"), this);
    GroupBoxTastatur->setObjectName(QStringLiteral("GroupBoxTastatur"));
    GroupBoxTastatur->setGeometry(8, 126, 600, 320);
    GroupBoxLights = new QGroupBox(QStringLiteral("LED - Panel"), this);
    GroupBoxLights->setObjectName(QStringLiteral("GroupBoxLights"));
    GroupBoxLights->setGeometry(616, 8, 285, 438);
    auto* titel = new QLabel(QStringLiteral("Signalgruppenanzeige"), GroupBoxLights);
    titel->setTextFormat(Qt::PlainText);
    titel->setGeometry(8, 16, 200, 16);
    PanelTemplate = LiveLink::nichtVerfuegbar(GroupBoxLights, "PanelTemplate", QRect(5, 33, 275, 173));

    BitBtnAus = editorButton(this, "BitBtnAus", QStringLiteral("Ausgänge"), QRect(616, 458, 130, 30));
    BitBtnAus->setToolTip(QStringLiteral("Ausgänge darstellen"));
    BitBtnAus->hide();
    BitBtnBeenden = editorButton(this, "BitBtnBeenden", QStringLiteral("Beenden"), QRect(771, 458, 130, 30));
    connect(BitBtnAus, &QPushButton::clicked, this, [this] { BitBtnAusClick(); });
    connect(BitBtnBeenden, &QPushButton::clicked, this, [this] { close(); });

    for (int i = 0; i < kNotPanels; ++i)
        m_panels[size_t(i)].nummer = i + 1;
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
        Panel& p = m_panels[size_t(i)];
        p = Panel{};
        p.sichtbar = o <= i && i < kNotPanels - o;
        p.nummer = i + 1 - o;
    }
    m_display.clear();
    m_displayLicht = false;
    LiveLink::empfangNeu();
    TimerActivateIO->start();
    UpdateData(true);
    m_TimeoutCounter = 0;
}

void TFormNotsteuerung::FormHide()
{
    m_display.clear();
    m_displayLicht = false;
    TimerActivateIO->stop();
}

void TFormNotsteuerung::FormCloseQuery(bool& CanClose) { CanClose = true; }

void TFormNotsteuerung::FormKeyDown(int& key) { HelpGrund(key); }

void TFormNotsteuerung::UpdateData(bool start)
{
    if (!LiveLink::portOffen())
        return;
    if (start)
        m_ControlDataState = LiveLink::cdsStart;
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
        m_panels[size_t(offset() + k)].typ = d[84 + k];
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
    m_displayLicht = d[0] == 1;
    m_telegrammNr = d[1];
    m_display = QByteArray(reinterpret_cast<const char*>(d + 2), 160);
    for (int k = 0; k < count(); ++k) {
        Panel& p = m_panels[size_t(offset() + k)];
        p.leds = d[162 + k];
        p.lampen = d[186 + k];
    }
}

void TFormNotsteuerung::TimerActivateIOTimer()
{
    if (!isVisible() || !LiveLink::portOffen())
        return;
    try {
        SendeAktDaten();
    } catch (const EComError&) {
        // The tick ends in the time-out.
        m_TimeoutCounter = 4;
    }
    if (++m_TimeoutCounter <= 4)
        return;
    setWindowTitle(m_OriginalCaption);
    m_display.clear();
    for (int id : {10902, 10903, 10904, 10905})
        m_display += CodePage1252::fromUnicode(LoadStr(id));
    BitBtnAus->setEnabled(false);
    for (Panel& p : m_panels) {
        p.leds = 0;
        p.lampen = 0;
    }
    UpdateData(true);
    m_TimeoutCounter = 0;
}

void TFormNotsteuerung::ButtonClick(uint8_t keycode)
{
    if (LiveLink::portOffen())
        SendeTaste(keycode);
}

void TFormNotsteuerung::BitBtnAusClick()
{
    if (!EO::run(EO::SpeedButtonAus))
        TMsgBox::ShowMessageBox(14950, 1001, MbIconInformation);
}

void registerFormNotsteuerung()
{
    if (!FormNotsteuerung)
        FormNotsteuerung = new TFormNotsteuerung;
    EO::addForm(EO::FNotSteuerung, FormNotsteuerung);
}

void unregisterFormNotsteuerung()
{
    EO::remove(EO::FNotSteuerung);
    delete FormNotsteuerung;
    FormNotsteuerung = nullptr;
}
