/*
 * Turns Windows message-box flags into Qt message boxes and the pressed button back into a Windows
 * answer number. A request goes through one replaceable presenter; the default one builds a
 * QMessageBox, runs it and reads the answer. Box building and the Enter and Escape answers draw on
 * the same button table, so a presenter without a window can give the answers the real box would.
 * The rest installs translators for the wizard's language and works a system error into a box
 * text. Presenter and translators live in function-local statics that are shared by the whole
 * process and have no lock.
 */
#include "SetupMessages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <vector>

namespace setup {

namespace {

struct Button {
    QMessageBox::StandardButton qt;
    int answer;
};

// The buttons of each box kind, in the order the flags count them for the default.
std::vector<Button> buttonsOf(int flags)
{
    // The low four bits hold the box kind: 0x34 & 0x0F is 4, a Yes/No box. An unknown kind gets a
    // lone OK, so the list is never empty and the index functions can rely on a first entry.
    switch (flags & 0x0F) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

size_t defaultIndex(int flags, size_t count)
{
    // With both default bits set the third button wins. A position the box does not have falls
    // back to the first button: MB_YESNO with MB_DEFBUTTON3 wants index 2 of 2 buttons and gets
    // Yes.
    const size_t wanted = (flags & MB_DEFBUTTON3) ? 2 : (flags & MB_DEFBUTTON2) ? 1 : 0;
    return wanted < count ? wanted : 0;
}

size_t escapeIndex(const std::vector<Button>& buttons)
{
    // The outer loop sets the precedence, whatever the button order: Yes/No/Cancel gives index 2,
    // Yes/No gives 1 and Abort/Retry/Ignore gives 0.
    for (int answer : {IDCANCEL, IDNO, IDABORT})
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].answer == answer)
                return i;
    return 0;
}

int showWithWidgets(const QString& text, const QString& caption, int flags)
{
    const std::unique_ptr<QMessageBox> box = MakeSetupMessageBox(text, caption, flags);
    // The return value of exec() is the toolkit's own code, so the answer is read from the box,
    // which must still exist then.
    box->exec();
    return SetupMessageAnswer(*box);
}

// The few texts of the setup's own dialogs, in German.
class OwnGermanTexts : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "setup") == 0 && qstrcmp(source, "Select Folder") == 0)
            return QStringLiteral("Ordner w\u00E4hlen");
        // A null string tells Qt that this translator has no text, so it goes on to the next one
        // or to the source text.
        return {};
    }
    // No file is loaded here, which the base class would report as empty.
    bool isEmpty() const override { return false; }
};

std::unique_ptr<QTranslator>& toolkitTexts()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator>& ownTexts()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

MessagePresenter& presenter()
{
    static MessagePresenter current = &showWithWidgets;
    return current;
}

} // namespace

int DefaultAnswer(int flags)
{
    const std::vector<Button> buttons = buttonsOf(flags);
    return buttons[defaultIndex(flags, buttons.size())].answer;
}

int EscapeAnswer(int flags)
{
    const std::vector<Button> buttons = buttonsOf(flags);
    return buttons[escapeIndex(buttons)].answer;
}

std::unique_ptr<QMessageBox> MakeSetupMessageBox(const QString& text, const QString& caption, int flags)
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(caption);
    box->setText(text);
    // The icon sits in the second hex digit, apart from the box kind: 0x34 gives 0x30, the
    // warning. Other values leave the box without an icon.
    switch (flags & 0xF0) {
    case MB_ICONERROR: box->setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box->setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box->setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box->setIcon(QMessageBox::Information); break;
    }
    const std::vector<Button> buttons = buttonsOf(flags);
    for (const Button& b : buttons)
        box->addButton(b.qt);
    // Enter and Escape answer as the flags say, not as the toolkit's button roles would.
    box->setDefaultButton(buttons[defaultIndex(flags, buttons.size())].qt);
    // The default and escape buttons are looked up among those already in the box, so both calls
    // have to follow the addButton loop.
    box->setEscapeButton(box->button(buttons[escapeIndex(buttons)].qt));
    return box;
}

int SetupMessageAnswer(const QMessageBox& box)
{
    // Without a pressed button clickedButton() is null and maps to NoButton, which ends in the
    // default branch.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

void UseToolkitLanguage(const QString& code)
{
    // Qt keeps only raw pointers to installed translators, so each one is removed before it is
    // freed. This also lets a later call switch the language.
    for (std::unique_ptr<QTranslator>* installed : {&toolkitTexts(), &ownTexts()})
        if (*installed) {
            QCoreApplication::removeTranslator(installed->get());
            installed->reset();
        }
    const QString language = code.trimmed().toLower();
    if (language.isEmpty() || language == QLatin1String("en"))
        return;
    auto toolkit = std::make_unique<QTranslator>();
    if (toolkit->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit.get());
        // Moving the owner leaves the object at its address, so the pointer Qt was given stays
        // valid.
        toolkitTexts() = std::move(toolkit);
    }
    // This does not depend on the toolkit's file having loaded. Installed last, these texts are
    // asked first.
    if (language == QLatin1String("de")) {
        ownTexts() = std::make_unique<OwnGermanTexts>();
        QCoreApplication::installTranslator(ownTexts().get());
    }
}

QString WithSystemCause(const QString& text, const QString& cause)
{
    if (cause.isEmpty())
        return text;
    // The cause takes the place of a full sentence, so "Disk full" becomes "Disk full." and a
    // cause that ends in a period stays as it is.
    const QString sentence = cause.endsWith(u'.') ? cause : cause + u'.';
    const QLatin1String denied("Access is denied.");
    if (text.contains(denied))
        return QString(text).replace(denied, sentence);
    return text + QStringLiteral("\r\n\r\n") + sentence;
}

int ShowSetupMessage(const QString& text, const QString& caption, int flags)
{
    return presenter()(text, caption, flags);
}

MessagePresenter SetMessagePresenter(MessagePresenter next)
{
    MessagePresenter before = std::move(presenter());
    // An empty function restores the widget presenter, so ShowSetupMessage always has something to
    // call.
    presenter() = next ? std::move(next) : MessagePresenter(&showWithWidgets);
    return before;
}

} // namespace setup
