#pragma once

// Stretch modes of the control's `Stretch` property.
enum StretchMode {
    StretchActualSize = 0,   // scale 1; the control shrinks to the GIF where it is larger
    StretchFit = 1,          // fit keeping the aspect ratio, enlarging allowed
    StretchFill = 2,         // fill the control, each axis on its own
    StretchFitNoEnlarge = 3, // fit keeping the aspect ratio, never enlarging
    StretchGifSize = 4,      // scale 1, and the control takes the GIF's size
};

// Drawing scale and control size for a control of width x height showing a
// GIF of extentWidth x extentHeight (both above 0). Sizes computed from a
// scale are rounded to the nearest integer, halves to even.
void CalcScale(int stretch, int extentWidth, int extentHeight, int& width, int& height, float& scaleX,
               float& scaleY);

// A scaled coordinate as the drawing code rounds it.
int scaledPixels(float scale, int pixels);
