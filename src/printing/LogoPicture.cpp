#include "LogoPicture.h"

#include "Metafile.h"
#include "platform/WholeFile.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

LogoPicture::LogoPicture(QImage bitmap)
    : m_bitmap(std::move(bitmap))
{
}

LogoPicture LogoPicture::load(const QString& path)
{
    // The kind goes by the extension exactly as written, as the printout chooses it.
    const bool metafile = QFileInfo(path).suffix() == u"emf";
    QByteArray bytes;
    if (!WholeFile::read(path, metafile ? kMaxMetafileBytes : kMaxBitmapBytes, bytes))
        return {};
    if (metafile)
        return fromMetafile(bytes);
    // The extension is the first guess, the content decides when it is wrong.
    return LogoPicture(QImage::fromData(bytes, QFileInfo(path).suffix().toLower().toLatin1().constData()));
}

LogoPicture LogoPicture::fromMetafile(const QByteArray& bytes)
{
    const QByteArray svg = Metafile::toSvg(bytes);
    if (svg.isEmpty())
        return {};
    auto drawing = std::make_shared<QSvgRenderer>(svg);
    if (!drawing->isValid() || drawing->viewBoxF().isEmpty())
        return {};
    LogoPicture picture;
    picture.m_drawing = std::move(drawing);
    return picture;
}

QSize LogoPicture::size() const
{
    return m_drawing ? m_drawing->defaultSize() : m_bitmap.size();
}

void LogoPicture::paint(QPainter& painter, const QRectF& target) const
{
    if (target.isEmpty())
        return;
    if (m_drawing) {
        // The document's view box is mapped onto the target whole, not kept in proportion.
        painter.save();
        m_drawing->render(&painter, target);
        painter.restore();
    } else if (!m_bitmap.isNull()) {
        painter.drawImage(target, m_bitmap);
    }
}

QImage LogoPicture::rendered(QSize size, QColor background) const
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}
