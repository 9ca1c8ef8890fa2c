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
    const QFontMetrics metrics(window->font());
    const int leiste = metrics.height() + 8;
    // As wide as the window, or as its title where that is longer, so a cut title shows too.
    const int titelBreite = metrics.horizontalAdvance(window->windowTitle()) + 16;
    QPixmap bild(std::max(inhalt.width(), titelBreite), inhalt.height() + leiste);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    painter.fillRect(0, 0, inhalt.width(), leiste, QColor(0, 0, 128));
    if (titelBreite > inhalt.width())
        painter.fillRect(inhalt.width(), 0, titelBreite - inhalt.width(), leiste, QColor(192, 0, 0));
    painter.setPen(Qt::white);
    painter.setFont(window->font());
    painter.drawText(QRect(8, 0, bild.width() - 8, leiste), Qt::AlignLeft | Qt::AlignVCenter, window->windowTitle());
    painter.drawPixmap(0, leiste, inhalt);
    painter.end();
    const QString file = screenshotFile(name);
    return bild.save(file) ? file : QString();
}

} // namespace kvtest
