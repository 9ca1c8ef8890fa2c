/*
 * Takes the registry keys from the text of the headers at run time and walks the windows behind
 * them. A regular expression picks the names out of the declarations, while the command keys are a
 * fixed list that the walk subtracts. Each remaining key goes through EditorOpeners, and a window
 * that is visible afterwards reaches the callback.
 */
#include "RegistryKeys.h"

#include "dialogs/EditorOpeners.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <initializer_list>

#include <gtest/gtest.h>

namespace kvtest {

namespace {

// The keys the headers declare, each as `inline const QString Name = QStringLiteral("Name");`.
QStringList keysDeclaredIn(std::initializer_list<const char*> headers)
{
    QStringList keys;
    // The \s* around the equals sign also matches a line break, so a wrapped declaration still
    // counts; one spelled in another way is passed over without a failure.
    const QRegularExpression declaration(
        QString::fromLatin1(R"re(inline const QString (\w+)\s*=\s*QStringLiteral\("(\w+)"\);)re"));
    for (const char* header : headers) {
        QFile file(QStringLiteral(KV_SOURCE_DIR) + QLatin1String(header));
        // A header that cannot be opened fails the test but does not end the loop; it simply adds
        // no keys.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << header;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : declaration.globalMatch(text)) {
            EXPECT_EQ(m.captured(1), m.captured(2)) << "a key is named as it reads";
            keys << m.captured(2);
        }
    }
    return keys;
}

} // namespace

QStringList declaredRegistryKeys()
{
    return keysDeclaredIn({"/src/dialogs/EditorOpeners.h", "/src/checks/EditorChecks.h"});
}

QStringList declaredPrintoutKeys() { return keysDeclaredIn({"/src/printing/PrintContributors.h"}); }

const QStringList& registryCommandKeys()
{
    // A new command key has to be added here by hand, or the walk below treats it as a window.
    static const QStringList keys = {QStringLiteral("SpeedButtonSenden"),     QStringLiteral("SpeedButtonEmpfangen"),
                                     QStringLiteral("SpeedButtonAus"),        QStringLiteral("MNeuesProgramm"),
                                     QStringLiteral("MDatenLaden"),           QStringLiteral("MDatenSpeichern"),
                                     QStringLiteral("MDatenSpeichernUnter"),  QStringLiteral("MMorvanedatenerstellen"),
                                     QStringLiteral("MEmailVersenden")};
    return keys;
}

void jedesFensterDerRegistry(const std::function<void(const QString& key, QWidget* w)>& fenster)
{
    for (const QString& key : declaredRegistryKeys()) {
        if (registryCommandKeys().contains(key))
            continue;
        QPointer<QWidget> w = EditorOpeners::window(key);
        if (!w)
            continue;
        EditorOpeners::open(key);
        QApplication::processEvents();
        // Opening a window or handling its events may destroy it, which sets the QPointer to null,
        // so the pointer is tested again before use.
        if (!w || !w->isVisible())
            continue;
        fenster(key, w);
    }
}

} // namespace kvtest
