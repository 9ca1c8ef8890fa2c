/*
 * Drives the widgets of one group panel and turns mouse input on them into the owner's events.
 * Controller bytes are decoded into lamp keys and reach the lamps through setLights, which also
 * feeds the card dialog while that exists. A lamp click changes a failure directly when the group
 * has one lamp card; otherwise it opens the dialog, whose cards are objects of this same class,
 * and their failures are merged back onto this panel. Controls are found by object name, so
 * bindMembers and the design functions at the end must agree on the names.
 */
#include "online/LifeTestAmpelGruppe.h"

#include "common/Exception.h"
#include "common/KvAssert.h"
#include "common/Settings.h"
#include "online/LifeTestGroup.h"
#include "online/SpeedButton.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/Shape.h"
#include "widgets/ShapeLight.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace {

// The button's text doubles as the latch state: BtnClick writes this caption and getDAActive
// compares against it, so changing the text anywhere else also changes the latch.
const QString kShiftCaption = QStringLiteral("DA");

// Copies what the template's controls were designed with; the lamps' pictures are set anew
// by the copy's own lamps.
void copyCommon(const QWidget* from, QWidget* to)
{
    // The name must come along, because bindMembers finds the controls of a copy by it.
    to->setObjectName(from->objectName());
    to->setGeometry(from->geometry());
    to->setFont(from->font());
    to->setPalette(from->palette());
    to->setAutoFillBackground(from->autoFillBackground());
    to->setToolTip(from->toolTip());
    to->setCursor(from->cursor());
    // Asks isHidden and not isVisible: the latter is false for every control until the form itself
    // is shown, and the copies would then all be hidden for good.
    to->setVisible(!from->isHidden());
}

// Each branch carries over what is particular to one kind of control. Any other kind ends as a
// bare QWidget with the common properties alone, so a new kind in the template needs its own
// branch here.
QWidget* copyControl(QWidget* from, QWidget* parent)
{
    if (auto* label = qobject_cast<QLabel*>(from)) {
        auto* copy = new QLabel(parent);
        copy->setText(label->text());
        copy->setTextFormat(label->textFormat());
        copy->setAlignment(label->alignment());
        copy->setFrameStyle(label->frameStyle());
        copyCommon(from, copy);
        return copy;
    }
    if (auto* shape = qobject_cast<TShape*>(from)) {
        auto* copy = new TShape(parent);
        copy->setShape(shape->shape());
        copy->setBrushColor(shape->brushColor());
        copy->setPenColor(shape->penColor());
        copy->setPenWidth(shape->penWidth());
        copyCommon(from, copy);
        return copy;
    }
    if (auto* button = qobject_cast<TSpeedButton*>(from)) {
        auto* copy = new TSpeedButton(parent);
        copy->setText(button->text());
        copy->setAllowAllUp(button->allowAllUp());
        copyCommon(from, copy);
        return copy;
    }
    auto* copy = new QWidget(parent);
    copyCommon(from, copy);
    return copy;
}

// The copy becomes a sibling of the template and so shares its coordinates. Only direct children
// are copied. The template is read as it stands, including what group 1 already shows on it; the
// Reset in bindMembers then sets caption, lamps and button of the copy afresh.
QWidget* copyPanel(QWidget* templatePanel)
{
    auto* copy = new QFrame(templatePanel->parentWidget());
    if (auto* frame = qobject_cast<QFrame*>(templatePanel))
        copy->setFrameStyle(frame->frameStyle());
    copyCommon(templatePanel, copy);
    const TDisplayScaling scaling(templatePanel);
    for (QObject* child : templatePanel->children()) {
        if (auto* control = qobject_cast<QWidget*>(child))
            scaling.ScaleCtrl(copyControl(control, copy));
    }
    scaling.ScaleCtrl(copy);
    return copy;
}

// Gives null when the panel lacks the control, which is normal for the smaller panels of the card
// dialog.
template <typename T>
T* childNamed(QWidget* panel, const char* name)
{
    return panel->findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

} // namespace

LifeTestAmpelGruppe::LifeTestAmpelGruppe(QWidget* templatePanel, int groupNo, int left, int top,
                                         TColor backgroundColor)
    : m_BackgroundColor(backgroundColor)
{
    // Only stores the number, as the label is not bound yet. It must be known before bindMembers,
    // whose Reset picks the background colour by it.
    setGroupNo(groupNo);
    KV_ASSERT(templatePanel, "m_pPanel");
    if (groupNo < 2) {
        m_pPanel = templatePanel;
    } else {
        m_pPanel = copyPanel(templatePanel);
        // A copy belongs to this object; the template stays with the form.
        m_bDeletePanel = true;
    }
    bindMembers();
    m_pPanel->move(left, top);
}

LifeTestAmpelGruppe::~LifeTestAmpelGruppe()
{
    // The dialog goes first, since its cards call back into this object. The lamps follow before
    // the panel they were built on; left to the member destructors they would outlive it. If the
    // form has already deleted the copy, the QPointer is null and the delete does nothing.
    closeSubDialog();
    m_pRedA.reset();
    m_pRedB.reset();
    m_pYellow.reset();
    m_pGreen.reset();
    m_pImgAnf.reset();
    if (m_bDeletePanel)
        delete m_pPanel.data();
}

void LifeTestAmpelGruppe::bindMembers()
{
    QWidget* p = m_pPanel;
    m_pRedA = std::make_unique<ImageLight>(p, QStringLiteral("RotA"));
    m_pRedB = std::make_unique<ImageLight>(p, QStringLiteral("RotB"));
    m_pYellow = std::make_unique<ImageLight>(p, QStringLiteral("Gelb"));
    m_pGreen = std::make_unique<ImageLight>(p, QStringLiteral("Gruen"));
    m_pGroupNo = childNamed<QLabel>(p, "LbGroupNo");
    setGroupNo(m_GroupNo);
    m_pCaption = childNamed<QLabel>(p, "LbCaption");
    m_pLabelKValue = childNamed<QLabel>(p, "LabelKValue");
    // The setters and getters ask for the shape first, so it takes precedence over the lamp
    // picture should a panel have both.
    if (auto* shape = childNamed<TShape>(p, "ShapeAnf"))
        m_pShapeAnf = std::make_unique<ShapeLight>(shape);
    if (childNamed<QLabel>(p, "ImgAnf")) {
        m_pImgAnf = std::make_unique<ImageLight>(p, QStringLiteral("Anf"));
        m_pImgAnf->setOnClickEvent([this](ImageLight* lamp, bool flag) { AnforderungClicked(lamp, flag); });
    }
    m_pShapeSt = std::make_unique<ShapeLight>(childNamed<TShape>(p, "ShapeSt"));
    m_pShapeSt->SetColorOn(QColor(255, 0, 0));
    m_pShapeRel = std::make_unique<ShapeLight>(childNamed<TShape>(p, "ShapeRel"));
    m_pShape1_2 = std::make_unique<ShapeLight>(childNamed<TShape>(p, "Shape1_2"));
    m_pBtnA = childNamed<TSpeedButton>(p, "BtnA");
    if (m_pBtnA) {
        // The clicked signal comes only on release. The filter adds the press, so that a held
        // button counts as a demand from the moment it goes down.
        m_pBtnA->installEventFilter(this);
        connect(m_pBtnA, &TSpeedButton::clicked, this, [this] { BtnClick(); });
    }
    for (ImageLight* lamp : {m_pRedA.get(), m_pRedB.get(), m_pYellow.get(), m_pGreen.get()})
        lamp->setOnClickEvent([this](ImageLight* l, bool flag) { LightClick(l, flag); });
    // Must come after the binding above: Reset uses the lamps and three of the LEDs without asking
    // whether they exist.
    Reset();
    m_pPanel->show();
}

void LifeTestAmpelGruppe::setGroupNo(int groupNo)
{
    m_GroupNo = groupNo;
    if (m_pGroupNo)
        m_pGroupNo->setText(QString::number(groupNo));
}

void LifeTestAmpelGruppe::setCaption(const QString& caption)
{
    if (m_pCaption)
        m_pCaption->setText(caption);
}

QString LifeTestAmpelGruppe::getCaption() const { return m_pCaption ? m_pCaption->text() : QString(); }

void LifeTestAmpelGruppe::setLightsCount(int count)
{
    if (m_pLabelKValue)
        m_pLabelKValue->setText(QString::number(count));
}

// The label is the only store of the count. A panel without it counts as one card whatever
// setLightsCount was given. The cards in the dialog are such panels, and that makes a click on
// their lamps change the failure right there.
int LifeTestAmpelGruppe::getLightsCount() const { return m_pLabelKValue ? m_pLabelKValue->text().toInt() : 1; }

// Takes a single key; a sum such as 3 gives null. The callers here loop over 1, 2, 4 and 8 and use
// the result unchecked.
ImageLight* LifeTestAmpelGruppe::lamp(int key) const
{
    switch (key) {
    case 1:
        return m_pGreen.get();
    case 2:
        return m_pYellow.get();
    case 4:
        return m_pRedA.get();
    case 8:
        return m_pRedB.get();
    default:
        return nullptr;
    }
}

// The value is a sum of lamp keys: 5 lights green and red A and darkens the other two. A disabled
// group ignores the call and stays dark.
void LifeTestAmpelGruppe::setLights(int card, int lights)
{
    if (m_bDisabled)
        return;
    m_pGreen->setOn(lights & 1);
    m_pYellow->setOn(lights & 2);
    m_pRedA->setOn(lights & 4);
    m_pRedB->setOn(lights & 8);
    if (m_pSubLightGroupForm)
        m_pSubLightGroupForm->setLights(card, lights);
}

int LifeTestAmpelGruppe::getLights(int card) const
{
    if (m_pSubLightGroupForm)
        return m_pSubLightGroupForm->getLights(card);
    // Without the dialog there is one set of lamps for all cards, so the card number plays no
    // part.
    return (m_pGreen->getOn() ? 1 : 0) + (m_pYellow->getOn() ? 2 : 0) + (m_pRedA->getOn() ? 4 : 0)
           + (m_pRedB->getOn() ? 8 : 0);
}

// The low four bits switch the lamps on, the high four make them flash, in an order that differs
// from the lamp keys. For 0x23 red A is steady and amber flashes: telegram 1 gives 4 + 2 = 6, any
// other number gives 4. A flash bit without its on bit lights nothing.
int LifeTestAmpelGruppe::lightsFromControl(uint8_t lampByte, int telegramNumber)
{
    struct Bits {
        uint8_t on;
        uint8_t flash;
        int key;
    };
    static constexpr Bits kLamps[] = {{0x01, 0x10, 4}, {0x02, 0x20, 2}, {0x04, 0x40, 1}, {0x08, 0x80, 8}};
    int lights = 0;
    for (const Bits& b : kLamps) {
        const bool on = lampByte & b.on;
        const bool flash = lampByte & b.flash;
        // A flashing lamp follows the controller's flash phase.
        if (on && (!flash || telegramNumber == 1))
            lights += b.key;
    }
    return lights;
}

bool LifeTestAmpelGruppe::demandFromControl(uint8_t ledByte, bool storedDemand)
{
    // The byte 0x40 lights the LED only with storedDemand; 0x80 lights it either way.
    return storedDemand ? (ledByte & 0xC0) != 0 : (ledByte & 0x80) != 0;
}

void LifeTestAmpelGruppe::setLightsFromControl(uint8_t lampByte, int telegramNumber)
{
    setLights(0, lightsFromControl(lampByte, telegramNumber));
}

void LifeTestAmpelGruppe::setLEDsFromControl(uint8_t ledByte, bool storedDemand)
{
    setLEDSt(ledByte & 0x10);
    setLEDAnf(demandFromControl(ledByte, storedDemand));
}

void LifeTestAmpelGruppe::setLEDAnf(bool on)
{
    // Off still gets through to a disabled group, which setDisabled needs to clear the LEDs after
    // it has set the flag.
    const bool lit = on && !m_bDisabled;
    if (m_pShapeAnf)
        m_pShapeAnf->setOn(lit);
    else if (m_pImgAnf)
        m_pImgAnf->setOn(lit);
}

void LifeTestAmpelGruppe::setLEDSt(bool on) { m_pShapeSt->setOn(on && !m_bDisabled); }
void LifeTestAmpelGruppe::setLEDRel1(bool on) { m_pShapeRel->setOn(on && !m_bDisabled); }
void LifeTestAmpelGruppe::setLEDRel2(bool on) { m_pShape1_2->setOn(on && !m_bDisabled); }

bool LifeTestAmpelGruppe::getLEDAnf() const
{
    if (m_pShapeAnf)
        return m_pShapeAnf->getOn();
    return m_pImgAnf && m_pImgAnf->getOn();
}

bool LifeTestAmpelGruppe::getLEDSt() const { return m_pShapeSt->getOn(); }
bool LifeTestAmpelGruppe::getLEDRel1() const { return m_pShapeRel->getOn(); }
bool LifeTestAmpelGruppe::getLEDRel2() const { return m_pShape1_2->getOn(); }

ImageLight::ManuellStatus LifeTestAmpelGruppe::getLEDAnfManuell() const
{
    // A manual state exists only for the lamp picture, so asking a panel with the plain shape is a
    // caller's error. With neither control the answer is msOff.
    KV_ASSERT(!m_pShapeAnf, "false");
    return m_pImgAnf ? m_pImgAnf->getManuell() : ImageLight::msOff;
}

void LifeTestAmpelGruppe::setLEDAnfManuell(ImageLight::ManuellStatus status)
{
    KV_ASSERT(!m_pShapeAnf, "false");
    if (m_pImgAnf)
        m_pImgAnf->setManuell(status);
}

void LifeTestAmpelGruppe::setFailure(int card, const FailureMap& failures)
{
    // Once created, the dialog holds the failures per card, even while its window is closed.
    // Without it this panel stands for card 0, and failures for other cards have no place to go.
    if (m_pSubLightGroupForm) {
        m_pSubLightGroupForm->setFailure(card, failures);
        return;
    }
    if (card == 0)
        setMyFailure(failures);
}

LifeTestAmpelGruppe::FailureMap LifeTestAmpelGruppe::getFailure(int card) const
{
    if (m_pSubLightGroupForm)
        return m_pSubLightGroupForm->getFailure(card);
    FailureMap failures;
    if (card != 0)
        return failures;
    for (int key : {1, 2, 4, 8}) {
        const ImageLight::FailureState state = lamp(key)->getFailure();
        if (state != ImageLight::fsNone)
            failures[key] = state;
    }
    return failures;
}

// A lamp missing from the map is cleared, so an empty map repairs all four. It raises no event,
// which lets the owner set failures without hearing an echo.
void LifeTestAmpelGruppe::setMyFailure(const FailureMap& failures)
{
    for (int key : {1, 2, 4, 8}) {
        const auto found = failures.find(key);
        lamp(key)->setFailure(found == failures.end() ? ImageLight::fsNone : found->second);
    }
}

void LifeTestAmpelGruppe::setDisabled(bool disabled)
{
    m_bDisabled = disabled;
    if (disabled) {
        // The lamps are switched off one by one, because setLights returns at once now that the
        // flag is set. Enabling does not light them again; that takes the next setLights.
        for (int key : {1, 2, 4, 8})
            lamp(key)->setOn(false);
        setLEDAnf(false);
        setLEDSt(false);
        setLEDRel1(false);
        setLEDRel2(false);
    }
    for (QWidget* control : {static_cast<QWidget*>(m_pBtnA.data()), static_cast<QWidget*>(m_pCaption.data()),
                             static_cast<QWidget*>(m_pGroupNo.data())}) {
        if (control)
            control->setEnabled(!disabled);
    }
    for (int key : {1, 2, 4, 8})
        lamp(key)->setDisabled(disabled);
}

void LifeTestAmpelGruppe::setVisible(bool visible) { m_pPanel->setVisible(visible); }
// Also false while the form around the panel is not shown, as Qt's isVisible takes the parents
// into account.
bool LifeTestAmpelGruppe::getVisible() const { return m_pPanel->isVisible(); }

void LifeTestAmpelGruppe::setBackgroundColor(TColor color)
{
    m_currentColor = color;
    QPalette palette = m_pPanel->palette();
    palette.setColor(QPalette::Window, TColors::toQColor(color));
    m_pPanel->setPalette(palette);
    // Without this a child widget does not paint its own Window colour, and the new palette entry
    // would not show.
    m_pPanel->setAutoFillBackground(true);
}

void LifeTestAmpelGruppe::setAmpelGruppenTyp(TAmpelGruppenTyp typ)
{
    if (typ == ampelGruppenTyp)
        return;
    ampelGruppenTyp = typ;
    loadAllPictures(m_defaultImageSet);
}

void LifeTestAmpelGruppe::loadAllPictures(const QString& imageSetName)
{
    // Kept so that a later change of type or a ResetLights loads from the same set.
    m_defaultImageSet = imageSetName;
    struct Names {
        const char* red;
        const char* yellow;
        const char* green;
    };
    Names names{};
    switch (ampelGruppenTyp) {
    case agNormal:
        names = {"red", "ye", "gn"};
        break;
    case agWechselblinker:
        names = {"wb", "wb", "wb"};
        break;
    case agPilotton:
        names = {"red", "pt", "gn"};
        break;
    // There are no pictures for agNone, so setAmpelGruppenTyp throws for it as well.
    case agNone:
        throw Exception(QStringLiteral("invalid GruppenTyp"));
    }
    m_pRedA->setPictures(imageSetName, QLatin1String(names.red));
    m_pRedB->setPictures(imageSetName, QLatin1String(names.red));
    m_pYellow->setPictures(imageSetName, QLatin1String(names.yellow));
    m_pGreen->setPictures(imageSetName, QLatin1String(names.green));
    if (m_pImgAnf)
        m_pImgAnf->setPictures(imageSetName, QStringLiteral("anfo"));
}

// Takes back caption, card count, failures, lights and the latched button. Number, type, handlers
// and the disabled flag stay as they are.
void LifeTestAmpelGruppe::Reset()
{
    // Keeps raise silent, so the owner does not take the clearing for user input.
    m_bResetIsRunning = true;
    setCaption(QString());
    setLightsCount(1);
    // Has to precede setFailure, which would otherwise clear a card of the dialog and leave this
    // panel's lamps failed.
    closeSubDialog();
    for (int card = 0; card < getLightsCount(); ++card)
        setFailure(card, {});
    ResetLights();
    if (m_pBtnA) {
        m_pBtnA->setProperty("Tag", 0);
        m_pBtnA->setGroupIndex(0);
        m_pBtnA->setDown(false);
        m_pBtnA->setText(QStringLiteral("A"));
    }
    m_bResetIsRunning = false;
}

void LifeTestAmpelGruppe::ResetLights()
{
    // The settings are read on each call, so a changed colour shows after the next reset. Group 2
    // gets the second colour, groups 1 and 3 the first.
    if (m_BackgroundColor != 0) {
        setBackgroundColor(m_BackgroundColor);
    } else {
        TSettings* settings = TSettings::getInstance();
        setBackgroundColor(m_GroupNo % 2 == 0
                               ? settings->ReadInteger(QStringLiteral("LT_AmpelgruppeColor2"), TColors::clInactiveCaption)
                               : settings->ReadInteger(QStringLiteral("LT_AmpelgruppeColor1"), TColors::clCream));
    }
    loadAllPictures(m_defaultImageSet);
    for (int card = 0; card < getLightsCount(); ++card)
        setLights(card, 0);
    setLEDAnf(false);
    setLEDSt(false);
    setLEDRel1(false);
    setLEDRel2(false);
}

// The failures of the single cards are lost with the dialog. A failure event started by a card is
// still running inside that card, so the owner's handler must not end up here.
void LifeTestAmpelGruppe::closeSubDialog() { m_pSubLightGroupForm.reset(); }

bool LifeTestAmpelGruppe::getDAActive() const { return m_pBtnA && m_pBtnA->text() == kShiftCaption; }

bool LifeTestAmpelGruppe::getAnforderungMauseGedruecked() const { return m_pImgAnf && m_pImgAnf->mousePressed(); }

void LifeTestAmpelGruppe::setMouseCursor(const QCursor& cursor) { m_pPanel->setCursor(cursor); }
QCursor LifeTestAmpelGruppe::getMouseCursor() const { return m_pPanel->cursor(); }

void LifeTestAmpelGruppe::raise(const NotifyEvent& event)
{
    if (m_bResetIsRunning || !event)
        return;
    // A copy: the handler may replace the event.
    const NotifyEvent handler = event;
    handler(this);
}

// Does nothing until the owner has set a failure handler. With one card a click toggles: a sound
// lamp gets the failure chosen by the flag, a failed one is repaired whichever flag comes. With
// several cards the lamp stays as it is and the dialog opens.
void LifeTestAmpelGruppe::LightClick(ImageLight* lamp, bool flag)
{
    if (lamp->getDisabled() || !m_OnFailureClickEvent)
        return;
    if (getLightsCount() == 1) {
        if (lamp->getFailure() == ImageLight::fsNone)
            lamp->setFailure(flag ? ImageLight::fsStateError : ImageLight::fsFilamentError);
        else
            lamp->setFailure(ImageLight::fsNone);
    }
    onFailureClicked();
}

void LifeTestAmpelGruppe::onFailureClicked()
{
    if (getLightsCount() == 1) {
        raise(m_OnFailureClickEvent);
        return;
    }
    // Closing the window only hides it, so the same dialog with its failures comes back.
    if (m_pSubLightGroupForm) {
        if (m_pSubLightGroupForm->isVisible())
            m_pSubLightGroupForm->raise();
        else
            m_pSubLightGroupForm->show();
        return;
    }
    m_pSubLightGroupForm = std::make_unique<TFormLifeTestGroup>();
    // Takes over number, caption, card count and type as they are now. The new cards start dark
    // and light up with the next setLights.
    m_pSubLightGroupForm->setParentLight(this);
    m_pSubLightGroupForm->move(m_pPanel->mapToGlobal(QPoint(0, 0)));
    m_pSubLightGroupForm->show();
}

// The sender is not needed, as all cards are read anew. If card 0 has a state error on red A and
// card 2 a filament error, red A here shows the filament error, in whichever order they are met.
void LifeTestAmpelGruppe::onFailureClicked(LifeTestAmpelGruppe* /*card*/)
{
    FailureMap merged;
    for (int card = 0; card < getLightsCount(); ++card) {
        for (const auto& [key, state] : getFailure(card)) {
            if (state == ImageLight::fsNone)
                continue;
            // A filament failure on any card wins over a state failure.
            auto& entry = merged[key];
            if (entry != ImageLight::fsFilamentError)
                entry = state;
        }
    }
    // Not setFailure, which would send the merged map back into the dialog.
    setMyFailure(merged);
    raise(m_OnFailureClickEvent);
}

void LifeTestAmpelGruppe::AnforderungClicked(ImageLight* /*lamp*/, bool flag)
{
    if (!m_OnAnforderungClickEvent)
        return;
    const ClickEvent handler = m_OnAnforderungClickEvent;
    handler(this, flag);
}

void LifeTestAmpelGruppe::BtnClickDown()
{
    m_bButtonPressed = true;
    raise(m_OnBtnAClickEvent);
}

void LifeTestAmpelGruppe::BtnClick()
{
    // Cleared before the event, so that a handler asking getBtnPressed sees the release. Each
    // click thus raises the event twice, on press and on release.
    m_bButtonPressed = false;
    if (m_pBtnA->lastModifiers() & Qt::ShiftModifier) {
        // The first Shift click turns the plain button into a latching one and holds it down. At
        // the next the group index is already 1, and the button's own down state decides whether
        // the latch ends. A click without Shift ends it in any case.
        if (m_pBtnA->groupIndex() == 0) {
            m_pBtnA->setGroupIndex(1);
            m_pBtnA->setDown(true);
        }
        if (m_pBtnA->down()) {
            m_pBtnA->setText(kShiftCaption);
        } else {
            m_pBtnA->setText(QStringLiteral("A"));
            m_pBtnA->setGroupIndex(0);
        }
    } else {
        m_pBtnA->setText(QStringLiteral("A"));
        m_pBtnA->setGroupIndex(0);
    }
    raise(m_OnBtnAClickEvent);
}

// Qt reports the second press of a quick pair as a double click, so both types count as a press.
// The event is passed on, as the button still has to handle it.
bool LifeTestAmpelGruppe::eventFilter(QObject* watched, QEvent* event)
{
    // Only the demand button is watched; the type is asked first, as a button being
    // destroyed still reports events.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        BtnClickDown();
    return QObject::eventFilter(watched, event);
}

namespace {

QLabel* designLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

TShape* designLed(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* shape = new TShape(parent);
    shape->setObjectName(QLatin1String(name));
    shape->setShape(TShape::stCircle);
    shape->setBrushColor(QColor(255, 251, 240));
    shape->setGeometry(geometry);
    return shape;
}

} // namespace

void designLamps(QWidget* panel, int left, int top, int size, int step)
{
    int y = top;
    for (const char* name : {"RotA", "RotB", "Gelb", "Gruen"}) {
        // The cross is created after its picture and therefore lies on top of it.
        for (const char* suffix : {"", "Cross"}) {
            auto* image = new QLabel(panel);
            image->setObjectName(QStringLiteral("Img") + QLatin1String(name) + QLatin1String(suffix));
            image->setGeometry(left, y, size, size);
        }
        y += step;
    }
}

QFrame* designGroupPanel(QWidget* parent, const QString& name, bool demandLamp)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(8, 20, 72, 154);
    QFont bold = panel->font();
    bold.setBold(true);
    designLabel(panel, "LbGroupNo", QStringLiteral("1"), QRect(4, 3, 24, 13))->setFont(bold);
    designLabel(panel, "LbCaption", QString(), QRect(3, 17, 66, 13), Qt::AlignHCenter | Qt::AlignVCenter);
    designLamps(panel, 8, 34, 20, 22);
    struct Led {
        const char* shape;
        const char* label;
        const char* text;
    };
    const Led leds[] = {{"ShapeRel", "LbRel", "Rel"},
                        {"Shape1_2", "Lb1_2", "1/2"},
                        {"ShapeAnf", "LbAnf", "Anf"},
                        {"ShapeSt", "LbSt", "St"}};
    // The LED rows stand at 36, 54, 72 and 90, which leaves the card count at 108. One more row
    // would push it to 126, into the button that starts at 124.
    int y = 36;
    for (const Led& led : leds) {
        if (demandLamp && QLatin1String(led.shape) == QLatin1String("ShapeAnf")) {
            auto* image = new QLabel(panel);
            image->setObjectName(QStringLiteral("ImgAnf"));
            image->setGeometry(34, y - 3, 14, 14);
        } else {
            designLed(panel, led.shape, QRect(36, y, 10, 10));
        }
        designLabel(panel, led.label, QLatin1String(led.text), QRect(50, y - 2, 20, 13));
        y += 18;
    }
    designLabel(panel, "LbK", QStringLiteral("K:"), QRect(36, y, 14, 13));
    designLabel(panel, "LabelKValue", QStringLiteral("1"), QRect(50, y, 18, 13));
    auto* button = new TSpeedButton(panel);
    button->setObjectName(QStringLiteral("BtnA"));
    button->setText(QStringLiteral("A"));
    button->setGeometry(8, 124, 56, 24);
    return panel;
}
