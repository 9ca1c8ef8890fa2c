/*
 * Exercises ShapeLight, which shows its state through the fill colour of a TShape: setOn paints
 * one of two colours and getOn compares the current fill with the lit one. Because the shape holds
 * the state, changing its brush or the lamp's colours changes the answer without a switch. The
 * last test leaves the lamp aside and checks that display scaling reaches a shape's pen as well as
 * its geometry.
 */
#include "widgets/DisplayScaling.h"
#include "widgets/Shape.h"
#include "widgets/ShapeLight.h"

#include <gtest/gtest.h>

namespace {
// The lit and dark colours a new lamp starts with.
const QColor aqua(0, 255, 255), cream(255, 251, 240);
}

TEST(ShapeLight, LitAndDarkByTheFillColour)
{
    TShape shape;
    ShapeLight lamp(&shape);
    EXPECT_EQ(lamp.GetColorOn(), aqua);
    EXPECT_EQ(lamp.GetColorOff(), cream);
    EXPECT_FALSE(lamp.getOn());
    lamp.setOn(true);
    EXPECT_EQ(shape.brushColor(), aqua);
    EXPECT_TRUE(lamp.getOn());
    lamp.setOn(false);
    EXPECT_EQ(shape.brushColor(), cream);
    EXPECT_FALSE(lamp.getOn());

    shape.setBrushColor(aqua);
    EXPECT_TRUE(lamp.getOn()) << "the lamp keeps no flag of its own";
}

TEST(ShapeLight, ADisabledLampStaysDark)
{
    TShape shape;
    ShapeLight lamp(&shape);
    lamp.setOn(true);
    lamp.setDisabled(true);
    EXPECT_TRUE(lamp.getDisabled());
    EXPECT_FALSE(lamp.getOn()) << "disabling a lit lamp darkens it";
    // Switching on while disabled must leave the dark colour in place.
    lamp.setOn(true);
    EXPECT_EQ(shape.brushColor(), cream);
    lamp.setDisabled(false);
    EXPECT_FALSE(lamp.getOn()) << "enabling does not light it again";
    lamp.setOn(true);
    EXPECT_TRUE(lamp.getOn());
}

TEST(ShapeLight, ColoursTakeEffectWithTheNextSwitch)
{
    TShape shape;
    ShapeLight lamp(&shape);
    lamp.setOn(true);
    lamp.SetColorOn(Qt::red);
    EXPECT_EQ(shape.brushColor(), aqua) << "no repaint";
    EXPECT_FALSE(lamp.getOn()) << "compared with the new colour";
    lamp.setOn(true);
    EXPECT_EQ(shape.brushColor(), QColor(Qt::red));

    // Both colours are now red, so the dark fill equals the lit colour and getOn cannot tell them
    // apart.
    lamp.SetColorOff(Qt::red);
    lamp.setOn(false);
    EXPECT_TRUE(lamp.getOn()) << "equal colours: dark reads as lit";
}

TEST(ShapeLight, WithoutAShapeNothingHappens)
{
    ShapeLight lamp(nullptr);
    lamp.setOn(true);
    lamp.setDisabled(true);
    EXPECT_FALSE(lamp.getOn());

    auto* shape = new TShape;
    ShapeLight gone(shape);
    // The lamp outlives its shape here, and both calls below must notice that it is gone.
    delete shape;
    gone.setOn(true);
    EXPECT_FALSE(gone.getOn()) << "a deleted shape counts as none";
}

TEST(ShapeLight, ScalingReachesTheShapesPen)
{
    // The override is static and would carry over into later tests, so it goes back to 0 right
    // after scaling. At 192 every measure is halved: position 10 to 5, size 40 to 20, pen 4 to 2.
    TDisplayScaling::setPpiOverride(192);
    TShape shape;
    shape.setGeometry(10, 10, 40, 40);
    shape.setPenWidth(4);
    TDisplayScaling(static_cast<QWidget*>(&shape)).ScaleCtrl(&shape);
    TDisplayScaling::setPpiOverride(0);
    EXPECT_EQ(shape.penWidth(), 2);
    EXPECT_EQ(shape.geometry(), QRect(5, 5, 20, 20));
}
