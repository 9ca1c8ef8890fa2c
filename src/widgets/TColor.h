#pragma once
// Colours as the settings store keeps them: 0x00BBGGRR for a colour of its own, 0xFF0000nn
// for system colour nn, which is looked up when the colour is used, so a stored system colour
// stays a system colour.

#include <QColor>

#include <cstdint>

using TColor = int32_t;

namespace TColors {

inline constexpr TColor clCream = 0x00F0FBFF;                      // red 255, green 251, blue 240
inline constexpr TColor clInactiveCaption = TColor(0xFF000003u);   // -16777213
inline constexpr TColor clRed = 0x000000FF;

QColor toQColor(TColor color);
// A colour of its own; the alpha is dropped.
TColor fromQColor(const QColor& color);

} // namespace TColors
