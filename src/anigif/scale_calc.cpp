/*
 * Computes the drawing scale and the resulting control size for each stretch mode. CalcScale turns
 * a chosen scale back into pixel sizes through scaledPixels, the same rounding RenderFrame uses
 * for coordinates.
 */
#include "anigif/scale_calc.h"

#include <algorithm>
#include <cmath>
#include <limits>

int scaledPixels(float scale, int pixels)
{
    // Rounds to the nearest integer with halves to even (the default mode).
    const double value = std::nearbyint(static_cast<double>(scale) * pixels);
    // The product is clamped to int's range before the cast, since converting an out-of-range
    // double to int is undefined.
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

void CalcScale(int stretch, int extentWidth, int extentHeight, int& width, int& height, float& scaleX,
               float& scaleY)
{
    if (extentWidth <= 0 || extentHeight <= 0)
        return;
    switch (stretch) {
    case StretchActualSize:
        scaleX = scaleY = 1.0f;
        width = std::min(width, extentWidth);
        height = std::min(height, extentHeight);
        return;
    case StretchGifSize:
        width = extentWidth;
        height = extentHeight;
        scaleX = scaleY = 1.0f;
        return;
    case StretchFit:
    case StretchFill:
    case StretchFitNoEnlarge:
        break;
    default:
        return;
    }
    // Fit and fill start from the control-to-GIF ratio on each axis. For example, a 200x100
    // control showing a 100x100 GIF gives 2.0 and 1.0.
    scaleX = static_cast<float>(static_cast<double>(width) / extentWidth);
    scaleY = static_cast<float>(static_cast<double>(height) / extentHeight);
    if (stretch == StretchFill)
        return;
    if (stretch == StretchFitNoEnlarge && scaleX > 1.0f && scaleY > 1.0f)
        scaleX = scaleY = 1.0f;
    else
        scaleX = scaleY = std::min(scaleX, scaleY);
    // In that example, Fit keeps 1.0 on both axes and the control becomes 100x100. FitNoEnlarge
    // caps the scale at 1 only when both ratios exceed 1; otherwise the smaller ratio is already
    // at most 1.
    width = scaledPixels(scaleX, extentWidth);
    height = scaledPixels(scaleY, extentHeight);
}
