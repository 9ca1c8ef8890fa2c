/*
 * Holds one picture for the whole program and replaces it on a load, a reset or a clear. A load
 * checks the path, reads the picture, and only then touches the settings path, the extension and
 * the loaded flag, so a failed load leaves the first two alone. Putting back or clearing a picture
 * changes just the picture, not the flag.
 */
#include "files/LogoStore.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "dialogs/FMessageBox.h"
#include "text/Texts.h"

#include <QFileInfo>

namespace LogoStore {

namespace {

LogoPicture& held()
{
    static LogoPicture picture;
    return picture;
}

} // namespace

void load(const QString& path, bool off)
{
    // Anything else that is there is read, and what is no regular file fails there.
    const QFileInfo file(path);
    if (off || !file.exists() || file.isDir()) {
        showDefault();
        return;
    }
    const LogoPicture picture = LogoPicture::load(path);
    if (picture.isNull()) {
        TMsgBox::ShowMessageBox(LoadStr(2800), LoadStr(2801), MbIconError);
        showDefault();
        return;
    }
    ProgramSettings::setDirLogo(path);
    LogoExt = extension(path);
    LogoGeladen = true;
    held() = picture;
}

void showDefault()
{
    const QString file = Application_Dir + QStringLiteral("/logo.bmp");
    held() = QFileInfo(file).isFile() ? LogoPicture::load(file) : LogoPicture();
    LogoGeladen = false;
}

void put(const LogoPicture& picture) { held() = picture; }

LogoPicture picture() { return held(); }

QString extension(const QString& path)
{
    // Only the part after the last dot counts: "a.b.BMP" gives ".BMP".
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix;
}

void clear() { held() = LogoPicture(); }

} // namespace LogoStore
