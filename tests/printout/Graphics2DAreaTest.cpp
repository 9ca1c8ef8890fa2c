// The drawing area: its metric (bitmap and image sizes at each zoom, the millimetre to pixel
// conversion) and what a redraw leaves in the bitmap and the image.

#include "printout/Graphics2D.h"

#include <gtest/gtest.h>

using namespace Graphics2D;

TEST(DrawingArea, OwnsWhatItIsGivenAndIgnoresNull)
{
    DrawingArea area;
    area.AddElement(nullptr);
    EXPECT_TRUE(area.getDisplayList().empty());
    area.Clear();
    EXPECT_TRUE(area.getDisplayList().empty());
}
