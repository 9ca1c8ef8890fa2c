/*
 * Helpers for data-file names, a write probe for folders, message texts and the user's name.
 */
#include "FileNames.h"

#include "text/StringTools.h"
#include "text/Texts.h"

#include "platform/CodePage1252.h"
#include "platform/UserName.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

constexpr int kMaxUserName = 256;

// Where the last name component starts.
qsizetype nameStart(const QString& path) { return path.lastIndexOf(u'/') + 1; }

} // namespace

QString DeleteExtension(const QString& fileName)
{
    const qsizetype point = fileName.lastIndexOf(u'.');
    // A point before the last '/' belongs to a folder: in "a.kvd/plan" it is at 1 and the name
    // starts at 6. Without a point the index is -1, which also returns the name unchanged.
    if (point < nameStart(fileName))
        return fileName;
    const QStringView extension = QStringView(fileName).mid(point);
    static const std::array<QString, 3> known = {QStringLiteral(".kvd"), QStringLiteral(".Phd"),
                                                 QStringLiteral(".epd")};
    for (const QString& ext : known) {
        if (extension == ext)
            return fileName.left(point);
    }
    return fileName;
}

bool SchreibTest(const QString& folder)
{
    QString probe = folder;
    if (!probe.endsWith(u'/'))
        probe += u'/';
    probe += QStringLiteral("WrTst.tst");

    QDir dir;
    // A probe folder left behind earlier is reused, since mkdir fails on an existing one. The
    // removal gives the answer, so a folder that allows creating but not removing counts as not
    // writable.
    if (!QFileInfo(probe).isDir() && !dir.mkdir(probe))
        return false;
    return dir.rmdir(probe);
}

QString SchreibFehlerGrund(const QString& path, const QString& reason)
{
    return QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

QString DateiUngueltigText(const QString& path)
{
    return StringTools::substString(QStringLiteral("File {1} not found or invalid."), QStringLiteral("{1}"), path);
}

QString GetBenutzer()
{
    const QString name = UserName::current();
    if (name.isEmpty())
        return LoadStr(14419);
    return CodePage1252::toUnicode(CodePage1252::fromUnicode(name.left(kMaxUserName)));
}
