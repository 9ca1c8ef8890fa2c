// The trailer search of a 200 MB file that has none (a damaged download) must take at most
// twice one sequential read of the same file. Both are measured in this run, best of three,
// after a first read has brought the file into the cache. CPU time of this thread is compared,
// as the machine is shared.

#include "BenchClock.h"

#include "Package.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double sequentialRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    std::vector<char> block(1 << 20);
    const double start = threadCpuSeconds();
    qint64 total = 0;
    for (qint64 got; (got = file.read(block.data(), qint64(block.size()))) > 0;)
        total += got + block[0];
    const double t = cpuSecondsSince(start);
    return total > 0 ? t : -1;
}

double trailerSearch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const double start = threadCpuSeconds();
    const setup::PackageTrailer trailer = setup::FindPackageTrailer(file);
    const double t = cpuSecondsSince(start);
    return trailer.found ? -1 : t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryFile file;
    if (!file.open())
        return 2;
    // Bytes that look like a package: compressed data, with a false "ZYX" now and then whose
    // size field is no number.
    QRandomGenerator random(72);
    QByteArray block(1 << 20, '\0');
    for (int b = 0; b < 200; ++b) {
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        for (int i = 5 + b; i + 14 < block.size(); i += 65521)
            block.replace(i, 14, "ZYX1000000x000");
        file.write(block);
    }
    file.close();

    sequentialRead(file.fileName());
    double read = 1e9;
    double search = 1e9;
    for (int i = 0; i < 3; ++i) {
        read = std::min(read, sequentialRead(file.fileName()));
        search = std::min(search, trailerSearch(file.fileName()));
    }
    if (read <= 0 || search <= 0)
        return 2;
    const double ratio = search / read;
    std::printf("sequential read %.3f s, trailer search %.3f s, ratio %.2f (limit 2.00)\n", read, search, ratio);
    return ratio <= 2.0 ? 0 : 1;
}
