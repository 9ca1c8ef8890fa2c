#include "Screenshot.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace kvtest {

namespace {

QString screenshotFile(const QString& name)
{
    const QString dir = QStringLiteral(KV_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

} // namespace

QString saveScreenshot(QWidget* widget, const QString& name)
{
    const QString file = screenshotFile(name);
    return widget->grab().save(file) ? file : QString();
}

QString saveWindowScreenshot(QWidget* window, const QString& name)
{
    const QPixmap inhalt = window->grab();
    // The grab holds device pixels, more than the window's own at a display scale above
    // 100 %; the title strip is laid out in the window's pixels and drawn at the same scale.
    const qreal dpr = inhalt.devicePixelRatio();
    const QSize fenster = inhalt.deviceIndependentSize().toSize();
    const QFontMetrics metrics(window->font());
    const int leiste = metrics.height() + 8;
    // As wide as the window, or as its title where that is longer, so a cut title shows too.
    const int titelBreite = metrics.horizontalAdvance(window->windowTitle()) + 16;
    const QSize gesamt(std::max(fenster.width(), titelBreite), fenster.height() + leiste);
    QPixmap bild((QSizeF(gesamt) * dpr).toSize());
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    painter.fillRect(0, 0, fenster.width(), leiste, QColor(0, 0, 128));
    if (titelBreite > fenster.width())
        painter.fillRect(fenster.width(), 0, titelBreite - fenster.width(), leiste, QColor(192, 0, 0));
    painter.setPen(Qt::white);
    painter.setFont(window->font());
    painter.drawText(QRect(8, 0, gesamt.width() - 8, leiste), Qt::AlignLeft | Qt::AlignVCenter, window->windowTitle());
    painter.drawPixmap(0, leiste, inhalt);
    painter.end();
    const QString file = screenshotFile(name);
    return bild.save(file) ? file : QString();
}

} // namespace kvtest
