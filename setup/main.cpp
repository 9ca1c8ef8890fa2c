// The setup program: a copy of this executable with the package appended to it. It runs as
// the user who starts it; the installation itself asks for elevation when the package wants
// it for all users.

#include "CommandLine.h"
#include "Package.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "UnitMain.h"
#include "UnitOptions.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

bool hasSwitch(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (qstricmp(argv[i], name) == 0)
            return true;
    return false;
}

// The answer a box gives when nobody is there to click: its default button.
int defaultAnswer(int flags)
{
    const bool second = (flags & setup::MB_DEFBUTTON2) != 0;
    switch (flags & 0x0F) {
    case setup::MB_YESNO:
    case setup::MB_YESNOCANCEL: return second ? int(setup::IDNO) : int(setup::IDYES);
    case setup::MB_RETRYCANCEL: return second ? int(setup::IDCANCEL) : int(setup::IDRETRY);
    case setup::MB_OKCANCEL: return second ? int(setup::IDCANCEL) : int(setup::IDOK);
    case setup::MB_ABORTRETRYIGNORE: return second ? int(setup::IDRETRY) : int(setup::IDABORT);
    default: return int(setup::IDOK);
    }
}

QString boxLine(const QString& text, const QString& caption, int flags)
{
    return caption + u'\t' + QString(text).replace(QLatin1String("\r\n"), QLatin1String("\\n")) + u'\t' + QString::number(flags) + u'\n';
}

// Unattended runs (automated tests, deployment scripts) write each box to a file and take its
// default answer instead of waiting for a user who is not there.
void answerBoxesFromLog(const QString& logPath)
{
    setup::SetMessagePresenter([logPath](const QString& text, const QString& caption, int flags) {
        QFile log(logPath);
        if (log.open(QIODevice::Append))
            log.write(boxLine(text, caption, flags).toUtf8());
        return defaultAnswer(flags);
    });
}

// A run without a screen (a silent run, an elevated child given no display) has nobody to
// see a box: it writes the box to its error output and goes on with the default answer, so
// the run ends with its exit code instead of waiting for ever.
void answerBoxesOnErrorOutput()
{
    setup::SetMessagePresenter([](const QString& text, const QString& caption, int flags) {
        std::fputs(boxLine(text, caption, flags).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        return defaultAnswer(flags);
    });
}

bool noScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.startsWith("offscreen") || platform.startsWith("minimal");
}

} // namespace

int main(int argc, char** argv)
{
    // The elevated child takes the wizard's environment back before anything reads it. A file
    // it cannot trust leaves it without the tree, the user's folders and a screen: it ends at
    // once, and the wizard reports that the installation could not start.
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstricmp(argv[i], "/HANDOVER") != 0 || setup::ApplyHandOverFile(QFile::decodeName(argv[i + 1])))
            continue;
        std::fprintf(stderr, "Setup\tThe hand-over file is not the user's own owner-only file: %s\n", argv[i + 1]);
        return setup::kHandOverRefusedExitCode;
    }
    // A silent run needs no screen, nor does an elevated child that was given none: without a
    // display it draws nowhere.
    const bool headless = hasSwitch(argc, argv, "/S") || hasSwitch(argc, argv, "/AS") || hasSwitch(argc, argv, "/RAD");
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QString boxLog = qEnvironmentVariable("KV_SETUP_BOX_LOG");
    if (!boxLog.isEmpty())
        answerBoxesFromLog(boxLog);
    else if (noScreen())
        answerBoxesOnErrorOutput();

    setup::SetupState state;
    const QString self = QCoreApplication::applicationFilePath();
    QString windowsSelf = state.Platform.paths.toWindows(self);
    if (windowsSelf.isEmpty()) {
        // Started from outside the tree: the program reads itself under its own name, and
        // nothing else of that folder is reachable.
        windowsSelf = QString(self).replace(u'/', u'\\');
        state.Platform.paths.addOutsideFile(windowsSelf, self);
    }
    state.SetupExe = windowsSelf;
    state.Arguments = QStringList{windowsSelf} + app.arguments().mid(1);
    state.RawCommandLine = u'"' + windowsSelf + u'"';
    if (state.Arguments.size() > 1)
        state.RawCommandLine += u' ' + setup::JoinArguments(state.Arguments.mid(1));
    if (const QString admin = qEnvironmentVariable("KV_SETUP_ADMIN"); !admin.isEmpty())
        state.Platform.system.setAdmin(admin == QLatin1String("1"));

    setup::TFormMain form(state);
    form.FormCreate();
    setup::TFormOptions options(state, &form);
    form.setOptions(&options);
    if (!state.SilentMode)
        form.show();
    QMetaObject::invokeMethod(&form, &setup::TFormMain::FormActivate, Qt::QueuedConnection);
    app.exec();
    return 0;
}
