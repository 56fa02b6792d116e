#pragma once

#include <QtGlobal>

// Bounds on what a GIF may ask of the control. Files come from resources,
// disk and the network, so every size they state is checked against these
// before anything is allocated.
namespace GifLimits {

// Largest `ExtentWidth` or `ExtentHeight` (and so any frame side) in pixels.
inline constexpr qint64 MaxExtent = 8192;
// The stored frames plus the composition canvas, in bytes. A sanity bound
// well above any real animation; below it, what memory allows loads.
inline constexpr qint64 MaxPixelBytes = qint64(1) << 30;
// The frame count is a 16-bit signed value; the walk stops at this many frames.
inline constexpr int MaxFrames = 32767;
// Largest download `LoadAnimatedGIF_Remote` accepts.
inline constexpr qint64 MaxRemoteBytes = 8 * 1024 * 1024;

} // namespace GifLimits
