/*
 * Draws a lamp by choosing a file name from its state and putting that picture on a label of the
 * panel. setOn, setFailure, setDisabled and setManuell lead to setLightState, which asks
 * pictureFileName for the name and loadPicture for the pixmap, and swaps the picture only when the
 * name changes. The pictures sit in one cache shared by all lamps, filled through a replaceable
 * loader or lampPicture. Mouse events on the images arrive through eventFilter and become the
 * click event.
 */
#include "online/ImageLight.h"

#include "common/KvAssert.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>

namespace {

QPixmap transparent(const QImage& image)
{
    if (image.isNull())
        return {};
    QPixmap picture = QPixmap::fromImage(image);
    // Every pixel of this colour turns transparent, wherever it lies, so the drawing itself must
    // not use the colour of that corner.
    const QRgb key = image.pixel(0, image.height() - 1);
    picture.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
    return picture;
}

// The first folder holding a readable picture of that path wins; the program's own picture is
// the last resort, so pictures the installation lacks still show.
QPixmap pictureFrom(const QString& path, const QStringList& folders, const QString& builtIn)
{
    for (const QString& folder : folders) {
        const QString file = QDir(folder).filePath(path);
        if (!QFileInfo(file).isFile())
            continue;
        const QImage image(file);
        if (!image.isNull())
            return transparent(image);
    }
    return simulationPicture(builtIn);
}

} // namespace

QPixmap simulationPicture(const QString& fileName)
{
    return transparent(QImage(QStringLiteral(":/simulation/") + fileName));
}

QPixmap lampPicture(const QString& fileName)
{
    return pictureFrom(fileName, {QDir::currentPath(), QCoreApplication::applicationDirPath()}, fileName);
}

QPixmap displayPicture(const QString& imageSetName, const QString& fileName)
{
    // The set name is put in front as it stands, so a folder needs its own slash: set "a/" and
    // "up.bmp" give "a/up.bmp" below the program's folder. The built-in fallback ignores the set
    // name.
    return pictureFrom(imageSetName + fileName, {QCoreApplication::applicationDirPath()}, fileName);
}

namespace {

struct PictureCache {
    QMap<QString, QPixmap> pictures;
    ImageLight::Loader loader;
};

PictureCache& pictureCache()
{
    static PictureCache theCache;
    return theCache;
}

} // namespace

// The labels must already be direct children of the panel: name "A" looks for "ImgA" and
// "ImgACross". The first is asserted, the cross is optional. Both stay hidden here, since without
// a picture set setLightState only stores the state.
ImageLight::ImageLight(QWidget* panel, const QString& name) : m_pPanel(panel), m_name(name)
{
    m_pImg = qobject_cast<QLabel*>(getControl(QStringLiteral("Img") + name));
    KV_ASSERT(m_pImg, "m_pImg");
    m_pImgCross = qobject_cast<QLabel*>(getControl(QStringLiteral("Img") + name + QStringLiteral("Cross")));
    for (QLabel* image : {m_pImg.data(), m_pImgCross.data()}) {
        if (!image)
            continue;
        image->installEventFilter(this);
        image->hide();
    }
    setLightState(lsNone, false);
}

ImageLight::~ImageLight() = default;

QString ImageLight::pictureFileName(const QString& imageSetName, const QString& imageActiveName, LightState state,
                                    bool disabled)
{
    const QString prefix = QStringLiteral("LT_") + imageSetName;
    // Disabled outranks the state, which setLightState still keeps in m_state, so it shows again
    // once the lamp is enabled.
    if (disabled)
        return prefix + QStringLiteral("_disabled.bmp");
    switch (state) {
    case lsNone:
        return prefix + QStringLiteral("_disabled.bmp");
    case lsOff:
        return prefix + QStringLiteral("_off.bmp");
    case lsOn:
        return prefix + QLatin1Char('_') + imageActiveName + QStringLiteral(".bmp");
    case lsManuellPressed:
        return prefix + QLatin1Char('_') + imageActiveName + QStringLiteral("_manuellpressed.bmp");
    case lsManuell:
        return prefix + QLatin1Char('_') + imageActiveName + QStringLiteral("_manuell.bmp");
    }
    return prefix + QStringLiteral("_disabled.bmp");
}

void ImageLight::setPictures(const QString& imageSetName, const QString& imageActiveName)
{
    m_imageSetName = imageSetName;
    m_imageActiveName = imageActiveName;
    const QString crossName = QStringLiteral("LT_") + imageSetName + QStringLiteral("_cross.bmp");
    if (m_pImgCross && crossName != m_imgCrossPicName) {
        m_pImgCross->setPixmap(loadPicture(crossName));
        m_imgCrossPicName = crossName;
    }
    // Runs after the names are stored, so the current state is redrawn from the new set.
    setLightState(m_state, m_bDisabled);
}

void ImageLight::setLightState(LightState state, bool disabled)
{
    m_state = state;
    m_bDisabled = disabled;
    if (m_imageSetName.isEmpty() || !m_pImg)
        return;
    const QString fileName = pictureFileName(m_imageSetName, m_imageActiveName, state, disabled);
    if (fileName != m_imgPicName) {
        m_pImg->setPixmap(loadPicture(fileName));
        m_imgPicName = fileName;
    }
    m_pImg->show();
}

// The file name alone is the key, so a picture changed on disk appears only after setLoader has
// emptied the cache.
QPixmap ImageLight::loadPicture(const QString& fileName)
{
    PictureCache& c = pictureCache();
    const auto found = c.pictures.constFind(fileName);
    if (found != c.pictures.constEnd())
        return *found;
    const QPixmap picture = c.loader ? c.loader(fileName) : lampPicture(fileName);
    if (picture.isNull())
        return {};
    c.pictures.insert(fileName, picture);
    return picture;
}

ImageLight::Loader ImageLight::setLoader(Loader loader)
{
    PictureCache& c = pictureCache();
    c.pictures.clear();
    return std::exchange(c.loader, std::move(loader));
}

QWidget* ImageLight::getControl(const QString& name) const
{
    if (!m_pPanel)
        return nullptr;
    return m_pPanel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void ImageLight::setOn(bool on)
{
    // Remembered even while a failure or hand control decides the picture; setManuell(msOff) goes
    // back to this value.
    m_bOn = on;
    if (m_FailureState == fsNone && m_Manuell == msOff)
        setLightState(on ? lsOn : lsOff, m_bDisabled);
}

// A state error shows the lamp lit and a filament error shows it dark, each with the cross
// visible. fsNone only hides the cross and leaves the picture until another setter changes it. A
// lamp without a cross image stores the failure but keeps its picture.
void ImageLight::setFailure(FailureState failure)
{
    m_FailureState = failure;
    if (!m_pImgCross)
        return;
    m_pImgCross->setVisible(failure != fsNone);
    if (failure == fsStateError)
        setLightState(lsOn, m_bDisabled);
    else if (failure == fsFilamentError)
        setLightState(lsOff, m_bDisabled);
}

void ImageLight::setDisabled(bool disabled) { setLightState(m_state, disabled); }

void ImageLight::setManuell(ManuellStatus manuell)
{
    m_Manuell = manuell;
    switch (manuell) {
    case msOn:
        setLightState(lsManuell, m_bDisabled);
        break;
    case msPressed:
        setLightState(lsManuellPressed, m_bDisabled);
        break;
    case msOff:
        setLightState(m_bOn ? lsOn : lsOff, m_bDisabled);
        break;
    }
}

void ImageLight::ClickDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Set before the checks, so mousePressed also reports a press on a disabled lamp.
    m_mousePressed = true;
    if (m_bDisabled || !m_OnClickEvent)
        return;
    const bool flag = button == Qt::RightButton || (button == Qt::LeftButton && (modifiers & Qt::ShiftModifier));
    // A copy: the handler may replace the event.
    const ClickEvent event = m_OnClickEvent;
    event(this, flag);
}

bool ImageLight::eventFilter(QObject* watched, QEvent* event)
{
    // Only the images are watched; the type is asked first, as an image being destroyed
    // still reports events and no longer is an image.
    const QEvent::Type type = event->type();
    // Qt delivers a double click in place of the second press of a quick pair, so it has to count
    // as a press. Returning true keeps the event from the label.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        ClickDown(mouse->button(), mouse->modifiers());
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        ClickUp();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
