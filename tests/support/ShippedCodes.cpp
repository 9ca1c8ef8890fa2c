#include "support/ShippedCodes.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace kvtest {

QString shippedCodesFile() { return QStringLiteral(KV_SOURCE_DIR "/resources/config/Zugangscodes.ini"); }

QString shippedCode(AccessCodes::Kind kind)
{
    static const char* const keys[] = {"Mastercode", "FesterBenutzercode", "Servicecode", "Freischaltcode",
                                       "Schluesselwortcode"};
    QSettings ini(shippedCodesFile(), QSettings::IniFormat);
    const QString key = QStringLiteral("Zugangscodes/") + QLatin1String(keys[int(kind)]);
    const QString code = ini.value(key).toString();
    EXPECT_FALSE(code.isEmpty()) << "the shipped file has no " << key.toStdString();
    return code;
}

} // namespace kvtest
