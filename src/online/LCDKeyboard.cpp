/*
 * Turns mouse clicks on the keys of a group box into key codes for the owner. designKeyboard can
 * build the keys; InitKeyboard then finds them by object name in kKeyboardKeys and hooks them up.
 * A press goes through eventFilter to ButtonDown, which joins the key's code with the held Shift
 * and Strg keys, stores it in m_Keycode and raises the click event; ButtonUp does so for the two
 * keys that also report their release. Shift and Strg themselves run through
 * SpeedButtonToggleClick, which changes what is held and raises an event of its own.
 */
#include "online/LCDKeyboard.h"

#include "common/Exception.h"
#include "online/SpeedButton.h"
#include "text/StringTools.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

struct KeyboardKey {
    const char* name;
    const char* caption;
    int row;
    int col;
    LCDKeyboard::TastenCode number;
    // In rows 1 to 5 this is 8 * (row - 1) + col, so Start in row 2, column 5 has 13. Shift and
    // Strg hold 0, as they are sent only as part of another key's code; OK and the arrows run from
    // 41 to 45.
    uint8_t press;
};

// Caption "" marks the arrow keys, which show pictures.
const KeyboardKey kKeyboardKeys[] = {
    {"ButtonF1", "F1", 1, 1, LCDKeyboard::tcF1, 1},
    {"ButtonF2", "F2", 1, 2, LCDKeyboard::tcF2, 2},
    {"ButtonF3", "F3", 1, 3, LCDKeyboard::tcF3, 3},
    {"ButtonF4", "F4", 1, 4, LCDKeyboard::tcF4, 4},
    {"ButtonF5", "F5", 1, 5, LCDKeyboard::tcF5, 5},
    {"ButtonLicht", "Licht", 2, 1, LCDKeyboard::tcLicht, 9},
    {"ButtonLSAEin", "LSA  Ein", 2, 2, LCDKeyboard::tcLSAEin, 10},
    {"ButtonLSAAus", "LSA  Aus", 2, 3, LCDKeyboard::tcLSAAus, 11},
    {"ButtonStoLo", "Störung  löschen", 2, 4, LCDKeyboard::tcStoerungLoeschen, 12},
    {"ButtonStart", "Start", 2, 5, LCDKeyboard::tcStart, 13},
    {"ButtonProg", "Prog.  Manuell", 3, 1, LCDKeyboard::tcProg, 17},
    {"ButtonUhr", "Uhr  Betrieb", 3, 2, LCDKeyboard::tcUhr, 18},
    {"ButtonDCF", "DCF  Uhr", 3, 3, LCDKeyboard::tcDCF, 19},
    {"ButtonExtern", "Prog.  Extern", 3, 4, LCDKeyboard::tcExtern, 20},
    {"ButtonNot", "Not-  Prog.", 3, 5, LCDKeyboard::tcNotProg, 21},
    {"ButtonBlinken", "Blinken", 4, 1, LCDKeyboard::tcBlinken, 25},
    {"ButtonHand", "Hand  Betrieb", 4, 2, LCDKeyboard::tcHandBetrieb, 26},
    {"ButtonTaster", "Hand  Taster", 4, 3, LCDKeyboard::tcHandTaster, 27},
    {"ButtonAlle", "Alle  Anford.  setzen", 4, 4, LCDKeyboard::tcAlleAnf, 28},
    {"ButtonMax", "Max  Grün", 4, 5, LCDKeyboard::tcMaxGruen, 29},
    {"ButtonDisLinks", "Display  <<", 5, 1, LCDKeyboard::tcDisplayLinks, 33},
    {"ButtonShift", "Shift", 5, 2, LCDKeyboard::tcShift, 0},
    {"ButtonMenue", "Menü", 5, 3, LCDKeyboard::tcMenue, 35},
    {"ButtonControl", "Strg", 5, 4, LCDKeyboard::tcCtrl, 0},
    {"ButtonDisRechts", "Display  >>", 5, 5, LCDKeyboard::tcDisplayRechts, 37},
    {"ButtonUp", "", 6, 3, LCDKeyboard::tcBtnUp, 41},
    {"ButtonLeft", "", 7, 2, LCDKeyboard::tcBtnLinks, 42},
    {"ButtonOk", "OK", 7, 3, LCDKeyboard::tcBtnOk, 43},
    {"ButtonRight", "", 7, 4, LCDKeyboard::tcBtnRechts, 44},
    {"ButtonDown", "", 8, 3, LCDKeyboard::tcBtnUnten, 45},
};

const KeyboardKey* keyboardKeyNamed(const QString& name)
{
    for (const KeyboardKey& key : kKeyboardKeys) {
        if (name == QLatin1String(key.name))
            return &key;
    }
    return nullptr;
}

const QString kShiftKey = QStringLiteral("ButtonShift");
const QString kControlKey = QStringLiteral("ButtonControl");

// A plain panel, not one of the controls that derive from a frame (labels and the like).
bool isKeyPanel(const QObject* control) { return control && control->metaObject() == &QFrame::staticMetaObject; }

bool isKeyKind(const QObject* control)
{
    return qobject_cast<const QPushButton*>(control) || qobject_cast<const TSpeedButton*>(control) || isKeyPanel(control);
}

// A panel has no down state, so its Tag property stands in: 1 is held, 0 is free.
int keyPanelTag(const QObject* panel) { return panel->property("Tag").toInt(); }

} // namespace

LCDKeyboard::LCDKeyboard() = default;
LCDKeyboard::~LCDKeyboard() = default;

// Goes by object name, so captions may change freely, but a renamed control is no longer a key and
// gives tcNone.
LCDKeyboard::TastenCode LCDKeyboard::getTastenCode(const QWidget* control)
{
    const KeyboardKey* key = control ? keyboardKeyNamed(control->objectName()) : nullptr;
    return key ? key->number : tcNone;
}

uint8_t LCDKeyboard::pressCode(TastenCode number)
{
    for (const KeyboardKey& key : kKeyboardKeys) {
        if (key.number == number)
            return key.press;
    }
    return 0;
}

// Only these two keys report being let go: Störung löschen sends 12 on press and 14 on release, OK
// 43 and 46. For the others 0 means nothing to send.
uint8_t LCDKeyboard::releaseCode(const QString& name)
{
    if (name == QLatin1String("ButtonStoLo"))
        return 14;
    if (name == QLatin1String("ButtonOk"))
        return 46;
    return 0;
}

// The controls must exist and carry their names before this call. Call it once per group, since a
// second connect would toggle Shift and Strg twice per click.
void LCDKeyboard::InitKeyboard(QWidget* keyboardGroup)
{
    m_KeyboardGroup = keyboardGroup;
    for (QObject* child : keyboardGroup->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || !isKeyKind(control))
            continue;
        const TastenCode n = getTastenCode(control);
        // The order of TastenCode matters here and in ButtonDown: Shift and Strg have to lie
        // outside this range to reach the second branch.
        if (n >= tcF1 && n <= tcBtnUnten) {
            control->installEventFilter(this);
        } else if (n == tcShift || n == tcCtrl) {
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                connect(button, &QAbstractButton::clicked, this, [this, button] { SpeedButtonToggleClick(button); });
            else
                control->installEventFilter(this);
        }
        // Two spaces in a caption mark a line break; the carriage return is dropped so that only
        // the newline stays in the button text.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(StringTools::replaceDoubleSpaceWithCRLF(button->text()).remove(QLatin1Char('\r')));
    }
}

QWidget* LCDKeyboard::getControl(const QString& name) const
{
    if (!m_KeyboardGroup)
        return nullptr;
    return m_KeyboardGroup->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Holds or frees a modifier key by whichever means the control offers: group index and down state
// for a speed button, the Tag for a panel. A missing control is ignored.
void LCDKeyboard::pushSpeedButton(const QString& name, bool down)
{
    QWidget* control = getControl(name);
    if (auto* button = qobject_cast<TSpeedButton*>(control)) {
        if (down) {
            // A group of its own: its place among the group's children, never 0.
            button->setGroupIndex(int(m_KeyboardGroup->children().indexOf(button)) + 1);
            button->setDown(true);
        } else {
            button->setGroupIndex(0);
        }
    } else if (isKeyPanel(control)) {
        control->setProperty("Tag", down ? 1 : 0);
    }
}

bool LCDKeyboard::held(const QString& name) const
{
    const QWidget* control = getControl(name);
    if (const auto* button = qobject_cast<const TSpeedButton*>(control))
        return button->down();
    return isKeyPanel(control) && keyPanelTag(control) == 1;
}

// A snapshot, not a live view: ButtonDown takes it before freeing the keys, so the flags still
// tell which modifiers went with the key.
void LCDKeyboard::UpdateCtrlShiftState()
{
    m_btnClickShiftPressed = held(kShiftKey);
    m_btnClickControlPressed = held(kControlKey);
}

void LCDKeyboard::raise(const NotifyEvent& event)
{
    if (!event)
        return;
    // A copy, so a handler that replaces the event does not destroy itself while running.
    const NotifyEvent handler = event;
    handler(this);
}

// The modifiers are read first and freed next, so each counts for one key only. Then the code is
// built: F3 gives 3, with Shift 3 + 64 = 67, with both 3 + 64 + 128 = 195. The largest, 45 + 192 =
// 237, still fits a byte.
void LCDKeyboard::ButtonDown(QObject* sender)
{
    UpdateCtrlShiftState();
    m_Keycode = 0;
    pushSpeedButton(kShiftKey, false);
    pushSpeedButton(kControlKey, false);
    m_btnClickControl = sender;
    auto* control = qobject_cast<QWidget*>(sender);
    if (!control)
        return;
    const TastenCode n = getTastenCode(control);
    if (n < tcF1 || n > tcBtnUnten)
        throw Exception(QStringLiteral("unknown key code"));
    m_Keycode = uint8_t(pressCode(n) + (m_btnClickShiftPressed ? 64 : 0) + (m_btnClickControlPressed ? 128 : 0));
    raise(m_OnBtnClickEvent);
}

void LCDKeyboard::ButtonUp(QObject* sender)
{
    if (auto* control = qobject_cast<QWidget*>(sender)) {
        m_Keycode = releaseCode(control->objectName());
        if (m_Keycode != 0)
            raise(m_OnBtnClickEvent);
    }
    // Gives the group the focus after each release, also when the key had no release code.
    if (m_KeyboardGroup)
        m_KeyboardGroup->setFocus();
}

void LCDKeyboard::SpeedButtonToggleClick(QObject* sender)
{
    m_btnClickControl = sender;
    if (auto* button = qobject_cast<TSpeedButton*>(sender)) {
        // A click on a held button has already let it up; it leaves its own group then.
        if (button->groupIndex() == 0)
            pushSpeedButton(button->objectName(), true);
        else
            pushSpeedButton(button->objectName(), false);
    } else if (isKeyPanel(sender)) {
        pushSpeedButton(sender->objectName(), keyPanelTag(sender) != 1);
    }
    UpdateCtrlShiftState();
    raise(m_onToggleClick);
}

// Only the left button counts, and a double click is treated as another press so quick clicking
// loses no key. The event is passed on in the end, so the buttons still react to the mouse
// themselves.
bool LCDKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    const TastenCode n = getTastenCode(qobject_cast<QWidget*>(watched));
    if (n == tcShift || n == tcCtrl) {
        // A panel in a modifier's role: its click is the release of the mouse.
        if (type == QEvent::MouseButtonRelease)
            SpeedButtonToggleClick(watched);
    } else if (type == QEvent::MouseButtonRelease) {
        ButtonUp(watched);
    } else {
        ButtonDown(watched);
    }
    return QObject::eventFilter(watched, event);
}

namespace {

QPixmap keyArrowPicture(int dx, int dy)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // A triangle pointing along (dx, dy).
    const QPointF c(10, 10);
    // For right, (1, 0), the tip is (17, 10) and the base corners are (5, 3) and (5, 17).
    const QPointF tip = c + QPointF(dx * 7, dy * 7);
    const QPointF side(dy * 7, -dx * 7);
    const QPointF base = c - QPointF(dx * 5, dy * 5);
    painter.drawPolygon(QPolygonF({tip, base + side, base - side}));
    return picture;
}

} // namespace

// Only lays out the keys; they send nothing until InitKeyboard gets the returned group, which also
// breaks the double-space captions into lines.
QGroupBox* designKeyboard(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral("Tastatur"), parent);
    group->setObjectName(QStringLiteral("GroupBoxTastatur"));
    group->setFocusPolicy(Qt::ClickFocus);
    group->resize(5 * 54 + 14, 8 * 54 + 26);
    for (const KeyboardKey& key : kKeyboardKeys) {
        // A little wider than high, so the two-line captions fit between the button's edges.
        const QRect geometry(8 + (key.col - 1) * 54, 20 + (key.row - 1) * 54, 50, 48);
        QAbstractButton* button = nullptr;
        if (key.number == LCDKeyboard::tcShift || key.number == LCDKeyboard::tcCtrl) {
            auto* speed = new TSpeedButton(group);
            speed->setAllowAllUp(true);
            button = speed;
        } else {
            auto* push = new QPushButton(group);
            // Keeps Enter in a dialog from pressing a key; NoFocus below keeps a click from moving
            // the focus onto it.
            push->setAutoDefault(false);
            push->setFocusPolicy(Qt::NoFocus);
            button = push;
        }
        button->setObjectName(QLatin1String(key.name));
        button->setText(QString::fromUtf8(key.caption));
        button->setGeometry(geometry);
        const int dx = key.number == LCDKeyboard::tcBtnLinks ? -1 : key.number == LCDKeyboard::tcBtnRechts ? 1 : 0;
        const int dy = key.number == LCDKeyboard::tcBtnUp ? -1 : key.number == LCDKeyboard::tcBtnUnten ? 1 : 0;
        if (dx != 0 || dy != 0) {
            button->setIcon(QIcon(keyArrowPicture(dx, dy)));
            button->setIconSize(QSize(20, 20));
        }
    }
    return group;
}
