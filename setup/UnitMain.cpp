/*
 * Drives the setup wizard from process start to finish page. FormCreate starts either from the
 * package or, with /RAD, as the elevated second process that takes the user's choices from a
 * hand-over file; both paths join in commonStart. FormActivate installs at once in elevated and
 * silent runs, while otherwise the Install button leads through installChecks to PerformInstall
 * or, if rights are missing, to handOver. All stages share one SetupState; its SetupData and
 * LanguageFile are emptied around the hand-over and at the end, so code running after that must
 * reload them. The small methods at the end let the installation steps change the window.
 */
#include "UnitMain.h"

#include "CommandLine.h"
#include "Commands.h"
#include "Expander.h"
#include "FinishActions.h"
#include "Launcher.h"
#include "LinkLabel.h"
#include "Package.h"
#include "Prerequisites.h"
#include "Services.h"
#include "SetupDialogs.h"
#include "SetupKeys.h"
#include "SetupMessages.h"
#include "UnitLicense.h"
#include "UnitOptions.h"
#include "UserVariables.h"
#include "platform/CodePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <cstdio>

namespace setup {

namespace {

constexpr int kClientWidth = 494;
constexpr int kClientHeight = 376;
const QString kGrey = QStringLiteral("#808080");

// Holds the function that runs the options dialog; a function-local static, so the modal default
// is in place before the first use.
OptionsRunner& optionsRunner()
{
    static OptionsRunner current = [](TFormOptions& dialog) { dialog.exec(); };
    return current;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The role "text" colours both WindowText and ButtonText, so that one call serves labels and
// buttons; any other role sets the window background.
void setColour(QWidget* w, const QString& role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role == QLatin1String("text") ? QPalette::WindowText : QPalette::Window, colour);
    if (role == QLatin1String("text"))
        p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

// Windows colours hold red in the low byte; palette-relative values carry 0x02 on top.
QColor windowsColour(qint64 value)
{
    // Example: 16744448 is 0xFF8000, which gives red 0, green 128 and blue 255, the light blue of
    // the links. Bits above the third byte are ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor colourKey(const SetupState& state, const char* key, qint64 fallback)
{
    qint64 value = 0;
    // The fallback serves for a missing key and also for text that is no integer.
    if (!parseSetupInteger(state.SetupData.readString(QStringLiteral("GUI"), QLatin1String(key)), &value))
        value = fallback;
    return windowsColour(value);
}

void setPixelFont(QWidget* w, int pixels, const QString& family = {})
{
    QFont f = w->font();
    if (!family.isEmpty())
        f.setFamily(family);
    f.setPixelSize(pixels);
    w->setFont(f);
}

// The names must match exactly, including their case; an empty or unknown style leaves the font as
// it is.
void applyStyle(QWidget* w, const QString& style)
{
    QFont f = w->font();
    if (style == QLatin1String("Bold")) {
        f.setBold(true);
    } else if (style == QLatin1String("Italic")) {
        f.setItalic(true);
    } else if (style == QLatin1String("Underline")) {
        f.setUnderline(true);
    } else if (style == QLatin1String("Bold Italic")) {
        f.setBold(true);
        f.setItalic(true);
    } else {
        return;
    }
    w->setFont(f);
}

} // namespace

// The registry values say whether the light theme is on, so 0 means dark. One of the two being 0
// is enough, a missing value counts as light, and a value stored as text is parsed as a number.
bool SystemUsesDarkTheme(const SetupState& state)
{
    const QString key = QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
    auto dark = [&](const char* name) {
        const auto value = state.Platform.registry.readValue(key, QLatin1String(name));
        if (!value)
            return false;
        if (value->type == Registry::Type::Dword || value->type == Registry::Type::Qword)
            return value->number == 0;
        qint64 n = 0;
        return parseSetupInteger(value->text, &n) && n == 0;
    };
    return dark("AppsUseLightTheme") || dark("SystemUsesLightTheme");
}

int LanguageFlagIndex(const QString& language)
{
    // The position of a name is its picture number and has to agree with the cases in
    // LanguageFlagPicture: "German" gives 1. The null entry holds number 6 free, so that the later
    // ones do not shift. An unknown language gives -1, for which there is no picture.
    static const char* const names[] = {"english", "german", "spanish", "russian", "italian", "french", nullptr, "chinese",
                                        "turkish", "czech", "greek", "slovenian", "hungarian", "portuguese",
                                        "brazilian portuguese", "hebrew", "thai", "dutch", "swedish", "farsi", "finnish",
                                        "hindi", "polish", "catalan"};
    const QString lower = language.toLower();
    for (int i = 0; i < int(std::size(names)); ++i)
        if (names[i] && lower == QLatin1String(names[i]))
            return i;
    return -1;
}

// Paints the flag in code on a pixmap of 24 by 16 pixels. A number without a case gives a null
// pixmap, which callers test before they set an icon.
QPixmap LanguageFlagPicture(int index)
{
    constexpr int w = 24;
    constexpr int h = 16;
    const auto rgb = [](unsigned v) { return QColor(QRgb(0xFF000000u | v)); };
    const QColor white = rgb(0xFFFFFF), red = rgb(0xD52B1E), blue = rgb(0x0039A6), green = rgb(0x009246), yellow = rgb(0xFFCE00);
    QPixmap flag(w, h);
    flag.fill(white);
    QPainter p(&flag);
    p.setPen(Qt::NoPen);
    // Bands across (top to bottom) or down (left to right) with their relative widths.
    const auto bands = [&](bool downwards, std::initializer_list<std::pair<QColor, int>> list) {
        // Each edge is computed from the running sum of the shares, not from a rounded band width,
        // so there is no gap and the last band ends at the border. Three equal bands over 16
        // pixels end at 5, 10 and 16 and so are 5, 5 and 6 pixels high; shares 2 and 3 over 24
        // pixels give 9 and 15.
        int total = 0;
        for (const auto& b : list)
            total += b.second;
        const int length = downwards ? w : h;
        int at = 0, done = 0;
        for (const auto& [colour, share] : list) {
            done += share;
            const int next = length * done / total;
            if (downwards)
                p.fillRect(at, 0, next - at, h, colour);
            else
                p.fillRect(0, at, w, next - at, colour);
            at = next;
        }
    };
    const auto across = [&](std::initializer_list<std::pair<QColor, int>> list) { bands(false, list); };
    const auto down = [&](std::initializer_list<std::pair<QColor, int>> list) { bands(true, list); };
    const auto nordic = [&](const QColor& field, const QColor& cross) {
        p.fillRect(flag.rect(), field);
        p.fillRect(7, 0, 3, h, cross);
        p.fillRect(0, 6, w, 3, cross);
    };
    switch (index) {
    case 0: // a blue field with the crosses of the union
        p.fillRect(flag.rect(), rgb(0x012169));
        p.setPen(QPen(white, 3));
        p.drawLine(0, 0, w, h);
        p.drawLine(0, h, w, 0);
        p.setPen(QPen(red, 1));
        p.drawLine(0, 0, w, h);
        p.drawLine(0, h, w, 0);
        p.setPen(Qt::NoPen);
        // Painted after the diagonals, so that the upright cross covers their middle; the narrower
        // red bars then leave a white rim.
        p.fillRect(9, 0, 6, h, white);
        p.fillRect(0, 5, w, 6, white);
        p.fillRect(10, 0, 4, h, red);
        p.fillRect(0, 6, w, 4, red);
        break;
    case 1: across({{Qt::black, 1}, {red, 1}, {yellow, 1}}); break;
    case 2: across({{red, 1}, {yellow, 2}, {red, 1}}); break;
    case 3: across({{white, 1}, {blue, 1}, {red, 1}}); break;
    case 4: down({{green, 1}, {white, 1}, {red, 1}}); break;
    case 5: down({{rgb(0x002395), 1}, {white, 1}, {rgb(0xED2939), 1}}); break;
    case 7:
        p.fillRect(flag.rect(), red);
        p.setBrush(yellow);
        p.drawEllipse(QPointF(5, 4.5), 2.5, 2.5);
        break;
    case 8:
        p.fillRect(flag.rect(), rgb(0xE30A17));
        p.setBrush(white);
        p.drawEllipse(QPointF(9, 8), 4.5, 4.5);
        // A disc in the colour of the field, moved 1.5 pixels to the right, cuts the white one
        // down to a crescent.
        p.setBrush(rgb(0xE30A17));
        p.drawEllipse(QPointF(10.5, 8), 3.6, 3.6);
        p.setBrush(white);
        p.drawEllipse(QPointF(15.5, 8), 1.5, 1.5);
        break;
    case 9: {
        across({{white, 1}, {rgb(0xD7141A), 1}});
        p.setBrush(rgb(0x11457E));
        const QPointF wedge[] = {{0, 0}, {12, 8}, {0, 16}};
        p.drawPolygon(wedge, 3);
        break;
    }
    case 10:
        across({{rgb(0x0D5EAF), 1}, {white, 1}, {rgb(0x0D5EAF), 1}, {white, 1}, {rgb(0x0D5EAF), 1}, {white, 1}, {rgb(0x0D5EAF), 1},
                {white, 1}, {rgb(0x0D5EAF), 1}});
        p.fillRect(0, 0, 10, 9, rgb(0x0D5EAF));
        p.fillRect(4, 0, 2, 9, white);
        p.fillRect(0, 4, 10, 2, white);
        break;
    case 11:
        across({{white, 1}, {rgb(0x005DA4), 1}, {rgb(0xED1C24), 1}});
        p.setBrush(rgb(0x005DA4));
        p.drawRect(4, 3, 5, 6);
        break;
    case 12: across({{rgb(0xCD2A3E), 1}, {white, 1}, {rgb(0x436F4D), 1}}); break;
    case 13: down({{rgb(0x006600), 2}, {rgb(0xFF0000), 3}}); break;
    case 14: {
        p.fillRect(flag.rect(), rgb(0x009C3B));
        p.setBrush(rgb(0xFFDF00));
        const QPointF rhombus[] = {{12, 2}, {22, 8}, {12, 14}, {2, 8}};
        p.drawPolygon(rhombus, 4);
        p.setBrush(rgb(0x002776));
        p.drawEllipse(QPointF(12, 8), 3.5, 3.5);
        break;
    }
    case 15: {
        const QColor star = rgb(0x0038B8);
        p.fillRect(0, 2, w, 2, star);
        p.fillRect(0, 12, w, 2, star);
        p.setPen(QPen(star, 1));
        p.setBrush(Qt::NoBrush);
        const QPointF up[] = {{12, 4.5}, {15.5, 10}, {8.5, 10}};
        const QPointF upsideDown[] = {{12, 11.5}, {15.5, 6}, {8.5, 6}};
        p.drawPolygon(up, 3);
        p.drawPolygon(upsideDown, 3);
        break;
    }
    case 16: across({{rgb(0xA51931), 1}, {white, 1}, {rgb(0x2D2A4A), 2}, {white, 1}, {rgb(0xA51931), 1}}); break;
    case 17: across({{rgb(0xAE1C28), 1}, {white, 1}, {rgb(0x21468B), 1}}); break;
    case 18: nordic(rgb(0x006AA7), rgb(0xFECC00)); break;
    case 19: across({{rgb(0x239F40), 1}, {white, 1}, {rgb(0xDA0000), 1}}); break;
    case 20: nordic(white, rgb(0x002F6C)); break;
    case 21:
        across({{rgb(0xFF9933), 1}, {white, 1}, {rgb(0x138808), 1}});
        p.setPen(QPen(rgb(0x000080), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 8), 2.2, 2.2);
        break;
    case 22: across({{white, 1}, {rgb(0xDC143C), 1}}); break;
    case 23:
        across({{yellow, 1}, {red, 1}, {yellow, 1}, {red, 1}, {yellow, 1}, {red, 1}, {yellow, 1}, {red, 1}, {yellow, 1}});
        break;
    default:
        return {};
    }
    // The frame comes last so that no band covers it, and it keeps white flags visible on a white
    // menu. Without clearing the brush the rectangle would be filled with the colour used last.
    // The size is one less each way because the pen adds a pixel.
    p.setPen(QPen(rgb(0x808080), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    return flag;
}

// Gives back the runner in use before, so that a caller can put it back; an empty function
// restores the modal dialog.
OptionsRunner SetOptionsRunner(OptionsRunner next)
{
    OptionsRunner before = std::move(optionsRunner());
    optionsRunner() = next ? std::move(next) : OptionsRunner([](TFormOptions& dialog) { dialog.exec(); });
    return before;
}

// Builds the controls in their default layout; texts, template and logo follow in commonStart. The
// state is held by reference and receives callbacks into this window, so it has to outlive the
// window.
TFormMain::TFormMain(SetupState& state) : m_state(state)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Setup"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    move(CentredPosition(*this, nullptr));
    // Remembered so that showEvent can tell whether start-up moved the window away from the
    // centre.
    m_centredAt = pos();
    setAutoFillBackground(true);
    setColour(this, QStringLiteral("window"), Qt::white);
    setPixelFont(this, 11, QStringLiteral("Verdana"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(0, 0);
    Image1->installEventFilter(this);
    // Kept as a replaceable function. The native window exists only after the widget has been
    // created on the platform, hence the test.
    StartWindowMove = [this] {
        if (QWindow* window = windowHandle())
            window->startSystemMove();
    };
    auto label = [this](const char* name, const QString& text, int pixels, bool wrap) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(wrap);
        setPixelFont(l, pixels);
        return l;
    };
    auto link = [this](const char* name, const QString& text) {
        auto* l = new LinkLabel(text, this);
        l->setObjectName(QLatin1String(name));
        setColour(l, QStringLiteral("text"), windowsColour(16744448));
        l->hide();
        return l;
    };
    LTitle = label("LTitle", QStringLiteral("Welcome to Setup"), 24, true);
    LTitle->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Only the width, height and vertical place count here; centre() sets the horizontal place
    // below. The width is 90 percent of 494, which is 444.
    LTitle->setGeometry(0, 130, kClientWidth * 90 / 100, 70);
    LDesc = label("LDesc", QString(), 12, true);
    LDesc->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LDesc->setGeometry(0, 206, kClientWidth * 80 / 100, 48);
    for (QLabel* l : {LTitle, LDesc})
        setColour(l, QStringLiteral("text"), QColor(kGrey));
    BInstall = new QPushButton(QStringLiteral("Install"), this);
    BInstall->setObjectName(QStringLiteral("BInstall"));
    BInstall->setGeometry(0, 262, 180, 40);
    setPixelFont(BInstall, 16);
    // Stays disabled until makeReady, so that nobody installs before the start checks are through.
    BInstall->setEnabled(false);
    LOptions = link("LOptions", QStringLiteral("Options"));
    LWait = label("LWait", QStringLiteral("Please wait"), 11, false);
    LWait->setAlignment(Qt::AlignCenter);
    LWait->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry((kClientWidth - 360) / 2, 320, 360, 16);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    LLicenseText = label("LLicenseText", QStringLiteral("By installing this product, you agree to our"), 11, false);
    LLicenseText->hide();
    LLicense = link("LLicense", QStringLiteral("License Agreement"));
    LCopyright = label("LCopyright", QString(), 11, false);
    setColour(LCopyright, QStringLiteral("text"), QColor(kGrey));
    setColour(LLicenseText, QStringLiteral("text"), QColor(kGrey));
    LCopyright->hide();
    LPublisher = link("LPublisher", QString());
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(kClientWidth - 34, 4, 30, 24);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setText(QStringLiteral("Lng"));
    SpeedButton1->hide();
    MenuLng = new QMenu(this);
    MenuLng->setObjectName(QStringLiteral("MenuLng"));

    connect(BInstall, &QPushButton::clicked, this, &TFormMain::BInstallClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormMain::SpeedButton1Click);
    LOptions->onClick = [this] { LOptionsClick(); };
    LLicense->onClick = [this] { LLicenseClick(); };
    LPublisher->onClick = [this] { LPublisherClick(); };
    for (QWidget* w : std::initializer_list<QWidget*>{LTitle, LDesc, BInstall, LOptions, LWait})
        centre(w);

    // From here on other code can reach the window through the state; the destructor takes these
    // three hooks back.
    m_state.WaitLabel = this;
    m_state.RefreshPagesAndOptions = [this] {
        if (m_options)
            m_options->SetUpOptionsDialog();
    };
    // Fonts the package brings are this program's own until it ends.
    m_state.AddFontResource = [this](const QString& windowsPath) {
        return QFontDatabase::addApplicationFont(m_state.Platform.paths.toHost(windowsPath)) >= 0;
    };
}

TFormMain::~TFormMain()
{
    // The two functions capture this window and the label pointer is the window itself, so none of
    // them may stay in the state after it is gone.
    m_state.WaitLabel = nullptr;
    m_state.RefreshPagesAndOptions = nullptr;
    m_state.AddFontResource = nullptr;
}

void TFormMain::setOptions(TFormOptions* options)
{
    // The dialog belongs to the caller and may be absent, which is why the code here tests
    // m_options before using it. Its ElevationChanged callback keeps the shield on the Install
    // button in step with the chosen scope.
    m_options = options;
    if (m_options)
        m_options->ElevationChanged = [this](bool required) { ShowElevationShield(required); };
}

QIcon ElevationShieldIcon()
{
    for (const char* name : {"security-high", "security-medium"})
        if (QIcon::hasThemeIcon(QLatin1String(name)))
            return QIcon::fromTheme(QLatin1String(name));
    // A shield halved in blue and gold, as the desktops mark such steps.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(8, 0.5);
    shield.lineTo(15, 3);
    shield.cubicTo(15, 10, 12, 13.5, 8, 15.5);
    shield.cubicTo(4, 13.5, 1, 10, 1, 3);
    shield.closeSubpath();
    // The four coloured squares are cut to the shape by the clip. It is switched off before the
    // outline, which would otherwise lose the outer half of its stroke.
    p.setClipPath(shield);
    p.fillRect(QRectF(0, 0, 8, 8), QColor(0x1E, 0x5A, 0xC8));
    p.fillRect(QRectF(8, 8, 8, 8), QColor(0x1E, 0x5A, 0xC8));
    p.fillRect(QRectF(8, 0, 8, 8), QColor(0xF0, 0xC0, 0x20));
    p.fillRect(QRectF(0, 8, 8, 8), QColor(0xF0, 0xC0, 0x20));
    p.setClipping(false);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    p.drawPath(shield);
    p.end();
    return QIcon(picture);
}

void TFormMain::ShowElevationShield(bool shown)
{
    // An empty icon takes the shield away again.
    BInstall->setIcon(shown ? ElevationShieldIcon() : QIcon());
    BInstall->setIconSize(QSize(16, 16));
}

QPoint CentredPosition(const QWidget& window, const QWidget* parent)
{
    // Before the window is mapped its frame may not be known yet, so the larger of frame and
    // content size is used.
    const QSize size = window.frameGeometry().size().expandedTo(window.size());
    if (parent && parent->isVisible()) {
        const QRect around = parent->frameGeometry();
        // QRect::center rounds down: for a parent at 0 with width 100 it gives 49, and 49 - 50 + 1
        // is 0. The added pixel thus puts a window of the same even size exactly over its parent.
        return around.center() - QPoint(size.width() / 2, size.height() / 2) + QPoint(1, 1);
    }
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Without any screen the window stays where it is.
    if (!screen)
        return window.pos();
    const QRect area = screen->availableGeometry();
    return QPoint(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

QString TFormMain::lang(const char* section, const char* key, const QString& fallback) const
{
    return m_state.LanguageFile.readString(QLatin1String(section), QLatin1String(key), fallback);
}

QString TFormMain::hostTemp(const QString& name) const
{
    // State paths are in Windows form; Qt's file classes need the host's form, so each file access
    // in the temp folder goes through here.
    return m_state.Platform.paths.toHost(m_state.SetupTempDir + u'\\' + name);
}

QString TFormMain::logFileHost() const
{
    // Outside SetupTempDir, in the general temp folder. The wizard and the elevated process both
    // use this name and pass the log to each other through it.
    return m_state.Platform.paths.toHost(TempFolder(m_state) + u'\\' + QString::fromLatin1(kLogFileName));
}

// Changes only the horizontal place. It must be repeated after a change to the text, size or
// window width.
void TFormMain::centre(QWidget* w) const
{
    w->move(width() / 2 - w->width() / 2, w->y());
}

// ---------------------------------------------------------------- start-up

void TFormMain::FormCreate()
{
    SetupState& s = m_state;
    // These facts and switches are set before the branch because firstStart already decides by
    // them whether to restart with administrator rights.
    s.IsAdmin = s.Platform.system.isAdmin();
    s.Win64Bit = s.Platform.system.win64Bit;
    s.SilentMode = FindSwitch(s, QStringLiteral("/S")) > 0;
    s.ActiveSetupRun = FindSwitch(s, QStringLiteral("/AS")) > 0;
    if (FindSwitch(s, QStringLiteral("/RAD")) > 0)
        elevatedChildStart();
    else
        firstStart();
    commonStart();
}

void TFormMain::elevatedChildStart()
{
    // Start of the second process, launched by handOver in the wizard. The /RAD switch names the
    // wizard's temp folder, which is used as it is: nothing is extracted here and no lock is
    // taken.
    SetupState& s = m_state;
    s.ElevatedRun = true;
    s.SetupTempDir = SwitchValue(s, QStringLiteral("/RAD")).remove(u'"');
    const QString ini = hostTemp(QStringLiteral("qxsetup.ini"));
    // The state file says what is installed with elevated rights: only the user's own,
    // owner-only file counts.
    if (s.SetupTempDir.isEmpty() || !QFileInfo(s.Platform.paths.toHost(s.SetupTempDir)).isDir() || !IsOwnerOnlyFile(ini)) {
        ShowSetupMessage(QStringLiteral("SetupTempDir not found:\r\n") + s.SetupTempDir
                             + QStringLiteral("\r\n\r\nTry to run the file as administrator: right-click on the file, and select \"Run as administrator\""),
                         QStringLiteral("Setup"), MB_OK | MB_ICONERROR);
        // The waiting wizard sees this code as one that is neither 0 nor 10 and ends with it as
        // well.
        EndProcessNow(1);
    }
    IniDocument handedOver;
    handedOver.load(ini, IniDocument::Encoding::Utf8);
    // Removed as soon as it is read, so the choices are used once. After the installation this
    // process writes its results under the same name.
    QFile::remove(ini);
    // Only the wizard's choices come from the folder; the package itself says the rest.
    const QByteArray packaged = ReadPackagedSetupFile(s.Platform.paths.toHost(s.SetupExe), QStringLiteral("qxsetup.ini"));
    if (packaged.isEmpty())
        FatalStartError(s, 1);
    s.SetupData.parse(QString::fromUtf8(packaged));
    // The wizard run holds the installation; what this run records goes to its journal.
    s.JournalFile = InstallationJournal(s, s.SetupData);
    TakeStateSection(s.SetupData, handedOver);
    readStateSection();
    QFile log(logFileHost());
    // The wizard's lines are taken over so that the log goes on in one piece. This must happen
    // before commonStart, which deletes the file.
    if (log.open(QIODevice::ReadOnly)) {
        s.LogList = fromCp1252(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        AppendLog(s, QStringLiteral("Elevated=1"));
    }
}

// Counterpart of writeStateSection: a key renamed in one must be renamed in the other. The
// fallbacks are what a missing key means: all users, no update, no selection (-1) in the combo
// box.
void TFormMain::readStateSection()
{
    SetupState& s = m_state;
    const IniDocument& d = s.SetupData;
    const QString install = QStringLiteral("Install");
    auto text = [&](const char* key) { return d.readString(install, QLatin1String(key)); };
    auto flag = [&](const char* key, bool fallback) { return d.readBool(install, QLatin1String(key), fallback); };
    move(int(d.readInteger(install, QStringLiteral("Left"), x())), int(d.readInteger(install, QStringLiteral("Top"), y())));
    s.TotalSize = d.readInteger(QStringLiteral("Setup"), QStringLiteral("TotalSize"), s.TotalSize);
    s.Language = d.readString(install, QStringLiteral("Language"), QStringLiteral("English"));
    s.User = text("User");
    // User stays set only if it differs from what this process gets for its own profile, that is,
    // when the elevated process runs under another account than the wizard.
    if (s.User.compare(ExpandText(s, QStringLiteral("<USERPROFILENAME>")), Qt::CaseInsensitive) == 0)
        s.User.clear();
    s.InstallDir = text("InstallDir");
    s.MainExe = text("MainExe");
    s.ProgramGroup = text("ProgramGroup");
    s.AllUsers = flag("AllUsers", true);
    s.UpdateMode = flag("Update", false);
    s.DataFile = text("DataFile");
    s.ExtraVar = text("ExtraVar");
    s.ComboBox = text("ComboBox");
    s.QueryText = text("QueryText");
    s.QueryCustom = text("QueryCustom");
    s.ComboBoxIndex = qint32(d.readInteger(install, QStringLiteral("ComboBoxIndex"), -1));
    s.VariablesCount = qint32(d.readInteger(install, QStringLiteral("VariablesCount"), 0));
    s.ErrorInstall = flag("ErrorInstall", false);
}

// Start from the package itself. The order keeps failures cheap: the package is checked first,
// then rights, then the lock, and only after that is a temp folder made and filled. Each failure
// ends the run with its own code, such as 100 for a file that cannot be opened, 1 for a missing
// trailer and 21 for no temp folder.
void TFormMain::firstStart()
{
    SetupState& s = m_state;
    QFile self(s.Platform.paths.toHost(s.SetupExe));
    if (!self.open(QIODevice::ReadOnly))
        FatalStartError(s, 100);
    const PackageTrailer trailer = FindPackageTrailer(self);
    if (!trailer.found) {
        self.close();
        FatalStartError(s, 1);
    }
    // Decided before the lock and the temp folder, because the elevated copy goes through this
    // whole start itself and would find the lock taken. An active setup run is never elevated.
    if (!s.IsAdmin && !s.ActiveSetupRun && (trailer.elevate || FindSwitch(s, QStringLiteral("/RUNAS")) > 0)) {
        self.close();
        restartElevated();
    }
    {
        // A second run of the same installation is refused before it makes anything.
        IniDocument packaged;
        // The lock and the journal depend on the package's settings, so these are read from the
        // package straight into memory, ahead of the extraction.
        packaged.parse(QString::fromUtf8(ReadPackagedSetupFile(s.Platform.paths.toHost(s.SetupExe), QStringLiteral("qxsetup.ini"))));
        if (!HoldInstallationLock(s, packaged))
            RefuseSecondRun(s);
        s.JournalFile = InstallationJournal(s, packaged);
    }
    QString whyNoTemp;
    s.SetupTempDir = TakeSetupTempDir(s, &whyNoTemp);
    if (s.SetupTempDir.isEmpty()) {
        self.close();
        FatalStartError(s, 21, whyNoTemp);
    }
    QString reason;
    const int failed = ExtractSetupData(s, self, trailer, &reason);
    self.close();
    if (failed == 21) {
        // The folder that could not be made is another run's: the clean-up must not touch it.
        const QString ours = s.SetupTempDir;
        s.SetupTempDir.clear();
        Q_UNUSED(ours);
    }
    if (failed != 0)
        FatalStartError(s, failed, reason);
    const QString ini = hostTemp(QStringLiteral("qxsetup.ini"));
    if (!QFileInfo::exists(ini))
        FatalStartError(s, 23);
    s.SetupData.load(ini, IniDocument::Encoding::Utf8);
    // Its contents are in memory now; /NODIF keeps the extracted file.
    if (FindSwitch(s, QStringLiteral("/NODIF")) == 0)
        QFile::remove(ini);
    // The package's language has to be set first: SelectLanguage replaces it only on a match and
    // otherwise leaves it as the default.
    s.Language = SetupKeyText(s, "Language", QStringLiteral("English"));
    SelectLanguage();
    const qint64 level = SetupKeyInteger(s, "InstallLevel", 1);
    // Levels 0 and 3 install for the current user alone; other levels leave AllUsers as it is
    // here.
    if (level == 0 || level == 3)
        s.AllUsers = false;
    AppendLog(s, QStringLiteral("[Setup]"));
    AppendLog(s, QStringLiteral("Date=") + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    AppendLog(s, QStringLiteral("File=") + s.RawCommandLine);
    AppendLog(s, QStringLiteral("SetupTempDir=") + s.SetupTempDir);
    AppendLog(s, QStringLiteral("SetupDefaultLanguage=") + s.Language);
    AppendLog(s, QStringLiteral("Product=") + SetupKeyText(s, "AppName") + u' ' + SetupKeyText(s, "AppVersion"));
    AppendLog(s, QStringLiteral("OS=") + s.Platform.system.description());
    AppendLog(s, QStringLiteral("LaunchedWithAdminRights=") + flagText(s.IsAdmin));
    if (s.Arguments.size() > 1) {
        // The /U switch is what restartElevated adds to tell the elevated copy who started it. The
        // same name as this process's own means no other account is involved, and it is dropped.
        if (FindSwitch(s, QStringLiteral("/U")) > 0) {
            s.User = SwitchValue(s, QStringLiteral("/U")).trimmed();
            if (s.User.compare(ExpandText(s, QStringLiteral("<USERPROFILENAME>")), Qt::CaseInsensitive) == 0)
                s.User.clear();
        }
        if (FindSwitch(s, QStringLiteral("/X")) > 0)
            s.ExtraVar = SwitchValue(s, QStringLiteral("/X")).trimmed();
    }
    // The /X switch goes first; only without a value from it is the setup's file name consulted,
    // unless the option forbids it.
    if (s.ExtraVar.isEmpty() && !HasSetupOption(s, "-extravardef"))
        s.ExtraVar = ExtraVarFromFileName(ExtractFileName(s.SetupExe), HasSetupOption(s, "-xvarbracket"));
    // Needs the scope, user and extra variable set above. commonStart resolves the folders again
    // once variables are evaluated and texts are loaded.
    ResolveInstallFolders(s);
}

// The copy with administrator rights is the user's wizard: it gets through the owner-only
// hand-over file what the broker withholds (the tree, the user's folders, the display), as
// the elevated installation does. This run waits for it and ends with its exit code; an
// elevation refused or not started is told here, since the copy never showed anything.
void TFormMain::restartElevated()
{
    SetupState& s = m_state;
    QString parameters = RebuildCommandLine(s) + QStringLiteral(" /U \"") + ExpandText(s, QStringLiteral("<USERPROFILENAME>")) + u'"';
    const QString temp = s.Platform.paths.toHost(TempFolder(s));
    // The process number keeps two runs started at the same time from sharing a file.
    const QString handOverFile = temp + QStringLiteral("/qxhandover-") + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".ini");
    bool started = QDir().mkpath(temp) && WriteHandOverFile(handOverFile, s.Platform.paths.root());
    if (started) {
        parameters += QStringLiteral(" /HANDOVER \"") + handOverFile + u'"';
        // A copy that ends with the refusal code counts as not started, so the user gets the
        // message below rather than a silent end.
        started = LaunchProcess(s, s.SetupExe, parameters, SW_SHOWNORMAL, true, true, false)
            && s.LastExitCode != QString::number(kHandOverRefusedExitCode);
    }
    // Deleted whether or not the start succeeded.
    QFile::remove(handOverFile);
    if (started) {
        bool ok = false;
        const int code = s.LastExitCode.toInt(&ok);
        // An exit code that is not a number is passed on as 1.
        EndProcessNow(ok ? code : 1);
    }
    // Nothing is extracted yet: the text is the built-in one, the caption the file's name.
    if (!s.SilentMode)
        ShowSetupMessage(QStringLiteral("Log in as administrator."), ExtractFileName(s.SetupExe), MB_OK | MB_ICONERROR);
    std::fprintf(stderr, "Error=The setup with administrator rights could not start\n");
    EndProcessNow(11);
}

void TFormMain::commonStart()
{
    SetupState& s = m_state;
    s.StartupDone = true;
    s.SaveLogOnError = !HasSetupOption(s, "-nosavelog");
    s.NoPrefix = HasSetupOption(s, "-noprefix");
    // Each run writes its own log. The elevated process has already read the wizard's lines by
    // now.
    QFile::remove(logFileHost());
    // A provisional caption for messages shown before ApplyLanguageTexts adds edition and version.
    s.AppNameVersion = ExpandText(s, QStringLiteral("<APPNAME>"));
    s.UninstallWanted = SetupKeyOn(s, "Uninstall");
    s.UninstallFile = SetupKeyText(s, "UninstallFile", QStringLiteral("Uninstall.exe"));

    if (SetupKeyOn(s, "SilentInstall") || FindSwitch(s, QStringLiteral("/S")) > 0) {
        s.SilentMode = true;
        AppendLog(s, QStringLiteral("Mode=Silent Installation"));
        // The package can forbid silent installation; the run then ends with code 27.
        if (HasSetupOption(s, "-nosilent")) {
            const QString caption = s.AppNameVersion;
            s.SetupData.clear();
            s.ErrorInstall = true;
            const QString error = QStringLiteral("Error=Silent Installation Is Not Allowed");
            AppendLog(s, error);
            ShowSetupMessage(error, caption, MB_OK | MB_ICONERROR);
            ExitSetup(s, 27);
        }
    }
    // Such a run is forced to be silent, for the current user and without an uninstaller. The two
    // settings are changed in SetupData too, because later code reads them from there and not from
    // the state.
    if (s.ActiveSetupRun) {
        s.SilentMode = true;
        s.AllUsers = false;
        s.UninstallWanted = false;
        s.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("IfInstalled"), QStringLiteral("2"));
        s.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("InstallLevel"), QStringLiteral("0"));
    }
    s.EngineSize = quint32(SetupKeyInteger(s, "EngineSize", 0));
    s.QXDataFileSize = quint32(quint64(SetupKeyInteger(s, "QXDataFileSize", 0)) & 0xFFFFFFFFu);
    s.TotalSize = SetupKeyInteger(s, "TotalSize", 0);
    s.SourceSize = SetupKeyInteger(s, "SourceSize", 0);
    s.AddonSize = SetupKeyInteger(s, "AddonSize", 0);

    // Placement on the monitor of the mouse pointer.
    if (!s.ElevatedRun && !HasSetupOption(s, "-nocurmon") && QGuiApplication::screens().size() > 1) {
        if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
            const QRect r = screen->geometry();
            // Moves the window only if its corner lies outside the monitor of the pointer.
            // Example: at x 713 with the pointer on a monitor that starts at 1920 and is 1920
            // wide, a window 494 wide goes to 1920 + 960 - 247 = 2633. Each axis is tested by
            // itself.
            if (x() < r.left() || x() > r.left() + r.width())
                move(r.left() + r.width() / 2 - width() / 2, y());
            if (y() < r.top() || y() > r.top() + r.height())
                move(x(), r.top() + r.height() / 2 - height() / 2);
        }
    }
    // The elevated process relies on the checks the wizard made; /N switches them off.
    if (!s.ElevatedRun && !s.ActiveSetupRun && FindSwitch(s, QStringLiteral("/N")) == 0)
        systemChecks();
    // Before the texts: publisherLine and licenseLine place their labels by the window's height
    // and the fonts set here.
    if (!s.SilentMode)
        LayoutLogoAndControls();
    if (!s.ElevatedRun && s.SetupData.hasSection(QStringLiteral("Variables")) && !HasSetupOption(s, "-varonactivate")) {
        // The entries are numbered from 0 without gaps, so the number of keys is also the end of
        // the loop, and variables are evaluated in that order.
        const QString section = QStringLiteral("Variables");
        const int count = s.SetupData.keyCount(section);
        for (int i = 0; i < count; ++i)
            EvaluateVariable(s, s.SetupData.readString(section, QString::number(i)));
    }
    ApplyLanguageTexts();
    if (!s.ElevatedRun)
        ResolveInstallFolders(s);
}

void TFormMain::systemChecks()
{
    SetupState& s = m_state;
    // The texts are not loaded for good until ApplyLanguageTexts, so the file is read here just
    // for the messages and cleared again at the end.
    s.LanguageFile.load(hostTemp(s.Language + QStringLiteral("qx.lng")), IniDocument::Encoding::ByBom);
    int code = 0;
    QString text;
    const qint64 type = SetupKeyInteger(s, "SystemType", 0);
    const QString version = s.Platform.system.productName();
    // Type 1 needs a 64-bit system and type 2 refuses one. After that the Setup section must have
    // a key named like the running Windows product that is switched on; a missing key counts as
    // not supported. The exit codes are 24, 25 and 26.
    if (type == 1 && !s.Win64Bit) {
        code = 24;
        text = lang("Messages", "2");
    } else if (type == 2 && s.Win64Bit) {
        code = 25;
        text = lang("Messages", "29");
    } else if (!s.SetupData.readBool(QStringLiteral("Setup"), version, false)) {
        code = 26;
        text = lang("Messages", "41", QStringLiteral("<AppName> cannot run on %s.<#><#>Installation cannot continue."));
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        if (at >= 0)
            text.replace(at, 2, version);
    }
    if (code != 0) {
        if (!s.SilentMode)
            ShowSetupMessage(ExpandText(s, text), s.AppNameVersion, MB_OK | MB_ICONWARNING);
        ExitSetup(s, code);
    }
    s.LanguageFile.clear();
}

// Chooses the logo, applies the template and then places everything that depends on both. It runs
// once, as the template's offsets are added to the current positions and a second pass would move
// the controls again.
void TFormMain::LayoutLogoAndControls()
{
    SetupState& s = m_state;
    const QString gui = QStringLiteral("GUI");
    m_logo = QPixmap();
    const QString ico = hostTemp(QStringLiteral("qxlogo.ico"));
    if (QFileInfo::exists(ico)) {
        int size = int(s.SetupData.readInteger(gui, QStringLiteral("LogoIconSize"), 128));
        // On a screen with double scale the icon is taken in another size: 128 becomes 256, while
        // any other size becomes 128.
        if (devicePixelRatioF() >= 2.0 && !HasSetupOption(s, "-logonoscale"))
            size = size == 128 ? 256 : 128;
        m_logo = QIcon(ico).pixmap(size, size);
    } else if (QFileInfo::exists(hostTemp(QStringLiteral("qxlogo.png")))) {
        m_logo.load(hostTemp(QStringLiteral("qxlogo.png")));
    } else if (QFileInfo::exists(hostTemp(QStringLiteral("qxlogo.bmp")))) {
        m_logo.load(hostTemp(QStringLiteral("qxlogo.bmp")));
    }
    Image1->setPixmap(m_logo);
    Image1->adjustSize();
    Image1->move(0, 0);
    // May change the window's size and the controls' sizes and positions, so all the centring
    // comes after it.
    ApplyCustomTemplate();
    for (QWidget* w : std::initializer_list<QWidget*>{LTitle, LDesc, BInstall, LOptions, LWait})
        centre(w);
    LOptions->adjustSize();
    centre(LOptions);
    // The link sits half its own height below the button. Progress bar and wait text share that
    // row, since they take the link's place while work is going on.
    LOptions->move(LOptions->x(), BInstall->y() + BInstall->height() + LOptions->height() / 2);
    ProgressBar1->move(ProgressBar1->x(), LOptions->y());
    LWait->move(LWait->x(), LOptions->y());

    const qint64 mode = s.SetupData.readInteger(gui, QStringLiteral("LogoMode"), 0);
    if (!m_logo.isNull()) {
        // Mode 0 fits the logo into the whole window and keeps its proportions.
        if (mode == 0) {
            Image1->setGeometry(rect());
            Image1->setScaledContents(false);
            Image1->setPixmap(m_logo.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            Image1->setAlignment(Qt::AlignCenter);
        } else if (mode == 1) {
            // Mode 1 centres the logo in the space above the title. With the title at 130 a logo
            // of height 48 gets 65 - 24 = 41; one of height 200 would get -35 and is moved to 0
            // unless -logotop allows the negative place.
            int top = LTitle->y() / 2 - Image1->height() / 2;
            if (top < 0 && !HasSetupOption(s, "-logotop"))
                top = 0;
            Image1->move(width() / 2 - Image1->width() / 2, top);
        } else if (mode == 2) {
            // Mode 2 lets the logo cover the window unless the package says otherwise, and
            // stretches it only on request.
            if (s.SetupData.readBool(gui, QStringLiteral("LogoAlignClient"), true))
                Image1->setGeometry(rect());
            Image1->setScaledContents(s.SetupData.readBool(gui, QStringLiteral("LogoStretch"), false));
            if (HasSetupOption(s, "-logocenter"))
                Image1->move(width() / 2 - Image1->width() / 2, Image1->y());
        }
    }
    if (HasSetupOption(s, "-logot0"))
        Image1->move(Image1->x(), 0);
    // Added last, so that it works on top of whichever mode placed the logo.
    const qint64 offset = s.SetupData.readInteger(gui, QStringLiteral("LogoOffset"), 0);
    if (offset != 0)
        Image1->move(Image1->x(), Image1->y() + int(offset));
    // Puts the logo behind the controls, which it may cover in modes 0 and 2.
    Image1->lower();
}

// The font name applies to every package; all that follows the test of CustomTemplate applies only
// to packages with a template of their own.
void TFormMain::ApplyCustomTemplate()
{
    SetupState& s = m_state;
    const QString gui = QStringLiteral("GUI");
    const bool custom = SetupKeyOn(s, "CustomTemplate");
    auto guiText = [&](const char* key, const QString& fallback = {}) { return s.SetupData.readString(gui, QLatin1String(key), fallback); };
    auto guiInt = [&](const char* key, qint64 fallback) { return s.SetupData.readInteger(gui, QLatin1String(key), fallback); };
    QString family;
    if (custom && !s.ElevatedRun) {
        const QString fontFile = guiText("FontFile");
        if (!fontFile.isEmpty() && QFileInfo::exists(hostTemp(fontFile))) {
            // The path is kept only for a font that could be loaded; on failure it is cleared
            // again.
            s.CustomFontFile = s.SetupTempDir + u'\\' + fontFile;
            const int id = QFontDatabase::addApplicationFont(hostTemp(fontFile));
            if (id < 0)
                s.CustomFontFile.clear();
        }
    }
    const QString fontName = guiText("FontName", QStringLiteral("Verdana"));
    const QList<QWidget*> themed{this, LTitle, LDesc, BInstall, LOptions, LLicenseText, LLicense, LCopyright, LPublisher};
    if (!fontName.isEmpty() && fontName.toUpper() != QLatin1String("VERDANA"))
        for (QWidget* w : themed) {
            QFont f = w->font();
            f.setFamily(fontName);
            w->setFont(f);
        }
    if (!custom)
        return;
    // Qt scales for the screen itself; the template's sizes are taken as they stand.
    if (guiInt("FormBorderless", 0) != 0)
        setWindowFlag(Qt::FramelessWindowHint, true);
    const int formWidth = int(guiInt("FormWidth", 494));
    const int formHeight = int(guiInt("FormHeight", 375));
    if (formWidth != 494)
        setFixedWidth(formWidth);
    if (formHeight != 375)
        setFixedHeight(formHeight);
    setColour(this, QStringLiteral("window"), colourKey(s, "FormColor", 16777215));
    auto pointSize = [](QWidget* w, qint64 points) {
        QFont f = w->font();
        f.setPointSize(int(points));
        w->setFont(f);
    };
    // Title and description take the same five keys under their own prefix.
    auto styleText = [&](QLabel* label, const QString& prefix, qint64 standardSize, int standardWidth) {
        // Returns a temporary byte array. Its constData is valid until the end of the full
        // expression, which is why it is used inside the call and not stored in a pointer.
        auto key = [&](const char* suffix) { return (prefix + QLatin1String(suffix)).toLatin1(); };
        // With the standard size the font keeps the pixel size from the constructor; only another
        // value switches it to points.
        const qint64 size = guiInt(key("Size").constData(), standardSize);
        if (size != standardSize)
            pointSize(label, size);
        setColour(label, QStringLiteral("text"), colourKey(s, key("Color").constData(), 8421504));
        label->move(label->x(), label->y() + int(guiInt(key("Offset").constData(), 0)));
        applyStyle(label, guiText(key("Style").constData()));
        // The width is a percentage of the window, so it has to be computed after FormWidth: 90
        // percent of 494 is 444.
        label->resize(width() * int(guiInt(key("Width").constData(), standardWidth)) / 100, label->height());
    };
    styleText(LTitle, QStringLiteral("Header"), 18, 90);
    styleText(LDesc, QStringLiteral("Text"), 9, 80);
    // Theme 2 follows the system. In dark mode it overrides the template's own colours, hence its
    // place after them. 35856668 is 0x0223211C and gives red 28, green 33 and blue 35.
    if (guiInt("Theme", 0) == 2 && SystemUsesDarkTheme(s)) {
        setColour(this, QStringLiteral("window"), windowsColour(35856668));
        setColour(LTitle, QStringLiteral("text"), windowsColour(47041995));
        setColour(LDesc, QStringLiteral("text"), windowsColour(47041995));
    }
    // Copied after the dark colours are set, so that the wait text always looks like the title.
    setColour(LWait, QStringLiteral("text"), LTitle->palette().color(QPalette::WindowText));
    const qint64 buttonWidth = guiInt("ButtonWidth", 180);
    if (buttonWidth != 180)
        BInstall->resize(int(buttonWidth), BInstall->height());
    const qint64 buttonFont = guiInt("ButtonFontSize", 12);
    if (buttonFont != 12)
        pointSize(BInstall, buttonFont);
    BInstall->move(BInstall->x(), BInstall->y() + int(guiInt("ButtonOffset", 0)));
    setColour(LLicenseText, QStringLiteral("text"), colourKey(s, "LicenseColor", 8421504));
    setColour(LCopyright, QStringLiteral("text"), LLicenseText->palette().color(QPalette::WindowText));
    const QColor linkColour = colourKey(s, "LinkColor", 16744448);
    for (QWidget* w : std::initializer_list<QWidget*>{LLicense, LPublisher, LOptions})
        setColour(w, QStringLiteral("text"), linkColour);
    qint64 small = 8;
    // Set again on failure, so that the value does not depend on what the parser left in it.
    if (!parseSetupInteger(guiText("LicenseFontSize"), &small))
        small = 8;
    for (QWidget* w : std::initializer_list<QWidget*>{LLicenseText, LLicense, LCopyright, LPublisher, LOptions})
        pointSize(w, small);
}

// ---------------------------------------------------------------- language

void TFormMain::SelectLanguage()
{
    // Finds the languages in the temp folder and settles on one: the package's default, then a
    // match with the system's language, then the /LNG switch, each replacing the one before. It
    // also builds the language menu, but only if there is more than one language and the run is
    // not silent.
    SetupState& s = m_state;
    m_languages.clear();
    const QDir folder(s.Platform.paths.toHost(s.SetupTempDir));
    for (const QString& name : folder.entryList({QStringLiteral("*qx.lng")}, QDir::Files | QDir::Hidden | QDir::System))
        m_languages << name.left(name.size() - 6);
    if (m_languages.isEmpty()) {
        s.SetupData.clear();
        FatalStartError(s, 4);
    }
    // With a single file there is nothing to choose; the button stays hidden. ApplyLanguageTexts
    // deals with a default that does not match that file.
    if (m_languages.size() == 1)
        return;
    bool matched = false;
    if (SetupKeyOn(s, "AutoDetectLanguage")) {
        const SystemFacts& f = s.Platform.system;
        int id = f.userUiLanguage;
        // The package picks which of the system's four language numbers is compared with the id in
        // each language file; the user's interface language is the default.
        switch (SetupKeyInteger(s, "LangIDMethod", 0)) {
        case 1: id = f.systemLanguage; break;
        case 2: id = f.systemUiLanguage; break;
        case 3: id = f.userLanguage; break;
        default: break;
        }
        for (const QString& language : std::as_const(m_languages)) {
            IniDocument file;
            if (!file.load(hostTemp(language + QStringLiteral("qx.lng")), IniDocument::Encoding::ByBom))
                continue;
            if (file.readInteger(QStringLiteral("Info"), QStringLiteral("id"), 0) == id) {
                s.Language = language;
                matched = true;
                break;
            }
        }
        // A match with the other languages hidden is final: neither the switch nor the menu can
        // change it.
        if (matched && SetupKeyOn(s, "HideOtherLanguages"))
            return;
    }
    const QString wanted = SwitchValue(s, QStringLiteral("/LNG")).trimmed();
    if (!wanted.isEmpty())
        for (const QString& language : std::as_const(m_languages))
            if (language.compare(wanted, Qt::CaseInsensitive) == 0)
                s.Language = wanted;
    if (HasSetupOption(s, "-hidelng") || s.ActiveSetupRun || SetupKeyOn(s, "SilentInstall") || s.SilentMode)
        return;
    // From here on the button's visibility stands for a choice of languages: the flag and the
    // Ctrl+L key both test it.
    SpeedButton1->show();
    MenuLng->clear();
    for (const QString& language : std::as_const(m_languages)) {
        QAction* item = MenuLng->addAction(language);
        item->setObjectName(QStringLiteral("MyItem"));
        if (const QPixmap flag = LanguageFlagPicture(LanguageFlagIndex(language)); !flag.isNull())
            item->setIcon(QIcon(flag));
        // The name is captured by value, as each entry needs its own.
        connect(item, &QAction::triggered, this, [this, language] { LanguageMenuItemClick(language); });
    }
}

void TFormMain::ShowLanguageFlag()
{
    const QPixmap flag = LanguageFlagPicture(LanguageFlagIndex(m_state.Language));
    if (flag.isNull())
        return;
    SpeedButton1->setIcon(QIcon(flag));
    SpeedButton1->setIconSize(flag.size());
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// Gives true when the click was used for dragging, which stops eventFilter from passing it on to
// the label.
bool TFormMain::Image1MouseDown(Qt::MouseButton button)
{
    // Without a caption to hold, the logo is what the window is dragged by.
    if (button != Qt::LeftButton || !m_state.SetupData.readBool(QStringLiteral("GUI"), QStringLiteral("FormBorderless"), false))
        return false;
    if (StartWindowMove)
        StartWindowMove();
    return true;
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress)
        return Image1MouseDown(static_cast<QMouseEvent*>(event)->button());
    return QWidget::eventFilter(watched, event);
}

void TFormMain::LanguageMenuItemClick(const QString& language)
{
    // The old texts are dropped before the new file is loaded, and the options dialog is set up
    // again afterwards because it takes its texts from the same file.
    m_state.LanguageFile.clear();
    m_state.Language = language;
    ApplyLanguageTexts();
    if (m_options)
        m_options->SetUpOptionsDialog();
}

void TFormMain::SpeedButton1Click()
{
    MenuLng->popup(QPoint(x() + SpeedButton1->width() / 2, y() + SpeedButton1->height() + 20));
}

// Loads the texts of the current language and spreads them over the window. It runs at start-up
// and again for each choice in the language menu, so it has to set everything anew and cannot
// count on the earlier state of a label.
void TFormMain::ApplyLanguageTexts()
{
    SetupState& s = m_state;
    auto fileOf = [&](const QString& language) { return hostTemp(language + QStringLiteral("qx.lng")); };
    // A language without a file falls back to the package's default. If that has no file either,
    // the run ends with code 4, as there are no texts to go on with.
    if (!QFileInfo::exists(fileOf(s.Language))) {
        const QString fallback = SetupKeyText(s, "Language", QStringLiteral("English"));
        if (QFileInfo::exists(fileOf(fallback)))
            s.Language = fallback;
    }
    if (!QFileInfo::exists(fileOf(s.Language))) {
        s.SetupData.clear();
        FatalStartError(s, 4);
    }
    s.LanguageFile.load(fileOf(s.Language), IniDocument::Encoding::ByBom);
    // A language the package withholds ends the run; a caller must not take that for success.
    if (s.LanguageFile.readInteger(QStringLiteral("Info"), QStringLiteral("id"), 0) == 1058) {
        AppendLog(s, QStringLiteral("Halt=4-Language ") + s.Language + QStringLiteral(" is withheld by the package"));
        ExitSetup(s, 4);
    }
    UseToolkitLanguage(s.LanguageFile.readString(QStringLiteral("Info"), QStringLiteral("lng")));
    if (!SpeedButton1->isHidden())
        ShowLanguageFlag();
    // The edition goes between name and version: name "App", edition "Pro" and version "2.1" give
    // "App Pro 2.1".
    s.AppNameVersion = ExpandText(s, QStringLiteral("<APPNAME> <APPVERSION>"));
    const QString edition = ExpandText(s, SetupKeyText(s, "AppEdition"));
    if (!edition.isEmpty() && !HasSetupOption(s, "-noappedition"))
        s.AppNameVersion = ExpandText(s, QStringLiteral("<APPNAME> ")) + edition + ExpandText(s, QStringLiteral(" <APPVERSION>"));
    QString caption = ExpandText(s, lang("Title", "0", QStringLiteral("Setup")));
    // A doubled ampersand stands for a single one in the language files; a window title would show
    // both. Only the first pair is replaced.
    if (const qsizetype at = caption.indexOf(QLatin1String("&&")); at >= 0)
        caption.replace(at, 2, QStringLiteral("&"));
    setWindowTitle(caption);
    QGuiApplication::setApplicationDisplayName(QString());
    qApp->setProperty("kvSetupTitle", caption);
    // "&" is shown as it stands, unless the package marks accelerators with it.
    const bool accelerators = HasSetupOption(s, "-accelkey");
    // Turns the ampersand marks into rich text: "&Install" shows an underlined I, "A && B" shows
    // one ampersand, and a lone one at the end is kept. Everything else is escaped, so that a
    // bracket in a product name is not read as a tag.
    auto acceleratorText = [accelerators](QString text) {
        if (!accelerators)
            return text;
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&' && i + 1 < text.size()) {
                ++i;
                if (text[i] == u'&') {
                    out += QStringLiteral("&amp;");
                    continue;
                }
                out += QStringLiteral("<u>") + QString(text[i]).toHtmlEscaped() + QStringLiteral("</u>");
                continue;
            }
            out += QString(text[i]).toHtmlEscaped();
        }
        return out;
    };
    // The description stays plain even with accelerators, because rich text would swallow the line
    // breaks put into it below.
    for (QLabel* l : {static_cast<QLabel*>(LTitle), static_cast<QLabel*>(LDesc), static_cast<QLabel*>(LPublisher), static_cast<QLabel*>(LLicense)})
        l->setTextFormat(accelerators && l != LDesc ? Qt::RichText : Qt::PlainText);
    auto setLabel = [&](QLabel* l, const QString& text) {
        l->setText(l->textFormat() == Qt::RichText ? acceleratorText(text) : text);
        // text() of a rich label gives the converted form, so the original is kept beside it.
        l->setProperty("kvText", text);
    };
    LWait->setText(lang("Messages", "38", QStringLiteral("Please wait")));
    centre(LWait);
    // The elevated process shows only its caption and the wait text before it installs; the
    // welcome page is the wizard's.
    if (s.ElevatedRun)
        return;
    QString title = lang("Welcome", "4");
    if (title.isEmpty())
        title = lang("Welcome", "0", QStringLiteral("Welcome to <AppName> Setup"));
    setLabel(LTitle, ExpandText(s, title));
    QString description = PickLanguageText(s, SetupKeyText(s, "AppDescription"));
    if (description.isEmpty()) {
        // Used when the package has no description of its own. Only the part before the first line
        // mark is wanted here.
        description = lang("Welcome", "1", QStringLiteral("This will install <AppNameVersion> on your computer."));
        if (const qsizetype at = description.indexOf(QLatin1String("<#>")); at >= 0)
            description.truncate(at);
    }
    description = ExpandText(s, description);
    // After the expansion, so that breaks contained in variables are found as well.
    description.replace(QRegularExpression(QStringLiteral("%n"), QRegularExpression::CaseInsensitiveOption), QStringLiteral("\n"));
    setLabel(LDesc, description);
    BInstall->setText(ExpandText(s, lang("Buttons", "3", QStringLiteral("Install"))));
    LOptions->setText(ExpandText(s, lang("Welcome", "3", QStringLiteral("Options"))));
    LOptions->adjustSize();
    centre(LOptions);
    publisherLine();
    licenseLine();
    if (HasSetupOption(s, "-updateinstalldir"))
        ResolveInstallFolders(s);
}

void TFormMain::publisherLine()
{
    SetupState& s = m_state;
    if (!SetupKeyOn(s, "ShowPublisher"))
        return;
    // Shown again at each call, since the pass for an earlier language may have hidden either of
    // them.
    LCopyright->show();
    LPublisher->show();
    const QString publisher = ExpandText(s, QStringLiteral("<COMPANYNAME>"));
    LPublisher->setText(publisher);
    // Without a web site the name must not look like a link.
    if (ExpandText(s, QStringLiteral("<WEBSITE>")).isEmpty()) {
        LPublisher->setPalette(LCopyright->palette());
        LPublisher->setCursor(Qt::ArrowCursor);
    }
    QString c = SetupKeyText(s, "Copyright");
    // The first four characters of BDID serve as the year unless the option asks for the current
    // one.
    const QString year = HasSetupOption(s, "-curyear") ? QString::number(QDate::currentDate().year()) : SetupKeyText(s, "BDID").left(4);
    if (const qsizetype at = c.indexOf(QLatin1String("<YEAR>"), 0, Qt::CaseInsensitive); at >= 0)
        c.replace(at, 6, year);
    c = ExpandText(s, c);
    if (c.compare(publisher, Qt::CaseInsensitive) == 0)
        LCopyright->hide();
    if (!publisher.isEmpty() && c.endsWith(publisher, Qt::CaseInsensitive))
        c.chop(publisher.size());
    else
        LPublisher->hide();
    c = ExpandText(s, c);
    // The space separates the text from the link that follows it.
    if (!(c.size() >= 2 && c.endsWith(u' ')))
        c += u' ';
    LCopyright->setText(c);
    LCopyright->adjustSize();
    LPublisher->adjustSize();
    const int top = height() - 2 * LCopyright->height();
    LCopyright->move(LCopyright->x(), top);
    LPublisher->move(LPublisher->x(), top);
    if (!LCopyright->isHidden()) {
        // The two are centred as a pair: widths of 120 and 80 in a window of 494 put the text at
        // 247 - 100 = 147 and the link at 267.
        const int both = LCopyright->width() + (LPublisher->isHidden() ? 0 : LPublisher->width());
        LCopyright->move(width() / 2 - both / 2, top);
        LPublisher->move(LCopyright->x() + LCopyright->width(), top);
    } else {
        LPublisher->move(width() / 2 - LPublisher->width() / 2, top);
    }
}

void TFormMain::licenseLine()
{
    SetupState& s = m_state;
    if (!SetupKeyOn(s, "DialogLicense"))
        return;
    LLicenseText->show();
    LLicense->show();
    LLicenseText->setText(ExpandText(s, lang("LicenseAgreement", "5", QStringLiteral("By installing this product, you agree to our"))) + u' ');
    LLicense->setText(ExpandText(s, lang("LicenseAgreement", "6", QStringLiteral("License Agreement"))));
    LLicenseText->adjustSize();
    LLicense->adjustSize();
    // The label's height serves as the line height below even when it is not shown, so it is given
    // some text to measure.
    if (LCopyright->text().isEmpty())
        LCopyright->setText(QStringLiteral(" "));
    LCopyright->adjustSize();
    // With no publisher line the place it would have had is computed. With a window height of 376
    // and labels 14 high that is 348, and the licence line goes to 348 - 28 - 2 = 318.
    const int copyrightTop = LCopyright->isHidden() && !SetupKeyOn(s, "ShowPublisher") ? height() - 2 * LCopyright->height() : LCopyright->y();
    const int top = copyrightTop - 2 * LLicenseText->height() - 2;
    const int both = LLicenseText->width() + LLicense->width();
    LLicenseText->move(width() / 2 - both / 2, top);
    LLicense->move(LLicenseText->x() + LLicenseText->width(), top);
    // If the pair would come closer than 5 pixels to the right edge, the link moves to a line of
    // its own under the sentence and both are centred separately.
    if (width() - 5 < LLicense->x() + LLicense->width()) {
        LLicenseText->move(width() / 2 - LLicenseText->width() / 2, top);
        LLicense->move(width() / 2 - LLicense->width() / 2, top + LLicenseText->height() + 1);
    }
}

// ---------------------------------------------------------------- activation and install

void TFormMain::showEvent(QShowEvent* event)
{
    // Centred once more with the frame the window system gives it, unless the start-up placed
    // the window elsewhere.
    if (!event->spontaneous() && !m_shownOnce) {
        // Only the first show may move the window; after that its place belongs to the user.
        m_shownOnce = true;
        if (pos() == m_centredAt)
            move(CentredPosition(*this, nullptr));
    }
    QWidget::showEvent(event);
}

// Acts once, at the first activation. An elevated process installs and ends here, a silent run
// installs, runs the finish actions and ends here, and an interactive one makes its checks and
// then waits for the button.
void TFormMain::FormActivate()
{
    SetupState& s = m_state;
    if (!s.FirstActivation)
        return;
    s.FirstActivation = false;
    if (s.SilentMode)
        hide();
    if (s.ElevatedRun) {
        if (m_options) {
            const QString install = QStringLiteral("Install");
            // The boxes are restored from the hand-over data and then copied into the state.
            auto tick = [&](QCheckBox* box, const char* key) { box->setChecked(s.SetupData.readBool(install, QLatin1String(key), false)); };
            tick(m_options->CheckDesktop, "CheckDesktop");
            tick(m_options->CheckPrograms, "CheckPrograms");
            tick(m_options->CheckAssociate, "CheckAssociate");
            tick(m_options->CheckStartup, "CheckStartup");
            tick(m_options->CheckAddTask, "CheckAddTask");
            s.CheckBoxChecked = m_options->CheckAddTask->isChecked();
            s.CheckDesktop = m_options->CheckDesktop->isChecked();
            s.CheckPrograms = m_options->CheckPrograms->isChecked();
            s.CheckAssociate = m_options->CheckAssociate->isChecked();
            s.CheckStartup = m_options->CheckStartup->isChecked();
            if (SetupKeyOn(s, "CustomComponents")) {
                m_options->GroupBox4->show();
                m_options->CheckListBox1->clear();
                // The list is rebuilt from the section that writeStateSection filled, whose keys
                // are the row numbers; they also become the items' texts here.
                const QString section = QStringLiteral("SetupComponents");
                for (const QString& key : s.SetupData.keys(section)) {
                    auto* item = new QListWidgetItem(key, m_options->CheckListBox1);
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                    item->setCheckState(s.SetupData.readBool(section, key, false) ? Qt::Checked : Qt::Unchecked);
                }
            }
        }
        PerformInstall(s, *this);
        // The answer to the wizard: handOver reads the window's place and the error mark from this
        // file.
        s.SetupData.writeString(QStringLiteral("Install"), QStringLiteral("Left"), QString::number(x()));
        s.SetupData.writeString(QStringLiteral("Install"), QStringLiteral("Top"), QString::number(y()));
        s.SetupData.writeString(QStringLiteral("Install"), QStringLiteral("StepErrorReported"), s.StepErrorReported ? QStringLiteral("1") : QStringLiteral("0"));
        SaveStateFile(s.SetupData, hostTemp(QStringLiteral("qxsetup.ini")));
        // The file was written with administrator rights; the wizard, which runs without them, has
        // to read and delete it.
        GiveToInvokingUser(hostTemp(QStringLiteral("qxsetup.ini")));
        s.SetupData.clear();
        s.LanguageFile.clear();
        QFile log(logFileHost());
        // Written even though the process is about to end, since the wizard's finish page reads
        // its log from this file.
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const QString& line : std::as_const(s.LogList))
                log.write(toCp1252(line) + "\r\n");
        log.close();
        GiveToInvokingUser(logFileHost());
        // handOver depends on these codes: 10 means installed with errors, 0 without, and any
        // other ends the wizard too.
        EndProcessNow(s.ErrorInstall ? 10 : 0);
    }
    RunStartChecks(s, *this);
    if (!s.SilentMode && !HasSetupOption(s, "-noflashwnd") && !isActiveWindow()) {
        QApplication::alert(this);
        raise();
        activateWindow();
    }
    if (!s.SilentMode) {
        if (Ready)
            Ready();
        return;
    }
    // Without a user the button's action is called directly, followed by what the Finish click
    // would do.
    BInstallClick();
    RunFinishActions(s);
    const int code = s.ErrorInstall ? 10 : 0;
    ExitSetup(s, code);
}

// Decides whether the installation may start. With a user, a failed check shows a message or the
// options and gives false, which leaves the page open; a silent run ends with a code instead: 28
// for no folder, 6 for too little space and 29 for missing choices. The package's commands come
// last because they can have effects, so the other checks should have passed by then.
bool TFormMain::installChecks()
{
    SetupState& s = m_state;
    if (!s.SilentMode && HasSetupOption(s, "-MustViewOptions") && !s.OptionsConfirmed) {
        LOptionsClick();
        return false;
    }
    // The demand applies only if the link can be clicked at all.
    if (!s.SilentMode && !LLicense->isHidden() && HasSetupOption(s, "-MustViewLicense") && !s.LicenseViewed) {
        ShowSetupMessage(ExpandText(s, lang("LicenseAgreement", "7", QStringLiteral("Please read License Agreement"))), windowTitle(),
                         MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The dialog is usually closed at this point, when isVisible would be false for everything in
    // it; isVisibleTo tells whether the box would show if the dialog were open.
    if (m_options && m_options->CheckAddTask->isVisibleTo(m_options) && !m_options->CheckAddTask->isChecked()
        && HasSetupOption(s, "-InstallIfCheckBoxChecked")) {
        ShowSetupMessage(FormatAndExpand(s, lang("AdditionalTasks", "13", QStringLiteral("You must select \"%s\"")), m_options->CheckAddTask->text()),
                         windowTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    s.InstallDir = s.InstallDir.trimmed();
    // Besides refusing an empty folder, this guarantees the two characters that are read by index
    // below.
    if (s.InstallDir.size() < 2) {
        if (s.SilentMode)
            ExitSetup(s, 28);
        ShowSetupMessage(ExpandText(s, lang("DestinationFolder", "1")), windowTitle(), MB_OK | MB_ICONWARNING);
        LOptionsClick();
        return false;
    }
    // Space is checked only for paths with a drive letter; a network path passes without the test.
    const QChar drive = s.InstallDir[0].toUpper();
    if (!HasSetupOption(s, "-nochecksize") && FindSwitch(s, QStringLiteral("/NCS")) == 0 && s.InstallDir[1] == u':' && drive >= u'A'
        && drive <= u'Z' && FreeSpace(s, s.InstallDir) < s.TotalSize) {
        if (s.SilentMode)
            ExitSetup(s, 6);
        const QString pattern = lang("DestinationFolder", "7");
        const QString text = FormatAndExpand(s, pattern, s.InstallDir.left(2));
        // The wording decides: a text with a question mark lets the user go on, with No as the
        // default button, while one without it is a refusal.
        if (pattern.contains(u'?')) {
            if (ShowSetupMessage(text, windowTitle(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
                return false;
        } else {
            ShowSetupMessage(text, windowTitle(), MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    // Shared answer to a missing choice: the options dialog opens and the user has to click
    // Install again.
    auto needOptions = [&] {
        if (s.SilentMode)
            ExitSetup(s, 29);
        LOptionsClick();
        return false;
    };
    if (m_options) {
        if (m_options->GroupBox5->isVisibleTo(m_options) && !s.UserInfoDone && FindSwitch(s, QStringLiteral("/SUI")) == 0
            && !HasSetupOption(s, "-silentinstalluserinfo"))
            return needOptions();
        if (m_options->GroupBox3->isVisibleTo(m_options) && m_options->ComboBox1->isEnabled() && m_options->ComboBox1->currentIndex() == -1
            && !HasSetupOption(s, "-allowemptycombobox"))
            return needOptions();
        if (m_options->GroupBox4->isVisibleTo(m_options) && !m_options->ComponentSelectionValid())
            return needOptions();
    }
    if (s.SetupData.hasSection(QStringLiteral("Commands"))) {
        // Hidden while the commands run, so the options cannot change meanwhile; both ways back to
        // the page show it again.
        LOptions->hide();
        const QString section = QStringLiteral("Commands");
        const int count = s.SetupData.keyCount(section);
        for (int i = 0; i < count; ++i) {
            ProcessCommand(s, CommandMoment::ClickInstall, s.SetupData.readString(section, QString::number(i)));
            // A halt ends the whole run, while a stop only returns to the page.
            if (s.HaltRequested)
                ExitSetup(s, 16);
            if (s.StopRequested) {
                LOptions->show();
                return false;
            }
        }
        LOptions->show();
    }
    return true;
}

void TFormMain::BInstallClick()
{
    SetupState& s = m_state;
    // The same button serves as Finish once the installation is done. It is disabled first, so
    // that a second click cannot start the finish actions again.
    if (s.InstallFinished) {
        BInstall->setEnabled(false);
        BInstall->repaint();
        RunFinishActions(s);
        m_closingAllowed = true;
        close();
        return;
    }
    if (FindSwitch(s, QStringLiteral("/N")) == 0 && HasSetupOption(s, "-CheckReqOnInstall")) {
        BInstall->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CheckInternetAndRunningApps(s);
        QApplication::restoreOverrideCursor();
        BInstall->setEnabled(true);
    }
    if (!installChecks())
        return;
    // Another package may install into the same folder: one at a time.
    if (!HoldInstallFolderLock(s))
        RefuseSecondRun(s);
    // The ticks are copied now because the installation reads them from the state and the user may
    // have changed them since the last copy.
    if (m_options) {
        s.CheckDesktop = m_options->CheckDesktop->isChecked();
        s.CheckPrograms = m_options->CheckPrograms->isChecked();
        s.CheckAssociate = m_options->CheckAssociate->isChecked();
        s.CheckStartup = m_options->CheckStartup->isChecked();
    }
    // Without the needed rights the work goes to an elevated process. If that could not be
    // started, InstallFinished is still false and the page stays open for another try.
    if (s.ElevationRequired) {
        handOver();
        if (!s.InstallFinished)
            return;
    } else {
        PerformInstall(s, *this);
    }
    ShowFinishPage();
}

// Stores in SetupData what the elevated process cannot find in the package: the user's choices and
// the window's place. readStateSection and the elevated part of FormActivate read these keys under
// the same names.
void TFormMain::writeStateSection()
{
    SetupState& s = m_state;
    IniDocument& d = s.SetupData;
    const QString install = QStringLiteral("Install");
    auto put = [&](const char* key, const QString& value) { d.writeString(install, QLatin1String(key), value); };
    // These two belong to the Setup section, where the reading side looks for them.
    d.writeString(QStringLiteral("Setup"), QStringLiteral("SilentInstall"), flagText(s.SilentMode));
    d.writeString(QStringLiteral("Setup"), QStringLiteral("TotalSize"), QString::number(s.TotalSize));
    put("Language", s.Language);
    put("Left", QString::number(x()));
    put("Top", QString::number(y()));
    // The wizard's own user, by which the elevated process notices that it runs under a different
    // account.
    put("User", ExpandText(s, QStringLiteral("<USERPROFILENAME>")));
    put("InstallDir", s.InstallDir);
    put("MainExe", s.MainExe);
    put("ProgramGroup", s.ProgramGroup);
    put("AllUsers", flagText(s.AllUsers));
    put("Update", flagText(s.UpdateMode));
    put("DataFile", s.DataFile);
    put("ExtraVar", s.ExtraVar);
    put("ComboBox", s.ComboBox);
    put("QueryText", s.QueryText);
    put("QueryCustom", s.QueryCustom);
    put("ComboBoxIndex", QString::number(s.ComboBoxIndex));
    put("VariablesCount", QString::number(s.VariablesCount));
    put("ErrorInstall", flagText(s.ErrorInstall));
    if (m_options) {
        put("CheckDesktop", flagText(m_options->CheckDesktop->isChecked()));
        put("CheckPrograms", flagText(m_options->CheckPrograms->isChecked()));
        put("CheckStartup", flagText(m_options->CheckStartup->isChecked()));
        put("CheckAssociate", flagText(m_options->CheckAssociate->isChecked()));
        put("CheckAddTask", flagText(m_options->CheckAddTask->isChecked()));
        // Components are stored by row number, and only when the package offers them.
        if (m_options->GroupBox4->isVisibleTo(m_options))
            for (int i = 0; i < m_options->componentCount(); ++i)
                d.writeString(QStringLiteral("SetupComponents"), QString::number(i), flagText(m_options->componentTicked(i)));
    }
}

// Runs the installation in a process with administrator rights and takes its result back.
// Everything the other side needs is written to files first, then the in-memory documents are
// emptied, and after the process has ended they are restored from the copy and the language file.
void TFormMain::handOver()
{
    SetupState& s = m_state;
    writeStateSection();
    // Fetched now, as the language file is cleared before the message may be needed.
    const QString failedText = lang("Messages", "27", QStringLiteral("Log in as administrator."));
    QString program = s.SetupExe;
    QString parameters = QStringLiteral("/RAD \"") + s.SetupTempDir + u'"';
    int window = SW_SHOWNORMAL;
    const QString launcher = s.SetupTempDir + QStringLiteral("\\Launch.exe");
    if (HasSetupOption(s, "-runselfcmd")) {
        program = ExpandText(s, QStringLiteral("<SystemDir>\\cmd.exe"));
        // The outer pair of quotes is for cmd, which strips it after /C and leaves the quoted
        // program path and folder intact.
        parameters = QStringLiteral("/C \"\"") + s.SetupExe + QStringLiteral("\" /RAD \"") + s.SetupTempDir + QStringLiteral("\"\"");
        window = SW_HIDE;
    } else if (HasSetupOption(s, "-runvialaunch") && WindowsFileExists(s, launcher)) {
        program = launcher;
        parameters = QStringLiteral("\"\"") + s.SetupExe + QStringLiteral("\" /RAD \"") + s.SetupTempDir + QStringLiteral("\"\"");
    }
    const QString ini = hostTemp(QStringLiteral("qxsetup.ini"));
    // The wizard keeps its own copy; from the child's file it takes back only the position.
    const IniDocument kept = s.SetupData;
    SaveStateFile(s.SetupData, ini);
    const QString handOverFile = hostTemp(QStringLiteral("qxhandover.ini"));
    WriteHandOverFile(handOverFile, s.Platform.paths.root());
    parameters += QStringLiteral(" /HANDOVER \"") + handOverFile + u'"';
    s.SetupData.clear();
    s.LanguageFile.clear();
    {
        QFile log(logFileHost());
        // The log has to be on disk before the start, since the elevated process goes on with it.
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const QString& line : std::as_const(s.LogList))
                log.write(toCp1252(line) + "\r\n");
    }
    // Only one of the two windows should be seen; the elevated one appears at the place stored
    // above.
    hide();
    const bool started = LaunchProcess(s, program, parameters, window, true, true, true)
        && s.LastExitCode != QString::number(kHandOverRefusedExitCode);
    if (!s.SilentMode)
        show();
    auto reload = [&] {
        s.SetupData = kept;
        s.LanguageFile.load(hostTemp(s.Language + QStringLiteral("qx.lng")), IniDocument::Encoding::ByBom);
    };
    // The silent run ends with code 11. Otherwise the documents are restored and the file with the
    // choices is deleted, so that the user can try again from the same page.
    if (!started) {
        AppendLog(s, QStringLiteral("Error=The installation with administrator rights could not start"));
        if (s.SilentMode) {
            std::fprintf(stderr, "Error=The installation with administrator rights could not start\n");
            FinishRun(s);
            EndProcessNow(11);
        }
        reload();
        QFile::remove(ini);
        ShowSetupMessage(ExpandText(s, QString(failedText).replace(QLatin1String("<#>"), QLatin1String("\r\n"))), s.AppNameVersion,
                         MB_OK | MB_ICONERROR);
        return;
    }
    s.InstallFinished = true;
    // Code 10 still counts as installed and leads to the finish page with its warning. A code
    // other than 0 and 10 means the process gave up, and the wizard cleans up and ends with that
    // same code.
    if (s.LastExitCode == QLatin1String("10")) {
        s.ErrorInstall = true;
    } else if (s.LastExitCode != QLatin1String("0")) {
        bool ok = false;
        const int code = s.LastExitCode.toInt(&ok);
        FinishRun(s);
        EndProcessNow(ok ? code : 1);
    }
    IniDocument back;
    // A successful end without a result file is treated as a failure.
    if (!back.load(ini, IniDocument::Encoding::Utf8)) {
        FinishRun(s);
        EndProcessNow(1);
    }
    reload();
    QFile::remove(ini);
    const QString install = QStringLiteral("Install");
    move(int(back.readInteger(install, QStringLiteral("Left"), x())), int(back.readInteger(install, QStringLiteral("Top"), y())));
    // The child's boxes were the user's too: the finish page warns of them as of its own.
    if (back.readBool(install, QStringLiteral("StepErrorReported"), false))
        s.StepErrorReported = true;
}

void TFormMain::ShowFinishPage()
{
    SetupState& s = m_state;
    QFile log(logFileHost());
    // After a hand-over the file holds the lines of the elevated process too, so it replaces the
    // list in memory; if it cannot be opened, the list stays.
    if (log.open(QIODevice::ReadOnly))
        s.LogList = fromCp1252(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, LOptions, LLicenseText, LLicense, LCopyright, LPublisher, ProgressBar1})
        w->hide();
    // Accelerator mode may have left the title as rich text, which would read brackets in the new
    // text as tags.
    LTitle->setTextFormat(Qt::PlainText);
    LTitle->setText(ExpandText(s, lang("SetupComplete", "0")));
    QString description = lang("SetupComplete", "1");
    // The longer text with the warning needs room, so the button moves 20 pixels down.
    if (s.ErrorInstall || s.StepErrorReported) {
        description = ExpandText(s, description + QStringLiteral("<#>") + lang("SetupComplete", "2"));
        BInstall->move(BInstall->x(), BInstall->y() + 20);
    } else {
        description = ExpandText(s, description);
    }
    LDesc->setText(description);
    if (SetupKeyOn(s, "LaunchFile")) {
        BInstall->setText(ExpandText(s, lang("SetupComplete", "4", QStringLiteral("Launch App"))));
        QFont f = BInstall->font();
        f.setPointSize(9);
        BInstall->setFont(f);
    } else {
        BInstall->setText(lang("Buttons", "8", QStringLiteral("Finish")));
    }
    // The finish step needs no further rights.
    if (s.ElevationRequired)
        ShowElevationShield(false);
    // From now on BInstallClick sees InstallFinished and treats the click as Finish.
    BInstall->setEnabled(true);
    BInstall->show();
}

void TFormMain::LOptionsClick()
{
    if (!m_options)
        return;
    SetupState& s = m_state;
    m_options->setWindowTitle(LOptions->text());
    // The fields are filled from the state at every opening, since the folder may have been
    // resolved again in the meantime.
    m_options->EInstallDir->setText(s.InstallDir);
    m_options->EQueryText->setText(s.QueryText);
    m_options->ECustomInfo->setText(s.QueryCustom);
    if (HasSetupOption(s, "-wideoptions"))
        m_options->resize(512, m_options->height());
    optionsRunner()(*m_options);
    BInstall->setEnabled(true);
}

void TFormMain::LLicenseClick()
{
    SetupState& s = m_state;
    // Set before anything can fail, so a package that demands a look at the licence does not lock
    // the user out when the file is missing.
    s.LicenseViewed = true;
    const QString section = QStringLiteral("License");
    // The text for the current language goes first, then the package's default. The value is
    // either an address, recognised by "://" and opened on the desktop, or a file name in the temp
    // folder.
    QString value = s.SetupData.readString(section, s.Language);
    if (value.isEmpty())
        value = s.SetupData.readString(section, QStringLiteral("(Default)"));
    if (value.isEmpty()) {
        ShowSetupMessage(QStringLiteral("License is not specified."), windowTitle(), MB_OK);
        return;
    }
    value = ExpandText(s, value);
    if (value.contains(QLatin1String("://"))) {
        s.Platform.processes.shellOpen(value);
        return;
    }
    const QString windowsPath = s.SetupTempDir + u'\\' + value;
    if (!WindowsFileExists(s, windowsPath)) {
        ShowSetupMessage(QStringLiteral("License file not found."), windowTitle(), MB_OK);
        return;
    }
    TFormLicense window(s, s.Platform.paths.toHost(windowsPath), this);
    window.setWindowTitle(ExpandText(s, lang("LicenseAgreement", "0", QStringLiteral("License Agreement"))));
    QFont f = window.font();
    f.setFamily(font().family());
    // pixelSize is -1 for a font set in points, which a template does; 11 stands in for it.
    f.setPixelSize(LCopyright->font().pixelSize() > 0 ? LCopyright->font().pixelSize() : 11);
    window.setFont(f);
    if (HasSetupOption(s, "-hideprint"))
        window.LPrint->hide();
    else
        window.LPrint->setText(lang("Buttons", "12", QStringLiteral("Print")));
    if (HasSetupOption(s, "-LicenseDlgLarge"))
        window.resize(1000, 1000);
    if (HasSetupOption(s, "-LicenseDlgMax"))
        window.setWindowState(Qt::WindowMaximized);
    RunLicenseWindow(window);
}

void TFormMain::LPublisherClick()
{
    const QString site = ExpandText(m_state, QStringLiteral("<WEBSITE>"));
    if (!site.isEmpty())
        m_state.Platform.processes.shellOpen(site);
}

// ---------------------------------------------------------------- keyboard and closing

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    // Only these three keys count, so a keypad or other modifier does not spoil the comparison,
    // while Alt together with Shift does not pass for Alt.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    if (mods == Qt::AltModifier) {
        for (LinkLabel* link : {LOptions, LLicense}) {
            const QString text = link->text();
            // The link's first letter is its shortcut: "Options" answers to Alt+O. For such
            // letters Qt's key code equals the upper-case character.
            if (!link->isHidden() && !text.isEmpty() && event->key() == text[0].toUpper().unicode()) {
                link->click();
                return;
            }
        }
    }
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_L && !SpeedButton1->isHidden()) {
        SpeedButton1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormMain::requestClose()
{
    close();
}

// Closing can mean four things here: an end before start-up is complete, a stop to a running
// updater, a request to cancel the installation, or the normal end of the run.
void TFormMain::closeEvent(QCloseEvent* event)
{
    SetupState& s = m_state;
    if (!s.StartupDone)
        EndProcessNow(99);
    // While the button is disabled and the package's updater is running, closing ends that program
    // and keeps the wizard open.
    if (!BInstall->isEnabled() && SetupKeyOn(s, "Updater") && SetupKeyOn(s, "CheckUpdateBefore")
        && IsProgramRunning(s, QStringLiteral("Updater.exe"))) {
        KillProcess(s, s.FoundProcessId);
        event->ignore();
        return;
    }
    if (!s.SilentMode && s.InstallRunning) {
        // The window stays in any case: a confirmed cancel only sets the flag, and the running
        // installation has to notice it and stop by itself.
        event->ignore();
        const QString text = ExpandText(s, lang("Messages", "1", QStringLiteral("Cancel the installation?")));
        const QString caption = ExpandText(s, lang("Messages", "0", QStringLiteral("Exit Setup")));
        if (ShowSetupMessage(text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDNO) {
            s.LastExitCode = QStringLiteral("11");
            s.CancelRequested = true;
            QCoreApplication::processEvents();
        }
        return;
    }
    // Closing: what the run leaves behind is cleaned up, and the code tells how it ended.
    s.SetupData.clear();
    s.LanguageFile.clear();
    // The elevated process leaves the clean-up to the wizard, which still needs the temp folder.
    if (!s.ElevatedRun)
        FinishRun(s);
    EndProcessNow(s.InstallFinished ? 0 : 11);
}

// ---------------------------------------------------------------- views

void TFormMain::showWaitLabel(bool outOfSight)
{
    LWait->adjustSize();
    centre(LWait);
    // Out of sight means 10 pixels below the window's edge. The label then still counts as visible
    // for labelVisible, though the user does not see it.
    LWait->move(LWait->x(), outOfSight ? height() + 10 : LOptions->y());
    LWait->show();
    BInstall->setEnabled(false);
}

void TFormMain::setBusyCursor(bool busy)
{
    // Override cursors are stacked, so each call with true needs one with false.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormMain::processEvents()
{
    QCoreApplication::processEvents();
}

void TFormMain::lockInstallFolderAndScope()
{
    if (!m_options)
        return;
    // Disables the folder, its button and the scope, which the user may then no longer change.
    m_options->EInstallDir->setEnabled(false);
    m_options->Button1->setEnabled(false);
    m_options->RadioGroup1->setEnabled(false);
}

void TFormMain::resolveInstallFolders()
{
    ResolveInstallFolders(m_state);
}

QString TFormMain::chooseDataFile(const QString& folder, const QString& fileName)
{
    Q_UNUSED(fileName);
    Q_UNUSED(folder);
    // Gives an empty text when the user cancels. The dialog returns a host path, which is
    // converted to Windows form where that is possible and otherwise passed on unchanged.
    const QString chosen = SetupDialogs().openFile(QStringLiteral("Archive Files (*.zip;*.7z)|*.zip;*.7z"));
    if (chosen.isEmpty())
        return {};
    const QString windows = m_state.Platform.paths.toWindows(chosen);
    return windows.isEmpty() ? chosen : windows;
}

void TFormMain::prepareOptions()
{
    if (m_options)
        m_options->PrepareOptions();
}

void TFormMain::makeReady(bool resetSystemCursor)
{
    Q_UNUSED(resetSystemCursor);
    // Reverses showWaitLabel: the options link returns to its row and the Install button is
    // enabled.
    LWait->hide();
    LOptions->show();
    BInstall->setEnabled(true);
    SetupState& s = m_state;
    const QString fontName = s.SetupData.readString(QStringLiteral("GUI"), QStringLiteral("FontName"), QStringLiteral("Verdana"));
    // The options dialog takes the window's font only if the package names one other than the
    // default.
    if (m_options && !s.SilentMode && !HasSetupOption(s, "-nosamefont") && !fontName.isEmpty()
        && fontName.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) != 0)
        m_options->TakeFont(font().family(), LCopyright->font().pixelSize());
}

void TFormMain::hideStartControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, BInstall, LOptions, LLicenseText, LLicense, LCopyright, LPublisher})
        w->hide();
}

void TFormMain::setTitle(const QString& text)
{
    // The caller's text is shown literally, even if accelerator mode had switched the label to
    // rich text.
    LTitle->setTextFormat(Qt::PlainText);
    LTitle->setText(text);
}

void TFormMain::setDescription(const QString& text)
{
    LDesc->setTextFormat(Qt::PlainText);
    LDesc->setText(text);
}

void TFormMain::setProgress(int percent)
{
    ProgressBar1->show();
    ProgressBar1->setValue(percent);
    // Draws at once, without waiting for the event loop, which may not get its turn while a step
    // is running.
    ProgressBar1->repaint();
}

void TFormMain::beep()
{
    QApplication::beep();
}

void TFormMain::showLabel()
{
    m_dots = 0;
    LWait->setText(lang("Messages", "38", QStringLiteral("Please wait")));
    LWait->adjustSize();
    centre(LWait);
    LWait->show();
}

void TFormMain::advanceDots()
{
    // Counts 0, 1, 2, 3 and starts again, so the text grows to three dots and then loses them;
    // showLabel begins at 0.
    m_dots = (m_dots + 1) % 4;
    LWait->setText(lang("Messages", "38", QStringLiteral("Please wait")) + QString(m_dots, u'.'));
}

void TFormMain::hideLabel()
{
    LWait->hide();
}

bool TFormMain::labelVisible() const
{
    // Asks whether the label itself was hidden, so the answer does not depend on the main window,
    // which is hidden in silent runs.
    return !LWait->isHidden();
}

} // namespace setup
