/*
 * Shows the licence file in a modal window, either as paragraphs rebuilt from plain text or RTF
 * or, with the -LicenseHTML option, in a second view that loads the file as HTML. The constructor
 * builds the controls and loads the plain view; the first show places the window, and activation
 * then swaps in the HTML view. The file's path is kept in the hidden Label1, from which loading,
 * the HTML view and printing all take it. Web links and printing go to the platform layer, and
 * RunLicenseWindow runs the window through a replaceable function.
 */
#include "UnitLicense.h"

#include "CommandLine.h"
#include "LinkLabel.h"
#include "RtfText.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "UnitMain.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

namespace setup {

namespace {

// A function-local static, so the default exists before its first use, whichever caller comes
// first.
LicenseRunner& runner()
{
    static LicenseRunner current = [](TFormLicense& window) { window.exec(); };
    return current;
}

QString htmlParagraphs(const QStringList& paragraphs)
{
    QString html;
    for (const QString& p : paragraphs) {
        QString escaped = p.toHtmlEscaped();
        escaped.replace(u'\n', QLatin1String("<br>"));
        // Web addresses become links; the window hands them to the desktop.
        static const QRegularExpression address(QStringLiteral(R"(((?:https?|ftp)://[^\s<>"]+|www\.[^\s<>"]+))"));
        // Escaping has to come first, or the tags added here would be escaped too. An ampersand in
        // an address is already in its escaped form, which is right both in the link target and in
        // the visible text.
        escaped.replace(address, QStringLiteral("<a href=\"\\1\">\\1</a>"));
        html += QStringLiteral("<p>") + escaped + QStringLiteral("</p>");
    }
    return html;
}

} // namespace

// Gives back the runner in use before, so that a caller can restore it; an empty function brings
// back the modal default.
LicenseRunner SetLicenseRunner(LicenseRunner next)
{
    LicenseRunner before = std::move(runner());
    runner() = next ? std::move(next) : LicenseRunner([](TFormLicense& window) { window.exec(); });
    return before;
}

void RunLicenseWindow(TFormLicense& window)
{
    runner()(window);
}

TFormLicense::TFormLicense(SetupState& state, const QString& hostFile, QWidget* owner) : QDialog(owner), m_state(state)
{
    setObjectName(QStringLiteral("FormLicense"));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    setFont(f);
    resize(538, 461);
    setMinimumSize(300, 300);

    RichEdit1 = new QTextBrowser(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // The view must not follow links itself; anchorClicked passes them to RichEdit1LinkClick.
    RichEdit1->setOpenLinks(false);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    RichEdit1->setFont(tahoma);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Back"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->hide();
    LPrint = new LinkLabel(QStringLiteral("Print"), this);
    LPrint->setObjectName(QStringLiteral("LPrint"));
    LPrint->onClick = [this] { LPrintClick(); };
    QFont printFont(QStringLiteral("Tahoma"));
    printFont.setPixelSize(13);
    printFont.setUnderline(true);
    LPrint->setFont(printFont);
    LPrint->setStyleSheet(QStringLiteral("color: #0080FF"));
    // Never shown: it only carries the path of the licence file.
    Label1 = new QLabel(hostFile, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    connect(Button1, &QPushButton::clicked, this, &TFormLicense::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormLicense::Button2Click);
    connect(RichEdit1, &QTextBrowser::anchorClicked, this, &TFormLicense::RichEdit1LinkClick);
    loadPlain();
}

void TFormLicense::loadPlain()
{
    QFile file(Label1->text());
    if (!file.open(QIODevice::ReadOnly)) {
        RichEdit1->setPlainText(QStringLiteral("Error loading file"));
        return;
    }
    const QByteArray bytes = file.readAll();
    // The content decides, not the file's extension. Carriage returns are dropped before
    // splitting, so a Windows line end gives one paragraph and not a stray character.
    const QStringList paragraphs = LooksLikeRtf(bytes) ? RtfParagraphs(bytes) : decodeTextFile(bytes).remove(u'\r').split(u'\n');
    RichEdit1->setHtml(htmlParagraphs(paragraphs));
}

void TFormLicense::showEvent(QShowEvent* event)
{
    // Centred on the screen at its final size, before the window system maps it.
    if (!event->spontaneous() && !m_placed) {
        // Set once, so that showing the window again leaves it where the user moved it.
        m_placed = true;
        move(CentredPosition(*this, nullptr));
    }
    QDialog::showEvent(event);
    // Shows caused by the window system, such as a restore, are left out, since each activation
    // creates another Browser.
    if (!event->spontaneous())
        FormActivate();
}

void TFormLicense::FormActivate()
{
    if (!HasSetupOption(m_state, "-LicenseHTML"))
        return;
    RichEdit1->hide();
    Button2->show();
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("Browser"));
    Browser->setOpenExternalLinks(false);
    Browser->setOpenLinks(true);
    Browser->setSource(QUrl::fromLocalFile(Label1->text()), QTextDocument::HtmlResource);
    // The new view takes over the hidden one's place at once; later resizes keep the two in step.
    Browser->setGeometry(RichEdit1->geometry());
    Browser->show();
    // The view opens local pages by itself, and Back returns through them; other addresses go to
    // the desktop.
    connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.isLocalFile())
            RichEdit1LinkClick(url);
    });
}

void TFormLicense::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    RichEdit1->setGeometry(8, 8, w - 16, h - 56);
    if (Browser)
        Browser->setGeometry(RichEdit1->geometry());
    Button1->setGeometry(w - 8 - 90, h - 38, 90, 28);
    Button2->setGeometry(w - 16 - 180, h - 38, 90, 28);
    LPrint->setGeometry(12, h - 34, 120, 20);
}

void TFormLicense::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormLicense::Button1Click()
{
    close();
}

void TFormLicense::Button2Click()
{
    if (Browser)
        Browser->backward();
}

// Prints the licence file itself, not the text shown in the window.
void TFormLicense::LPrintClick()
{
    // A click that does nothing would leave the user waiting for a printout.
    if (!QFileInfo::exists(Label1->text()) || !m_state.Platform.processes.shellPrint(Label1->text()))
        ShowSetupMessage(QStringLiteral("The license agreement cannot be printed: this system has no print command."),
                         m_state.AppNameVersion, MB_OK | MB_ICONWARNING);
}

void TFormLicense::RichEdit1LinkClick(const QUrl& url)
{
    m_state.Platform.processes.shellOpen(url.toString());
}

} // namespace setup
