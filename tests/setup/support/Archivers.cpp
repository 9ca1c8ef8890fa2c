/*
 * Turns test data into ZIP bytes by running real archivers as child processes. ArchiveWith lays
 * the entries out as files in a temporary folder through WriteTree, sets their modes and picks the
 * command line for the chosen writer. InfoZip and PythonZip add their leading arguments and hand
 * over to RunArchiver, which returns the child's standard output or the file it wrote. A child
 * that cannot start or ends badly is recorded as a gtest failure and yields an empty array.
 */
#include "Archivers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace setuptest {

void WriteTree(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files)
{
    for (const auto& [path, bytes] : files) {
        const QString full = folder + u'/' + path;
        if (path.endsWith(u'/')) {
            EXPECT_TRUE(QDir().mkpath(full)) << full.toStdString();
            continue;
        }
        // Parents are made on the way, so a file needs no folder entry before it; a path given
        // twice keeps the later bytes.
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
        file.write(bytes);
    }
}

QByteArray RunArchiver(const QString& folder, const QString& program, const QStringList& arguments, const QString& output)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " is missing (scripts/deps.sh installs it)";
        return {};
    }
    // A child that reads standard input sees its end at once instead of waiting until the
    // 60-second limit.
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(60000);
    const QByteArray out = process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so a timeout and a crash are tested
    // first.
    if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    if (output.isEmpty())
        return out;
    QFile file(QDir(folder).absoluteFilePath(output));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray InfoZip(const QString& folder, const QStringList& arguments, const QString& output)
{
    return RunArchiver(folder, QStringLiteral("zip"), QStringList{QStringLiteral("-q")} + arguments, output);
}

QByteArray PythonZip(const QString& folder, const QString& script, const QString& output)
{
    return RunArchiver(folder, QStringLiteral("python3"),
                       {QStringLiteral("-c"), QStringLiteral("import zipfile, os, sys\n") + script}, output);
}

const char* WriterName(Writer writer)
{
    switch (writer) {
    case Writer::InfoZipZip64: return "Info-ZIP -fz to a file";
    case Writer::InfoZipZip64Piped: return "Info-ZIP -fz into a pipe";
    case Writer::PythonStreamed: return "Python zipfile into a stream";
    }
    return "";
}

QByteArray ArchiveWith(Writer writer, const std::vector<ZipInput>& entries, int level)
{
    QTemporaryDir scratch;
    const QString tree = scratch.filePath(QStringLiteral("tree"));
    QDir().mkpath(tree);
    std::vector<std::pair<QString, QByteArray>> files;
    for (const ZipInput& e : entries)
        files.emplace_back(e.name, e.data);
    WriteTree(tree, files);
    // Modes are set once all files are written, so that a mode without owner write, such as 0444,
    // cannot block a repeated name.
    for (const ZipInput& e : entries) {
        // A high byte of 3 marks a Unix entry, whose mode lies in the upper 16 bits: 0x81ED0000
        // gives 0755. Qt keeps a hex digit each for owner, user, group and others, so the shifts
        // below make 0x7755 of it. Mode 0 leaves the file's default permissions.
        const quint32 mode = (e.versionMadeBy >> 8) == 3 ? (e.attributes >> 16) & 0777 : 0;
        if (mode != 0 && !e.name.endsWith(u'/'))
            QFile::setPermissions(tree + u'/' + e.name, QFileDevice::Permissions(((mode & 0700) << 6) | ((mode & 0700) << 2) | ((mode & 070) << 1) | (mode & 07)));
    }
    const QString levelFlag = u'-' + QString::number(level);
    switch (writer) {
    case Writer::InfoZipZip64:
        // The archive goes beside the tree, not into it, so zip does not come across its own
        // output while it walks the folder.
        return InfoZip(tree, {QStringLiteral("-r"), QStringLiteral("-fz"), levelFlag, QStringLiteral("../out.zip"), QStringLiteral(".")},
                       QStringLiteral("../out.zip"));
    case Writer::InfoZipZip64Piped:
        return InfoZip(tree, {QStringLiteral("-r"), QStringLiteral("-fz"), levelFlag, QStringLiteral("-"), QStringLiteral(".")});
    case Writer::PythonStreamed:
        // Cutting two characters drops the leading "./", so "./sub/a" is stored as "sub/a".
        // Folders are written too, which keeps empty ones.
        return PythonZip(tree, QStringLiteral("level = %1\n"
                                              "method = zipfile.ZIP_STORED if level == 0 else zipfile.ZIP_DEFLATED\n"
                                              "with zipfile.ZipFile(sys.stdout.buffer, 'w', method, compresslevel=level) as z:\n"
                                              "    for root, dirs, names in os.walk('.'):\n"
                                              "        for n in sorted(dirs) + sorted(names):\n"
                                              "            z.write(os.path.join(root, n), os.path.join(root, n)[2:])\n")
                                   .arg(level));
    }
    return {};
}

} // namespace setuptest
