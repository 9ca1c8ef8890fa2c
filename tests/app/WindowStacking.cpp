#include "WindowStacking.h"

#include "app/Haupt.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace kvtest {

namespace {

QString xprop(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), args);
    if (!p.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

} // namespace

std::optional<QRect> rahmenVon(QWidget* w)
{
    static const QRegularExpression extents(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch m =
        extents.match(xprop({QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("_NET_FRAME_EXTENTS")}));
    if (!m.hasMatch())
        return std::nullopt;
    const int left = m.captured(1).toInt(), right = m.captured(2).toInt();
    const int top = m.captured(3).toInt(), bottom = m.captured(4).toInt();
    if (left + right + top + bottom == 0)
        return std::nullopt;
    return w->geometry().adjusted(-left, -top, right, bottom);
}

bool wirdGerahmt(QWidget* w)
{
    return QTest::qWaitFor([w] { return rahmenVon(w).has_value(); }, 60000);
}

QStringList stapel()
{
    QStringList ids;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    for (auto it = id.globalMatch(xprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")})); it.hasNext();)
        ids << QString::number(it.next().captured(0).toULongLong(nullptr, 16));
    return ids;
}

bool ueberHaupt(QWidget* w)
{
    const QStringList s = stapel();
    const qsizetype oben = s.indexOf(QString::number(w->winId()));
    const qsizetype haupt = s.indexOf(QString::number(FormHaupt->winId()));
    return oben >= 0 && haupt >= 0 && oben > haupt;
}

QString besitzerVon(QWidget* w)
{
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-f]+)"));
    const QRegularExpressionMatch m =
        id.match(xprop({QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("WM_TRANSIENT_FOR")}));
    return m.hasMatch() ? QString::number(m.captured(1).toULongLong(nullptr, 16)) : QString();
}

} // namespace kvtest
