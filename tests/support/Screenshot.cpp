#include "Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace kvtest {

QString saveScreenshot(QWidget* widget, const QString& name)
{
    const QString dir = QStringLiteral(KV_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString file = dir + u'/' + name + QStringLiteral(".png");
    return widget->grab().save(file) ? file : QString();
}

} // namespace kvtest
