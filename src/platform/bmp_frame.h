#pragma once

#include <QByteArray>
#include <QImage>

// Video frames travel and are kept as complete BMP files, so a stored frame
// or a photo is a picture any viewer opens.
namespace BmpFrame {

constexpr int Width = 160;
constexpr int Height = 120;
constexpr int HeaderBytes = 54; // file header 14 + info header 40
constexpr int RowBytes = Width * 3;
constexpr int Bytes = HeaderBytes + RowBytes * Height; // 57,654

// What arrives is refused beyond these.
constexpr int MaxDecodeWidth = 1024;
constexpr int MaxDecodeHeight = 768;
constexpr qsizetype MaxDecodeBytes = 4 * 1024 * 1024;

// Names the format of the frames (the camera's VideoFormat).
inline constexpr char FormatName[] = "BMP24 160x120";

// A 24-bit bottom-up BMP of Width x Height: the picture cut to the frame's
// 4:3 shape around its middle and scaled to fill it. A null image gives an
// empty array.
QByteArray Encode(const QImage& picture);

// The picture of a well-formed uncompressed 24- or 32-bit BMP (bottom-up or
// top-down) within the limits above, as QImage::Format_RGB32; a null image
// for anything else.
QImage Decode(const QByteArray& bytes);

} // namespace BmpFrame
