#pragma once
// A small writer of enhanced metafiles for the tests: a header, the drawing records a logo
// needs (pens, brushes, rectangles, ellipses, a text) and the end record, little-endian as
// the format has it. The header's byte and record counts are filled in by bytes().

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <cstring>

namespace kvtest {

class MetafileWriter {
public:
    enum Type : uint32_t {
        Header = 1,
        Eof = 14,
        SetBkMode = 18,
        SetTextColor = 24,
        SelectObject = 37,
        CreatePen = 38,
        CreateBrushIndirect = 39,
        Ellipse = 42,
        Rectangle = 43,
        ExtCreateFontIndirectW = 82,
        ExtTextOutW = 84,
    };

    // The picture covers `bounds` in logical units, which are the device's pixels here.
    explicit MetafileWriter(QRect bounds)
        : m_bounds(bounds)
    {
        QByteArray header;
        rect(header, bounds);
        // The frame in hundredths of a millimetre, for a device of 96 pixels per inch.
        rect(header, QRect(bounds.x() * 2540 / 96, bounds.y() * 2540 / 96, bounds.width() * 2540 / 96,
                           bounds.height() * 2540 / 96));
        u32(header, 0x464D4520); // " EMF"
        u32(header, 0x10000);
        u32(header, 0); // bytes, filled in
        u32(header, 0); // records, filled in
        u16(header, 16); // object handles the records may use, the reserved 0 among them
        u16(header, 0);
        u32(header, 0); // no description
        u32(header, 0);
        u32(header, 0); // no palette
        u32(header, 1024); // device in pixels
        u32(header, 768);
        u32(header, 271); // and in millimetres
        u32(header, 203);
        record(Header, header);
    }

    void solidBrush(uint32_t handle, QColor colour)
    {
        QByteArray b;
        u32(b, handle);
        u32(b, 0); // solid
        u32(b, colorRef(colour));
        u32(b, 0);
        record(CreateBrushIndirect, b);
        select(handle);
    }
    void pen(uint32_t handle, QColor colour, int width)
    {
        QByteArray b;
        u32(b, handle);
        u32(b, 0); // solid
        u32(b, uint32_t(width));
        u32(b, 0);
        u32(b, colorRef(colour));
        record(CreatePen, b);
        select(handle);
    }
    void rectangle(QRect r) { shape(Rectangle, r); }
    void ellipse(QRect r) { shape(Ellipse, r); }
    // Text output option: the characters are glyph numbers of the font file.
    static constexpr uint32_t kGlyphIndex = 0x10;
    // A text in a font of the given height, its reference point top left.
    void text(uint32_t fontHandle, QPoint at, int height, QColor colour, const QString& text, uint32_t options = 0)
    {
        QByteArray font;
        u32(font, fontHandle);
        i32(font, -height);
        u32(font, 0); // width, escapement, orientation
        u32(font, 0);
        u32(font, 0);
        u32(font, 700); // bold
        font.append(QByteArray(8, '\0')); // italic .. pitch and family
        const QString face = QStringLiteral("Arial");
        for (int i = 0; i < 32; ++i)
            u16(font, i < face.size() ? face.at(i).unicode() : 0);
        record(ExtCreateFontIndirectW, font);
        select(fontHandle);
        record(SetTextColor, u32Bytes(colorRef(colour)));
        record(SetBkMode, u32Bytes(1)); // transparent

        QByteArray b;
        rect(b, QRect(at, QSize(height * int(text.size()), height)));
        u32(b, 1); // compatible graphics mode
        f32(b, 1.0f);
        f32(b, 1.0f);
        i32(b, at.x());
        i32(b, at.y());
        u32(b, uint32_t(text.size()));
        // The string follows the record's fixed part of 76 bytes, the advances the string.
        const uint32_t offString = 76;
        const uint32_t chars = uint32_t(text.size()) * 2;
        const uint32_t padded = (chars + 3) / 4 * 4;
        u32(b, offString);
        u32(b, options);
        rect(b, QRect());
        u32(b, offString + padded);
        for (QChar c : text)
            u16(b, c.unicode());
        b.append(QByteArray(int(padded - chars), '\0'));
        for (qsizetype i = 0; i < text.size(); ++i)
            u32(b, uint32_t(height * 2 / 3));
        record(ExtTextOutW, b);
    }
    // A record of any type and content, for damaged files.
    void record(uint32_t type, const QByteArray& content)
    {
        u32(m_bytes, type);
        u32(m_bytes, uint32_t(8 + content.size()));
        m_bytes.append(content);
        ++m_records;
    }

    // The file with its end record, counts filled in.
    QByteArray bytes() const
    {
        MetafileWriter done(*this);
        QByteArray eof;
        u32(eof, 0); // no palette
        u32(eof, 16);
        u32(eof, 20); // this record's size
        done.record(Eof, eof);
        done.fillCounts();
        return done.m_bytes;
    }
    // Without the end record (counts filled in all the same).
    QByteArray bytesWithoutEnd() const
    {
        MetafileWriter done(*this);
        done.fillCounts();
        return done.m_bytes;
    }

    static void u32(QByteArray& b, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xff));
    }
    static void putU32(QByteArray& b, qsizetype at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xff);
    }

private:
    static void i32(QByteArray& b, int32_t v) { u32(b, uint32_t(v)); }
    static void u16(QByteArray& b, uint16_t v)
    {
        b.append(char(v & 0xff));
        b.append(char(v >> 8));
    }
    static void f32(QByteArray& b, float v)
    {
        uint32_t bits;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        u32(b, bits);
    }
    static QByteArray u32Bytes(uint32_t v)
    {
        QByteArray b;
        u32(b, v);
        return b;
    }
    static void rect(QByteArray& b, QRect r)
    {
        // The format's rectangles are inclusive.
        i32(b, r.left());
        i32(b, r.top());
        i32(b, r.right());
        i32(b, r.bottom());
    }
    static uint32_t colorRef(QColor c) { return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16; }
    void select(uint32_t handle) { record(SelectObject, u32Bytes(handle)); }
    void shape(Type type, QRect r)
    {
        QByteArray b;
        rect(b, r);
        record(type, b);
    }
    void fillCounts()
    {
        putU32(m_bytes, 48, uint32_t(m_bytes.size()));
        putU32(m_bytes, 52, m_records);
    }

    QRect m_bounds;
    QByteArray m_bytes;
    uint32_t m_records = 0;
};

} // namespace kvtest
