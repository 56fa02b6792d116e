/*
 * Checks CalcScale, which sizes a control for a 150 x 143 picture under each stretch mode and
 * returns the scale factors, and scaledPixels, which multiplies a length by a scale and rounds
 * halves to even.
 */
#include "anigif/scale_calc.h"

#include <gtest/gtest.h>

namespace {

TEST(CalcScale, StretchModesOnA150By143Gif)
{
    const struct {
        int stretch;
        int width;
        int height;
        int expectedWidth;
        int expectedHeight;
        float scaleX;
        float scaleY;
    } cases[] = {
        // min(1.5, 1.5734) = 1.5; 143 x 1.5 = 214.5 rounds to the even 214.
        {StretchFit, 225, 225, 225, 214, 1.5f, 1.5f},
        {StretchFitNoEnlarge, 225, 225, 150, 143, 1.0f, 1.0f},
        {StretchFitNoEnlarge, 100, 300, 100, 95, 100.0f / 150, 100.0f / 150},
        {StretchFit, 75, 300, 75, 72, 0.5f, 0.5f},
        {StretchFill, 300, 100, 300, 100, 2.0f, float(100.0 / 143)},
        {StretchActualSize, 300, 100, 150, 100, 1.0f, 1.0f},
        {StretchActualSize, 100, 300, 100, 143, 1.0f, 1.0f},
        {StretchGifSize, 10, 10, 150, 143, 1.0f, 1.0f},
    };
    // CalcScale reads and rewrites width and height: StretchFitNoEnlarge at 100 x 300 scales by
    // 100/150, so 143 becomes 95.33 and rounds to 95.
    for (const auto& c : cases) {
        int width = c.width;
        int height = c.height;
        float scaleX = 0;
        float scaleY = 0;
        CalcScale(c.stretch, 150, 143, width, height, scaleX, scaleY);
        EXPECT_EQ(width, c.expectedWidth) << c.stretch << " " << c.width << "x" << c.height;
        EXPECT_EQ(height, c.expectedHeight) << c.stretch << " " << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(scaleX, c.scaleX) << c.stretch;
        EXPECT_FLOAT_EQ(scaleY, c.scaleY) << c.stretch;
    }
}

TEST(CalcScale, HalvesRoundToEven)
{
    EXPECT_EQ(scaledPixels(1.5f, 143), 214);
    EXPECT_EQ(scaledPixels(1.5f, 145), 218);
    // 0.5 x 5 = 2.5 goes down to 2 and 0.5 x 7 = 3.5 goes up to 4, each to its even neighbour.
    EXPECT_EQ(scaledPixels(0.5f, 5), 2);
    EXPECT_EQ(scaledPixels(0.5f, 7), 4);
}

} // namespace
