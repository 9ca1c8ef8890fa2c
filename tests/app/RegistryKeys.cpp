#include "RegistryKeys.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kvtest {

QStringList declaredRegistryKeys()
{
    QStringList keys;
    const QRegularExpression declaration(
        QString::fromLatin1(R"re(inline const QString (\w+)\s*=\s*QStringLiteral\("(\w+)"\);)re"));
    for (const char* header : {"/src/dialogs/EditorOpeners.h", "/src/checks/EditorChecks.h"}) {
        QFile file(QStringLiteral(KV_SOURCE_DIR) + QLatin1String(header));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : declaration.globalMatch(text)) {
            EXPECT_EQ(m.captured(1), m.captured(2)) << "a key is named as it reads";
            keys << m.captured(2);
        }
    }
    return keys;
}

const QStringList& registryCommandKeys()
{
    static const QStringList keys = {QStringLiteral("SpeedButtonSenden"),     QStringLiteral("SpeedButtonEmpfangen"),
                                     QStringLiteral("SpeedButtonAus"),        QStringLiteral("MNeuesProgramm"),
                                     QStringLiteral("MDatenLaden"),           QStringLiteral("MDatenSpeichern"),
                                     QStringLiteral("MDatenSpeichernUnter"),  QStringLiteral("MMorvanedatenerstellen"),
                                     QStringLiteral("MEmailVersenden")};
    return keys;
}

} // namespace kvtest
