#pragma once
// The user's logo as the dialog shows it and the printouts print it: a bitmap (".bmp",
// ".jpg", ".ico") or a drawing read from a metafile (".emf"), which stays vectors down to the
// printer so that it prints sharp at any resolution.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

class LogoPicture {
public:
    LogoPicture() = default;
    // A bitmap logo.
    LogoPicture(QImage bitmap);

    // The logo file's content: a metafile when the file name ends in exactly ".emf", a
    // bitmap of any kind Qt reads otherwise. Null when the file is no regular file, is larger
    // than a logo can be, or cannot be read as its kind.
    static LogoPicture load(const QString& path);
    // A metafile's drawing; null when its framing or its conversion fails.
    static LogoPicture fromMetafile(const QByteArray& bytes);

    bool isNull() const { return !m_drawing && m_bitmap.isNull(); }
    // The bitmap's size in pixels, or the drawing's in its own units.
    QSize size() const;
    // Null for a drawing.
    const QImage& bitmap() const { return m_bitmap; }
    // Null for a bitmap.
    QSvgRenderer* drawing() const { return m_drawing.get(); }

    // Paints the logo filling `target` exactly; its aspect ratio is not kept.
    void paint(QPainter& painter, const QRectF& target) const;
    // The logo stretched over an image of the given size filled with the background.
    QImage rendered(QSize size, QColor background = Qt::transparent) const;

    // The most a logo file may hold.
    static constexpr qint64 kMaxMetafileBytes = 8 * 1024 * 1024;
    static constexpr qint64 kMaxBitmapBytes = 64 * 1024 * 1024;

private:
    QImage m_bitmap;
    // Shared: a copy of the logo draws the same document.
    std::shared_ptr<QSvgRenderer> m_drawing;
};
