#pragma once
// The tests' company logo as a metafile, and the check that a picture of it shows it whole,
// stretched over an area without keeping its proportions.

#include "MetafileWriter.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kvtest {

// The tests' company logo, 200 x 100 units: a red square on the left (10 .. 89 across and
// down), a blue ellipse top right (100 .. 189 across, 10 .. 59 down) and a green text below it.
inline const QColor kLogoRed(220, 0, 0);
inline const QColor kLogoBlue(0, 0, 220);
inline const QColor kLogoGreen(0, 160, 0);
inline MetafileWriter sampleLogo()
{
    MetafileWriter w(QRect(0, 0, 200, 100));
    w.pen(1, Qt::black, 1);
    w.solidBrush(2, kLogoRed);
    w.rectangle(QRect(10, 10, 80, 80));
    w.solidBrush(3, kLogoBlue);
    w.ellipse(QRect(100, 10, 90, 50));
    w.text(4, QPoint(100, 65), 30, kLogoGreen, QStringLiteral("KV"));
    return w;
}

inline bool nearColour(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

// Whether any pixel of the area has about the colour.
inline bool holdsColour(const QImage& image, QRect area, QColor colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (nearColour(image.pixelColor(x, y), colour))
                return true;
    return false;
}

// The sample logo drawn into `area` of the image, stretched: the square's top and bottom
// rows lie at 10 % and 90 % of the height only when the proportions were given up (a logo
// twice as wide as high, kept in proportion in a box 1.4 times as wide, would leave bands
// above and below).
inline void expectSampleLogo(const QImage& image, QRect area)
{
    auto at = [&](double x, double y) {
        return image.pixelColor(area.x() + int(area.width() * x), area.y() + int(area.height() * y));
    };
    EXPECT_TRUE(nearColour(at(0.25, 0.5), kLogoRed)) << "the square";
    EXPECT_TRUE(nearColour(at(0.25, 0.13), kLogoRed)) << "the square reaches the top";
    EXPECT_TRUE(nearColour(at(0.25, 0.86), kLogoRed)) << "and the bottom";
    EXPECT_FALSE(nearColour(at(0.25, 0.96), kLogoRed)) << "but not beyond";
    EXPECT_TRUE(nearColour(at(0.72, 0.35), kLogoBlue)) << "the ellipse";
    const QRect lowerRight(area.x() + area.width() / 2, area.y() + area.height() * 2 / 3, area.width() / 2,
                           area.height() / 3);
    EXPECT_TRUE(holdsColour(image, lowerRight, kLogoGreen)) << "the text";
}

} // namespace kvtest
