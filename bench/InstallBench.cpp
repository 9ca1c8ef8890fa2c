// The install procedure beside plain tools, in one run and on the same bytes: the payload
// copy out of the setup program beside a plain block copy of the same range (it must reach
// at least half that speed), the extraction of an archive beside unzip of the same archive
// (at most 1.5 times its time), and a whole installation of a 200 MB payload of 2,000 files
// that Info-ZIP wrote with ZIP64 forced beside unzip of that archive (at most 1.5 times), with
// the pause after each file injected away. CPU time is compared, our thread's against the
// child's, as the machine is shared; the wall time of the large case is printed beside it.

#include "BenchClock.h"

#include "Install.h"
#include "SetupState.h"
#include "ZipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

namespace {

class QuietView : public setup::IInstallView {
public:
    void hideStartControls() override {}
    void setTitle(const QString&) override {}
    void setDescription(const QString&) override {}
    void setProgress(int) override {}
    void processEvents() override {}
    void beep() override {}
};

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QByteArray sampleData(int size, quint32 seed)
{
    // Half text-like, half noise: the deflate work of a real package.
    QRandomGenerator random(seed);
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = i % 2 ? char('a' + random.bounded(6)) : char(random.bounded(256));
    return data;
}

struct Package {
    QTemporaryDir root;
    setup::SetupState state;
};

void preparePackage(Package& p, const QByteArray& payload, int files)
{
    setup::SetupState& s = p.state;
    s.Platform.paths.setRoot(p.root.path());
    s.Platform.registry.setFolder(p.root.path());
    s.Platform.system.setAdmin(false);
    s.Platform.processes.setSleeper([](int) {});
    s.SetupExe = QStringLiteral("C:\\Temp\\setup.exe");
    s.SetupTempDir = QStringLiteral("C:\\Temp\\QXTMP1");
    s.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
    s.AllUsers = false;
    QDir().mkpath(s.Platform.paths.toHost(s.SetupTempDir));
    QDir().mkpath(s.Platform.paths.toHost(QStringLiteral("C:\\Program Files")));
    const QByteArray engine(4096 * 3 + 17, 'E');
    s.EngineSize = quint32(engine.size());
    s.QXDataFileSize = quint32(payload.size());
    QFile exe(s.Platform.paths.toHost(s.SetupExe));
    exe.open(QIODevice::WriteOnly);
    exe.write(engine + payload + QByteArray(100000, 'S'));
    exe.close();
    s.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("TotalFiles"), QString::number(files));
    for (int i = 0; i < files; ++i)
        s.SetupData.writeString(QStringLiteral("Files"), QString::number(i),
                                QStringLiteral("<InstallDir>\\data\\f%1.dat?10").arg(i));
}

double plainCopySeconds(const QString& from, qint64 offset, qint64 length, const QString& to)
{
    const double start = threadCpuSeconds();
    QFile in(from);
    QFile out(to);
    in.open(QIODevice::ReadOnly);
    in.seek(offset);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray block(1 << 20, '\0');
    for (qint64 left = length; left > 0;) {
        const qint64 n = in.read(block.data(), qMin<qint64>(block.size(), left));
        if (n <= 0)
            break;
        out.write(block.constData(), n);
        left -= n;
    }
    out.close();
    return threadCpuSeconds() - start;
}

double best(int rounds, const std::function<double()>& once)
{
    double result = 1e9;
    for (int i = 0; i < rounds; ++i)
        result = std::min(result, once());
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuietView view;

    // 1. The payload copy: one big stored archive, no files to extract.
    const QByteArray bigPayload = setuptest::WriteZip({{QStringLiteral("0"), sampleData(64 << 20, 1), false}});
    const double copy = best(5, [&] {
        Package p;
        preparePackage(p, bigPayload, 0);
        const double start = threadCpuSeconds();
        setup::PerformInstall(p.state, view);
        return threadCpuSeconds() - start;
    });
    const double plain = best(5, [&] {
        Package p;
        preparePackage(p, bigPayload, 0);
        const QString exe = p.state.Platform.paths.toHost(p.state.SetupExe);
        return plainCopySeconds(exe, p.state.EngineSize, bigPayload.size(), exe + QStringLiteral(".copy"));
    });

    // 2. The extraction: 300 deflated files of 64 KiB.
    std::vector<setuptest::ZipInput> entries;
    for (int i = 0; i < 300; ++i)
        entries.push_back({QString::number(i), sampleData(64 << 10, quint32(100 + i))});
    const QByteArray archive = setuptest::WriteZip(entries);
    const double extract = best(5, [&] {
        Package p;
        preparePackage(p, archive, int(entries.size()));
        const double start = threadCpuSeconds();
        setup::PerformInstall(p.state, view);
        return threadCpuSeconds() - start;
    });
    const double unzip = best(5, [&] {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("a.zip")));
        file.open(QIODevice::WriteOnly);
        file.write(archive);
        file.close();
        const double start = childCpuSeconds();
        QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), file.fileName(), QStringLiteral("-d"),
                                                    dir.filePath(QStringLiteral("out"))});
        return childCpuSeconds() - start;
    });

    // 3. A large package as a packager makes it: 2,000 files of 100 KB, archived by Info-ZIP.
    QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("tree"));
    QDir().mkpath(tree);
    constexpr int kLargeFiles = 2000;
    for (int i = 0; i < kLargeFiles; ++i) {
        QFile f(tree + u'/' + QString::number(i));
        f.open(QIODevice::WriteOnly);
        f.write(sampleData(100000, quint32(5000 + i)));
    }
    const QString largeZip = work.filePath(QStringLiteral("large.zip"));
    QProcess zip;
    zip.setWorkingDirectory(tree);
    zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-fz"), largeZip, QStringLiteral(".")});
    zip.waitForFinished(-1);
    QFile largeFile(largeZip);
    largeFile.open(QIODevice::ReadOnly);
    const QByteArray large = largeFile.readAll();
    largeFile.close();
    QDir(tree).removeRecursively();
    double installWall = 0;
    const double install = best(2, [&] {
        Package p;
        preparePackage(p, large, kLargeFiles);
        QElapsedTimer wall;
        wall.start();
        const double start = threadCpuSeconds();
        setup::PerformInstall(p.state, view);
        const double cpu = threadCpuSeconds() - start;
        installWall = double(wall.nsecsElapsed()) * 1e-9;
        return cpu;
    });
    double unzipWall = 0;
    const double unzipLarge = best(2, [&] {
        QTemporaryDir dir;
        QElapsedTimer wall;
        wall.start();
        const double start = childCpuSeconds();
        QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-o"), largeZip, QStringLiteral("-d"),
                                                    dir.filePath(QStringLiteral("out"))});
        const double cpu = childCpuSeconds() - start;
        unzipWall = double(wall.nsecsElapsed()) * 1e-9;
        return cpu;
    });

    std::printf("payload copy  %8.4f s  plain copy %8.4f s  speed ratio %.2f (must be >= 0.5)\n", copy, plain, plain / copy);
    std::printf("extraction    %8.4f s  unzip      %8.4f s  time ratio  %.2f (must be <= 1.5)\n", extract, unzip, extract / unzip);
    std::printf("200 MB, %d files (%.0f MB archive): install %8.4f s (wall %.2f s)  unzip %8.4f s (wall %.2f s)  time ratio %.2f (must be <= 1.5)\n",
                kLargeFiles, double(large.size()) / 1e6, install, installWall, unzipLarge, unzipWall, install / unzipLarge);
    return plain / copy >= 0.5 && extract / unzip <= 1.5 && !large.isEmpty() && install / unzipLarge <= 1.5 ? 0 : 1;
}
