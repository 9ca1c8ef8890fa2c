#include "common/StringTools.h"
#include "common/Texts.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvalinde"));
    QApplication::setOrganizationName(QStringLiteral("Valmerik"));

    const StringTools language;
    std::printf("%s: texts loaded (%s); the main window is not built yet.\n",
                qUtf8Printable(StringTools::substResourceString(11603, QStringLiteral("{1}"),
                                                                QStringLiteral("1.00"))),
                qUtf8Printable(LoadStr(1000)));
    return 0;
}
