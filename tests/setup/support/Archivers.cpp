#include "Archivers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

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
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(60000);
    const QByteArray out = process.readAllStandardOutput();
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

} // namespace setuptest
