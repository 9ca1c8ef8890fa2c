#include "ProgramStart.h"

#include "app/Version.h"

#include <QApplication>
#include <QIcon>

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
           "  --version   show the version and exit\n";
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
}

} // namespace ProgramStart
