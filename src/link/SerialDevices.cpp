#include "link/SerialDevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace SerialDevices {

namespace {

// The driver of the classic on-board UARTs, which lists unfitted slots too.
const QString kUartDriver = QStringLiteral("serial8250");

bool linkWithoutDevice(const QString& name)
{
    return name.startsWith(u"rfcomm") || name.startsWith(u"tnt") || name.startsWith(u"ttyGS");
}

} // namespace

bool uartFitted(const QString& deviceNode)
{
    const QByteArray path = QFile::encodeName(deviceNode);
    // Not waiting for a carrier and not becoming the controlling terminal: the look must not
    // hang or take the terminal over.
    const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    const bool known = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return known;
}

QStringList ports(const QString& ttyClassDir, const FittedCheck& fitted)
{
    QStringList names;
    const QDir dir(ttyClassDir);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
        const QString device = dir.filePath(name) + QStringLiteral("/device");
        if (!QFileInfo::exists(device)) {
            if (linkWithoutDevice(name))
                names << name;
            continue;
        }
        const QString driver = QFileInfo(QFile::symLinkTarget(device + QStringLiteral("/driver"))).fileName();
        if (driver == kUartDriver && !(fitted && fitted(QStringLiteral("/dev/") + name)))
            continue;
        names << name;
    }
    names.sort();
    return names;
}

} // namespace SerialDevices
