#include "ProgramStart.h"

#include "app/Version.h"
#include "common/AccessCodes.h"
#include "widgets/ContextMenuKey.h"
#include "widgets/FocusFrame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>

namespace ProgramStart {

const char* usage()
{
    return "Usage: korvalinde [/console] [FILE.kvd]\n"
           "Prepares, checks, prints and transfers the data set of a traffic-signal controller.\n"
           "\n"
           "  FILE.kvd    open this data file at start, as \"Daten laden\" does\n"
           "  /console    show the diagnostic console and its menu entry\n"
           "  --help      show this text and exit\n"
           "  --version   show the version and exit\n"
           "  --set-code KIND [FILE]\n"
           "              set an access code of the installation, read from the terminal, and exit;\n"
           "              KIND is master, user, service, unlock or keyword; FILE is the codes file,\n"
           "              by default the one the program reads (/etc/korvalinde/Zugangscodes.ini\n"
           "              when installed from the package)\n";
}

const char* versionLine()
{
    static const std::string line = std::string("Korvalinde ") + ProgramVersion::full + '\n';
    return line.c_str();
}

std::optional<int> answerInfoRequest(int argc, const char* const* argv, std::FILE* out)
{
    for (int i = 1; i < argc; ++i) {
        const char* text = nullptr;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            text = usage();
        else if (std::strcmp(argv[i], "--version") == 0)
            text = versionLine();
        if (!text)
            continue;
        std::fputs(text, out);
        return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
    }
    return std::nullopt;
}

namespace {

using Kind = AccessCodes::Kind;

std::optional<Kind> kindNamed(const char* name)
{
    constexpr std::array<std::pair<const char*, Kind>, 5> names{{{"master", Kind::Master}, {"user", Kind::FixedUser},
                                                                 {"service", Kind::Service}, {"unlock", Kind::Unlock},
                                                                 {"keyword", Kind::Keyword}}};
    for (const auto& [text, kind] : names)
        if (std::strcmp(name, text) == 0)
            return kind;
    return std::nullopt;
}

// One line of the input without its line end; from a terminal without echo.
std::optional<QString> readLine(std::FILE* in, std::FILE* err, const char* prompt)
{
    const int fd = fileno(in);
    termios before{};
    const bool terminal = isatty(fd) && tcgetattr(fd, &before) == 0;
    if (terminal) {
        // The echo goes off (and what was typed ahead with it) before the prompt stands, so
        // nothing typed after the prompt is lost.
        termios quiet = before;
        quiet.c_lflag &= tcflag_t(~ECHO);
        tcsetattr(fd, TCSAFLUSH, &quiet);
        std::fputs(prompt, err);
    }
    std::string line;
    int c = 0;
    while ((c = std::fgetc(in)) != EOF && c != '\n')
        line.push_back(char(c));
    if (terminal) {
        tcsetattr(fd, TCSAFLUSH, &before);
        std::fputc('\n', err);
    }
    if (c == EOF && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromUtf8(line);
}

} // namespace

std::optional<int> answerCodeRequest(int argc, char** argv, std::FILE* in, std::FILE* err)
{
    if (argc < 2 || std::strcmp(argv[1], "--set-code") != 0)
        return std::nullopt;
    const std::optional<Kind> kind = argc == 3 || argc == 4 ? kindNamed(argv[2]) : std::nullopt;
    if (!kind) {
        std::fputs("Usage: korvalinde --set-code master|user|service|unlock|keyword [FILE]\n", err);
        return 2;
    }
    // The application object tells where the program lies, and so where its codes file is.
    QCoreApplication app(argc, argv);
    // Named where a link leads (the one beside the program leads below /etc), so the
    // administrator sees the file that is kept, in what it did and in what it refused.
    const QString given = argc == 4 ? QString::fromLocal8Bit(argv[3]) : AccessCodes::fileName();
    const QFileInfo givenInfo(given);
    const QString file = givenInfo.exists() ? givenInfo.canonicalFilePath() : given;
    const std::optional<QString> code = readLine(in, err, "New code: ");
    if (!code) {
        std::fputs("korvalinde: no code given\n", err);
        return 1;
    }
    if (isatty(fileno(in)) && readLine(in, err, "Again: ") != code) {
        std::fputs("korvalinde: the two codes differ; nothing was changed\n", err);
        return 1;
    }
    QString error;
    if (!AccessCodes::setCode(*kind, *code, file, &error)) {
        std::fprintf(err, "korvalinde: %s; nothing was changed\n", error.toLocal8Bit().constData());
        // The file is replaced by one written beside it, so its folder must be writable.
        const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
        if (geteuid() != 0 && access(folder.constData(), W_OK) != 0)
            std::fprintf(err, "korvalinde: only root can change %s: sudo korvalinde --set-code %s\n",
                         QFile::encodeName(file).constData(), argv[2]);
        return 1;
    }
    const QString written = QFileInfo(file).canonicalFilePath();
    std::fprintf(err, "%s set in %s\n", AccessCodes::keyOf(*kind).toLocal8Bit().constData(),
                 (written.isEmpty() ? file : written).toLocal8Bit().constData());
    return 0;
}

void setUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Korvalinde"));
    QApplication::setOrganizationName(QStringLiteral("Valmerik"));
    QApplication::setApplicationVersion(QLatin1String(ProgramVersion::full));
    // Every window without an icon of its own shows the application's; the desktop entry's
    // icon is the same picture.
    QIcon icon;
    for (const char* size : {"48", "256"})
        icon.addFile(QStringLiteral(":/icons/korvalinde-") + QLatin1String(size) + QStringLiteral(".png"));
    app.setWindowIcon(icon);
    ContextMenuKey::installFor(app);
    FocusFrame::installFor(app);
}

} // namespace ProgramStart
