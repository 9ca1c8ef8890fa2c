#include "FMessageBox.h"

#include "widgets/DisplayScaling.h"
#include "MainWindowServices.h"
#include "ModalRunner.h"
#include "common/MessageHook.h"
#include "text/Texts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <cmath>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

using namespace MsgBoxAnswer;

TMsgBox* TMsgBox::m_pMsgBox = nullptr;

namespace {

// The window that asks, as the code path knows it, else the main window. The box belongs to
// it, so answering the box returns the user there and not to the main window.
QWidget* fragendesFenster()
{
    // A message that follows a dialog, or one a window says it asks, belongs to that window,
    // even while the window manager still activates another one.
    if (QWidget* caller = ModalRunner::returnedTo())
        return caller;
    // A timer, a queued notice, a key or a click of a window asks for that window, whichever
    // one is active then.
    if (QWidget* caller = askingWindow())
        return caller;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible())
        return active;
    IMainWindowServices* services = mainWindowServices();
    return services ? services->mainWidget() : nullptr;
}

TMsgBox::Presenter& presenter()
{
    static TMsgBox::Presenter p = [](TMsgBox& box) { return box.exec(); };
    return p;
}

TMsgBox::Beeper& beeper()
{
    static TMsgBox::Beeper b = [](int) { QApplication::beep(); };
    return b;
}

// Labels break lines only at line feeds; table texts may carry CR LF or a lone CR.
QString displayText(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

// The size an auto-sizing label takes for the text: unwrapped, or wrapped at a width.
QSize measureText(const QFont& font, const QString& text, int wrapWidth)
{
    const QFontMetrics fm(font);
    // An empty label still measures one blank, one line high.
    const QString t = text.isEmpty() ? QStringLiteral(" ") : text;
    if (wrapWidth <= 0)
        return fm.size(0, t);
    return fm.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, t).size();
}

struct ButtonSlot {
    int slot;    // 1 rightmost, 3 leftmost
    int textId;  // caption
    int result;
};

// The buttons of each kind, from left to right.
QVector<ButtonSlot> buttonsFor(int kind)
{
    switch (kind) {
    case MbOkCancel: return {{2, 10805, Ok}, {1, 10802, Abbrechen}};
    case MbAbortRetryIgnore: return {{3, 10802, Abbrechen}, {2, 10801, Wiederholen}, {1, 10800, Ignorieren}};
    case MbYesNoCancel: return {{3, 10804, Ja}, {2, 10803, Nein}, {1, 10802, Abbrechen}};
    case MbYesNo: return {{2, 10804, Ja}, {1, 10803, Nein}};
    case MbRetryCancel: return {{2, 10801, Wiederholen}, {1, 10802, Abbrechen}};
    default: return {{1, 10805, Ok}};
    }
}

QPixmap symbol(QStyle::StandardPixmap which, int size)
{
    return QApplication::style()->standardIcon(which).pixmap(size, size);
}

} // namespace

TMsgBox::Presenter TMsgBox::setPresenter(Presenter p)
{
    return std::exchange(presenter(), p ? std::move(p) : Presenter([](TMsgBox& box) { return box.exec(); }));
}

TMsgBox::Beeper TMsgBox::setBeeper(Beeper b)
{
    return std::exchange(beeper(), b ? std::move(b) : Beeper([](int) { QApplication::beep(); }));
}

TMsgBox::TMsgBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MsgBox"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Message Box"));
    setModal(true);
    m_ppi = TDisplayScaling::windowPpi(this);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240)); // cream
    setPalette(pal);
    setAutoFillBackground(true);
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(scaled(11));
    setFont(windowFont);
    QFont textFont(QStringLiteral("Segoe UI"));
    textFont.setPixelSize(scaled(12));

    const int clientW = scaled(206);
    const int clientH = scaled(125);

    LabelMessage = new QLabel(this);
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    LabelMessage->setTextFormat(Qt::PlainText);
    LabelMessage->setWordWrap(true);
    LabelMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelMessage->setFont(textFont);
    LabelMessage->setGeometry(scaled(10), scaled(10), scaled(186), scaled(71));
    m_labelRight = clientW - LabelMessage->geometry().right() - 1;
    m_labelBottom = clientH - LabelMessage->geometry().bottom() - 1;

    LabelHelper = new QLabel(this);
    LabelHelper->setObjectName(QStringLiteral("LabelHelper"));
    LabelHelper->setTextFormat(Qt::PlainText);
    LabelHelper->setFont(textFont);
    LabelHelper->move(scaled(8), scaled(8));
    LabelHelper->hide();

    const int imageSize = scaled(34);
    auto makeImage = [&](const char* name, QStyle::StandardPixmap which) {
        auto* image = new QLabel(this);
        image->setObjectName(QLatin1String(name));
        image->setPixmap(symbol(which, imageSize));
        image->setGeometry(scaled(10), LabelMessage->y(), imageSize, imageSize);
        image->hide();
        return image;
    };
    ImageError = makeImage("ImageError", QStyle::SP_MessageBoxCritical);
    ImageWarning = makeImage("ImageWarning", QStyle::SP_MessageBoxWarning);
    ImageInformation = makeImage("ImageInformation", QStyle::SP_MessageBoxInformation);
    ImageQuestion = makeImage("ImageQuestion", QStyle::SP_MessageBoxQuestion);

    // Created right to left; the tab order then runs from the leftmost button.
    const int lefts[3] = {108, 10, -90};
    QPushButton** made[3] = {&Btn1, &Btn2, &Btn3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Btn%1").arg(i + 1));
        b->setFont(textFont);
        // As on the platform the boxes come from: Enter presses the focused button.
        b->setAutoDefault(true);
        b->setDefault(false);
        b->setGeometry(scaled(lefts[i]), scaled(92), scaled(88), scaled(25));
        b->hide();
        m_buttonRight[i] = clientW - b->geometry().right() - 1;
        *made[i] = b;
    }
    m_buttonBottom = clientH - Btn1->geometry().bottom() - 1;
    setTabOrder(Btn3, Btn2);
    setTabOrder(Btn2, Btn1);

    resize(clientW, clientH);
    cMaxMessageBoxWidth = int(800.0 * TDisplayScaling(static_cast<QWidget*>(this)).displaySkalierungsFaktor);
}

int TMsgBox::scaled(int designValue) const
{
    // Design values are at 96 pixels per inch; the window is built at its own density.
    return int(std::lround(double(designValue) * m_ppi / 96.0));
}

QString TMsgBox::messageText() const { return LabelMessage->text(); }

QPushButton* TMsgBox::buttonFor(int result) const
{
    for (QPushButton* b : {Btn3, Btn2, Btn1}) {
        if (!b->isHidden() && b->property("modalResult").toInt() == result)
            return b;
    }
    return nullptr;
}

namespace {

// A notice asked for while another box is open, shown once that one is answered; or a
// caller's question, asked then.
struct Wartend {
    QString text;
    QString caption;
    int flags;
    std::function<void()> frage;
};

std::deque<Wartend>& wartende()
{
    static std::deque<Wartend> boxes;
    return boxes;
}

} // namespace

int TMsgBox::ShowMessageBox(const QString& text, const QString& caption, int flags)
{
    const bool notice = (flags & MbButtonsMask) == MbOk;
    if (insidePump()) {
        if (notice) {
            ShowMessageBoxLater(text, caption, flags);
            return -1;
        }
        // A question here would stop both lines until it is answered.
        qWarning("message box: a question asked inside the communication pump: %s", qPrintable(text));
    }
    if (m_pMsgBox && notice) {
        // A notice waits its turn: nobody waits for its answer.
        wartende().push_back({text, caption, flags, {}});
        return -1;
    }
    // A question is never answered for the user: asked while another box is open (from a
    // timer, a queued call or a line's answer running in that box's event loop), it is shown
    // on top of that box, owned by it, and its caller gets the user's answer.
    const int result = zeige(text, caption, flags);
    while (!wartende().empty() && !m_pMsgBox) {
        const Wartend w = wartende().front();
        wartende().pop_front();
        if (w.frage)
            w.frage();
        else
            zeige(w.text, w.caption, w.flags);
    }
    return result;
}

void TMsgBox::WhenNoBoxOpen(std::function<void()> ask)
{
    if (insidePump()) {
        QMetaObject::invokeMethod(
            qApp, [ask = std::move(ask)]() mutable { WhenNoBoxOpen(std::move(ask)); }, Qt::QueuedConnection);
        return;
    }
    if (m_pMsgBox) {
        wartende().push_back({{}, {}, 0, std::move(ask)});
        return;
    }
    ask();
}

int TMsgBox::zeige(const QString& text, const QString& caption, int flags)
{
    // The asking window may go while its box is open; it then takes the box with it. A box
    // asked while another is open belongs to that one, above it.
    const QPointer<TMsgBox> darunter(m_pMsgBox);
    QPointer<QWidget> owner = darunter ? static_cast<QWidget*>(darunter.data()) : fragendesFenster();
    QPointer<TMsgBox> box(new TMsgBox(owner));
    m_pMsgBox = box.data();
    struct Reset {
        QPointer<TMsgBox>& box;
        const QPointer<TMsgBox>& darunter;
        ~Reset()
        {
            TMsgBox::m_pMsgBox = darunter.data();
            delete box.data();
        }
    } reset{box, darunter};
    const int result = box->MessageBoxW(text, caption, flags);
    // A box may close onto whichever window the window manager takes then: answered, the
    // user is back in the window that asked.
    if (owner && QApplication::activeWindow() != owner)
        ModalRunner::backTo(owner);
    askingWindowGoesOn(owner);
    return result;
}

void TMsgBox::installAsHook()
{
    MessageHook::install([](const QString& text, const QString& caption, int flags) {
        return ShowMessageBox(text, caption, flags);
    });
}

int TMsgBox::ShowMessageBox(int textId, int captionId, int flags)
{
    return ShowMessageBox(LoadStr(textId), LoadStr(captionId), flags);
}

void TMsgBox::ShowMessageBoxLater(const QString& text, const QString& caption, int flags, QWidget* fuerFenster)
{
    // The notice belongs to the window whose code asked for it, not to the one active when
    // it comes.
    QPointer<QWidget> fuer = fuerFenster ? fuerFenster : askingWindow();
    QMetaObject::invokeMethod(
        qApp,
        [text, caption, flags, fuer] {
            askingWindowGoesOn(fuer);
            ShowMessageBox(text, caption, flags);
        },
        Qt::QueuedConnection);
}

int TMsgBox::MessageBoxW(const QString& text, const QString& caption, int flags)
{
    m_flags = flags;
    const QString shown = displayText(text);
    LabelHelper->setText(shown);
    LabelMessage->setText(shown);
    const int step = Btn1->x() - Btn2->x();
    setWindowTitle(caption);

    const int kind = flags & MbButtonsMask;
    QPushButton* bySlot[4] = {nullptr, Btn1, Btn2, Btn3};
    for (const ButtonSlot& s : buttonsFor(kind)) {
        QPushButton* b = bySlot[s.slot];
        b->setText(LoadStr(s.textId));
        b->setProperty("modalResult", s.result);
        const int result = s.result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        b->show();
    }
    if (kind == MbAbortRetryIgnore || kind == MbYesNoCancel)
        setClientSize(width() + step, height());

    QLabel* image = nullptr;
    switch (flags & MbIconMask) {
    case MbIconError: image = ImageError; break;
    case MbIconQuestion: image = ImageQuestion; break;
    case MbIconWarning: image = ImageWarning; break;
    case MbIconInformation: image = ImageInformation; break;
    default: break;
    }
    if (image) {
        LabelMessage->setGeometry(LabelMessage->x() + image->width(), LabelMessage->y(),
                                  LabelMessage->width() - image->width(), LabelMessage->height());
        image->show();
        beeper()(flags & MbIconMask);
    }

    m_OffsetMemeoDlgX = width() - LabelMessage->width();
    m_OffsetMemeoDlgY = height() - LabelMessage->height();
    m_MinSizeX = width();
    m_MinSizeY = height();
    m_startPPI = TDisplayScaling::windowPpi(this);

    return presenter()(*this);
}

void TMsgBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_sized)
        return;
    m_sized = true;
    FormShow();
    placeOverMainWindow();
    if (QPushButton* b = startButton())
        b->setFocus(Qt::OtherFocusReason);
}

int TMsgBox::startAnswer()
{
    QPushButton* start = startButton();
    if (!start)
        return -1;
    start->click();
    return result();
}

QPushButton* TMsgBox::startButton() const
{
    // The shown buttons from left to right.
    std::vector<QPushButton*> shown;
    for (QPushButton* b : {Btn3, Btn2, Btn1}) {
        if (!b->isHidden())
            shown.push_back(b);
    }
    const std::size_t index = (m_flags & MbDefButton2) ? 1 : 0;
    return index < shown.size() ? shown[index] : nullptr;
}

void TMsgBox::FormShow()
{
    const QSize helper = measureText(LabelHelper->font(), LabelHelper->text(), 0);
    LabelHelper->resize(helper);
    const int w = helper.width() + 8;
    const int h = helper.height() + 8;

    const float s = float(TDisplayScaling::windowPpi(this)) / float(m_startPPI);
    m_OffsetMemeoDlgX = int(float(m_OffsetMemeoDlgX) * s);
    m_OffsetMemeoDlgY = int(float(m_OffsetMemeoDlgY) * s);
    m_MinSizeX = int(float(m_MinSizeX) * s);
    m_MinSizeY = int(float(m_MinSizeY) * s);

    int newW = std::max(w + m_OffsetMemeoDlgX, m_MinSizeX);
    int newH = std::max(h + m_OffsetMemeoDlgY, m_MinSizeY);
    if (newW > cMaxMessageBoxWidth) {
        const QSize wrapped = measureText(LabelHelper->font(), LabelHelper->text(), cMaxMessageBoxWidth);
        LabelHelper->resize(wrapped);
        newW = wrapped.width() + m_OffsetMemeoDlgX;
        newH = wrapped.height() + m_OffsetMemeoDlgY;
    }

    int imageTop = LabelMessage->y();
    if (newH <= m_MinSizeY)
        imageTop = (newH - m_OffsetMemeoDlgY - ImageError->height()) / 2 + LabelMessage->y();
    for (QLabel* image : {ImageError, ImageWarning, ImageInformation, ImageQuestion})
        image->move(image->x(), imageTop);

    setClientSize(newW, newH);
}

void TMsgBox::setClientSize(int width, int height)
{
    LabelMessage->setGeometry(LabelMessage->x(), LabelMessage->y(),
                              width - LabelMessage->x() - m_labelRight,
                              height - LabelMessage->y() - m_labelBottom);
    QPushButton* buttons[3] = {Btn1, Btn2, Btn3};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = buttons[i];
        b->move(width - m_buttonRight[i] - b->width(), height - m_buttonBottom - b->height());
    }
    setFixedSize(width, height);
}

void TMsgBox::placeOverMainWindow()
{
    IMainWindowServices* services = mainWindowServices();
    QWidget* main = services ? services->mainWidget() : nullptr;
    QRect over;
    if (main && main->isVisible())
        over = main->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    if (over.isValid())
        move(over.center() - QPoint(width() / 2, height() / 2));
}

void TMsgBox::keyPressEvent(QKeyEvent* event)
{
    // Escape gives the way back where the box offers one ("Abbrechen" beside "Ja" and
    // "Nein"), or the safe answer a box names; elsewhere it does nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        QPushButton* safe = (m_flags & MbDefButton2) ? startButton() : nullptr;
        if ((m_flags & MbButtonsMask) == MbYesNoCancel)
            safe = buttonFor(Abbrechen);
        if (safe)
            safe->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMsgBox::reject()
{
    // The close box answers "cancel" in every layout.
    done(Abbrechen);
}

void TMsgBox::showResultString(int result)
{
    static const char* const names[] = {"",      "OK", "Cancel", "Abort",  "Wiederholen",
                                        "Ignorieren", "Ja", "Nein", "", "", "Erneut versuchen",
                                        "Weiter"};
    const QString name = result >= 0 && result <= 11 ? QString::fromUtf8(names[result]) : QString();
    ShowMessageBox(name, QStringLiteral("Ergebnis"), MbOk);
}

void TMsgBox::Test()
{
    auto platformBox = [](const QString& text, const QString& caption, int flags) {
        QMessageBox box;
        box.setWindowTitle(caption);
        box.setText(text);
        switch (flags & MbIconMask) {
        case MbIconError: box.setIcon(QMessageBox::Critical); break;
        case MbIconQuestion: box.setIcon(QMessageBox::Question); break;
        case MbIconWarning: box.setIcon(QMessageBox::Warning); break;
        case MbIconInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        switch (flags & MbButtonsMask) {
        case MbOkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MbAbortRetryIgnore: box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore); break;
        case MbYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        case MbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MbRetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
        }
        box.exec();
    };
    auto pair = [&](const QString& text, const QString& caption, int flags) {
        platformBox(text, caption, flags);
        ShowMessageBox(text, caption, flags);
    };

    const QString shortText = QStringLiteral("Kurzer Text");
    QString longText;
    for (int i = 0; i < 12; ++i)
        longText += QStringLiteral("Ein langer Text ohne Zeilenumbruch, der umgebrochen werden muss. ");
    QString longLines;
    for (int i = 0; i < 8; ++i)
        longLines += QStringLiteral("Zeile %1 eines langen Textes mit Zeilenumbrüchen\r\n").arg(i + 1);

    pair(shortText, QStringLiteral("Test"), 0);
    pair(longText, QStringLiteral("Test"), 0);
    pair(longLines, QStringLiteral("Test"), 0);
    for (int kind = MbOk; kind <= MbRetryCancel; ++kind)
        pair(shortText, QStringLiteral("Buttons %1").arg(kind), kind);
    for (int image : {MbIconError, MbIconQuestion, MbIconWarning, MbIconInformation})
        pair(shortText, QStringLiteral("Bild %1").arg(image, 0, 16), image);

    const struct {
        const char* text;
        int flags;
    } buttons[] = {{"Bitte OK drücken", MbOk},
                   {"Bitte Abbruch drücken", MbOkCancel},
                   {"Bitte Ja drücken", MbYesNo},
                   {"Bitte Nein drücken", MbYesNo},
                   {"Bitte Wiederholen drücken", MbRetryCancel},
                   {"Bitte ignorieren drücken", MbAbortRetryIgnore}};
    for (const auto& b : buttons)
        showResultString(ShowMessageBox(QString::fromUtf8(b.text), QStringLiteral("Button Test"), b.flags));
}
