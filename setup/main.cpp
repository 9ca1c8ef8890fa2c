// The setup program: a copy of this executable with the package appended to it. It runs as
// the user who starts it; the installation itself asks for elevation when the package wants
// it for all users.

#include "CommandLine.h"
#include "Package.h"
#include "SetupDialogs.h"
#include "SetupMessages.h"
#include "SetupState.h"
#include "UnitMain.h"
#include "UnitOptions.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScreen>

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

QString boxLine(const QString& text, const QString& caption, int flags)
{
    return caption + u'\t' + QString(text).replace(QLatin1String("\r\n"), QLatin1String("\\n")) + u'\t' + QString::number(flags) + u'\n';
}

// Unattended runs (automated tests, deployment scripts) write each box to a file and take its
// default answer instead of waiting for a user who is not there.
void answerBoxesFromLog(const QString& logPath)
{
    setup::SetDialogPresenter(setup::UnattendedDialogs([logPath](const QString& line) {
        QFile log(logPath);
        if (log.open(QIODevice::Append))
            log.write(line.toUtf8() + '\n');
    }));
    setup::SetMessagePresenter([logPath](const QString& text, const QString& caption, int flags) {
        QFile log(logPath);
        if (log.open(QIODevice::Append))
            log.write(boxLine(text, caption, flags).toUtf8());
        return setup::DefaultAnswer(flags);
    });
}

// A run without a screen (a silent run, an elevated child given no display) has nobody to
// see a box: it writes the box to its error output and goes on with the default answer, so
// the run ends with its exit code instead of waiting for ever.
void answerBoxesOnErrorOutput()
{
    setup::SetDialogPresenter(setup::UnattendedDialogs([](const QString& line) {
        std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }));
    setup::SetMessagePresenter([](const QString& text, const QString& caption, int flags) {
        std::fputs(boxLine(text, caption, flags).toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        return setup::DefaultAnswer(flags);
    });
}

// The engine as the program's package ships it carries no package: run bare it has nothing to
// install, and tells so, with where its use is described. It is the program file alone:
// nothing follows the end its own headers give (the section header table, which the linker
// puts last). A file with bytes behind that end but no package trailer is a damaged package,
// and says so as one.
bool isBareEngine(const QString& self)
{
    QFile file(self);
    if (!file.open(QIODevice::ReadOnly) || setup::FindPackageTrailer(file).found || !file.seek(0))
        return false;
    const QByteArray header = file.read(64);
    // The header's fields of a 64-bit or a 32-bit file, little-endian.
    if (header.size() < 64 || !header.startsWith("\x7f" "ELF") || (header[4] != 1 && header[4] != 2) || header[5] != 1)
        return false;
    const bool wide = header[4] == 2;
    const auto field = [&](int at, int size) {
        quint64 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | quint8(header[at + i]);
        return value;
    };
    const quint64 sectionTable = wide ? field(0x28, 8) : field(0x20, 4);
    const quint64 entrySize = field(wide ? 0x3A : 0x2E, 2);
    const quint64 entries = field(wide ? 0x3C : 0x30, 2);
    return quint64(file.size()) <= sectionTable + entrySize * entries;
}

QString manualOf(const QString& self)
{
    const QString manual = QFileInfo(self).absolutePath() + QStringLiteral("/Handbuch Korvalinde.pdf");
    return QFileInfo::exists(manual) ? manual : QString();
}

// The line goes to standard output when it answers --help, else to the error output.
void tellBareEngine(const QString& self, std::FILE* out)
{
    const QString manual = manualOf(self);
    const QString section = QStringLiteral("\"Das Setup-Programm\" in the chapter \"Installation unter Linux\" of ");
    const QString where = section + (manual.isEmpty() ? QStringLiteral("Korvalinde's manual") : manual);
    std::fprintf(out, "%s: no setup package is appended to this file: it is the setup engine onto which a package's "
                      "archives are appended, and installs nothing by itself; see %s\n",
                 qPrintable(QFileInfo(self).fileName()), qPrintable(where));
}

// The same for a user who started the engine from a file manager, in the language of the
// program it comes with.
QString bareEngineText(const QString& self)
{
    const QString manual = manualOf(self);
    return QStringLiteral("An diese Datei ist kein Setup-Paket angehängt: Sie ist das Setup-Programm, an das die Archive eines "
                          "Pakets angehängt werden, und installiert selbst nichts.\r\n\r\nBeschrieben ist es im Abschnitt "
                          "„Das Setup-Programm“ des Kapitels „Installation unter Linux“ im Handbuch")
        + (manual.isEmpty() ? QStringLiteral(" von Korvalinde.") : QStringLiteral(":\r\n") + manual);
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
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const bool bare = !self.isEmpty() && isBareEngine(self);
    if (bare) {
        const bool help = hasSwitch(argc, argv, "--help");
        tellBareEngine(self, help ? stdout : stderr);
        if (help)
            return 0;
        // Without a display there is nobody to show the box to; with one, the box follows.
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            return 1;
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
    if (bare) {
        setup::ShowSetupMessage(bareEngineText(self), QFileInfo(self).fileName(), setup::MB_OK | setup::MB_ICONINFORMATION);
        return 1;
    }

    setup::SetupState state;
    const QString selfPath = QCoreApplication::applicationFilePath();
    QString windowsSelf = state.Platform.paths.toWindows(selfPath);
    if (windowsSelf.isEmpty()) {
        // Started from outside the tree: the program reads itself under its own name, and
        // nothing else of that folder is reachable.
        windowsSelf = QString(selfPath).replace(u'/', u'\\');
        state.Platform.paths.addOutsideFile(windowsSelf, selfPath);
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
    // Unattended runs learn that the wizard is there: once it waits for the user, its window
    // is written to the file (name, caption, place, screen) with a picture beside it, and it
    // closes as by its close box.
    if (const QString windowLog = qEnvironmentVariable("KV_SETUP_WINDOW_LOG"); !windowLog.isEmpty())
        form.Ready = [&form, windowLog] {
            QFile log(windowLog);
            const QRect place = form.frameGeometry();
            const QRect screen = form.screen() ? form.screen()->availableGeometry() : QRect();
            if (log.open(QIODevice::Append))
                log.write(QStringLiteral("%1\t%2\t%3,%4 %5x%6\tscreen %7x%8\n")
                              .arg(form.objectName(), form.windowTitle())
                              .arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())
                              .arg(screen.width()).arg(screen.height())
                              .toUtf8());
            log.close();
            form.grab().save(windowLog + QStringLiteral(".png"));
            QMetaObject::invokeMethod(&form, &QWidget::close, Qt::QueuedConnection);
        };
    if (!state.SilentMode)
        form.show();
    QMetaObject::invokeMethod(&form, &setup::TFormMain::FormActivate, Qt::QueuedConnection);
    app.exec();
    return 0;
}
