#include "widgets/TColor.h"

#include <QApplication>
#include <QPalette>

#include <array>

namespace TColors {

namespace {

// The classic defaults of the system colours 0..20; the program's windows do not follow a
// desktop theme for them.
constexpr std::array<QRgb, 21> kSystemColors = {
    0xC8C8C8, // scroll bar
    0x000000, // desktop
    0x99B4D1, // active caption
    0xBFCDDB, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xF4F7FC, // inactive border
    0xABABAB, // application workspace
    0x0078D7, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
};

} // namespace

QColor toQColor(TColor color)
{
    const auto value = uint32_t(color);
    if ((value & 0xFF000000u) == 0xFF000000u) {
        const uint32_t index = value & 0xFFu;
        if (index < kSystemColors.size())
            return QColor(kSystemColors[index]);
        return QApplication::palette().color(QPalette::Window);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TColor fromQColor(const QColor& color)
{
    return TColor(uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16));
}

} // namespace TColors
