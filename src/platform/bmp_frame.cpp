/*
 * Converts between QImage and uncompressed BMP bytes of a fixed frame size. Encode cover-scales
 * and centre-crops the picture to Width by Height. It then writes the 14-byte file header, a
 * 40-byte info header and 24-bit pixel rows, bottom row first. Decode checks the header fields
 * against the buffer and the size limits before reading any pixel, accepts only 24- or 32-bit
 * uncompressed data, and returns a null image on any failure.
 */
#include "platform/bmp_frame.h"

#include <QtEndian>

namespace BmpFrame {
namespace {

constexpr int FileHeaderBytes = 14;
constexpr quint32 InfoHeaderBytes = 40;
constexpr quint32 LargestInfoHeaderBytes = 124; // the version 5 header
constexpr quint32 UncompressedRgb = 0;
constexpr qint32 PixelsPerMetre = 2835; // 72 dots per inch

int StrideOf(int width, int bitsPerPixel)
{
    // Rows are padded to whole 32-bit words.
    return (width * bitsPerPixel / 8 + 3) / 4 * 4;
}

void Put16(QByteArray& out, int at, quint16 value)
{
    qToLittleEndian(value, out.data() + at);
}

void Put32(QByteArray& out, int at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

QImage FillFrame(const QImage& picture)
{
    const QSize frame(Width, Height);
    // KeepAspectRatioByExpanding gives the smallest size that covers the frame on both sides, so
    // the crop below only cuts the overflowing dimension, split evenly between its two ends.
    const QSize filled = picture.size().scaled(frame, Qt::KeepAspectRatioByExpanding);
    const QImage scaled = picture.size() == frame
        ? picture
        : picture.scaled(filled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect middle((scaled.width() - Width) / 2, (scaled.height() - Height) / 2, Width, Height);
    return scaled.copy(middle).convertToFormat(QImage::Format_RGB32);
}

} // namespace

QByteArray Encode(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage frame = FillFrame(picture);

    // The buffer is zero-filled, so row padding bytes and the header fields not written below
    // (colours used, important colours) stay 0.
    QByteArray out(Bytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, Bytes);
    Put32(out, 10, HeaderBytes);
    Put32(out, 14, InfoHeaderBytes);
    Put32(out, 18, Width);
    Put32(out, 22, Height);
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    Put32(out, 30, UncompressedRgb);
    Put32(out, 34, RowBytes * Height);
    Put32(out, 38, PixelsPerMetre);
    Put32(out, 42, PixelsPerMetre);

    char* pixels = out.data() + HeaderBytes;
    for (int y = 0; y < Height; ++y) {
        // The last row of the picture comes first.
        const auto* source = reinterpret_cast<const QRgb*>(frame.constScanLine(Height - 1 - y));
        char* row = pixels + y * RowBytes;
        for (int x = 0; x < Width; ++x) {
            // BMP stores each pixel as blue, green, red.
            row[3 * x] = static_cast<char>(qBlue(source[x]));
            row[3 * x + 1] = static_cast<char>(qGreen(source[x]));
            row[3 * x + 2] = static_cast<char>(qRed(source[x]));
        }
    }
    return out;
}

QImage Decode(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size < HeaderBytes || size > MaxDecodeBytes)
        return {};
    const char* data = bytes.constData();
    if (data[0] != 'B' || data[1] != 'M')
        return {};

    const quint32 fileBytes = qFromLittleEndian<quint32>(data + 2);
    const quint32 pixelOffset = qFromLittleEndian<quint32>(data + 10);
    const quint32 infoBytes = qFromLittleEndian<quint32>(data + 14);
    const qint32 width = qFromLittleEndian<qint32>(data + 18);
    const qint32 height = qFromLittleEndian<qint32>(data + 22);
    const quint16 planes = qFromLittleEndian<quint16>(data + 26);
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    const quint32 compression = qFromLittleEndian<quint32>(data + 30);
    const quint32 imageBytes = qFromLittleEndian<quint32>(data + 34);
    const quint32 coloursUsed = qFromLittleEndian<quint32>(data + 46);

    // The size stored in the header must equal the buffer size exactly; trailing or missing bytes
    // reject the buffer.
    if (fileBytes != static_cast<quint32>(size))
        return {};
    if (infoBytes < InfoHeaderBytes || infoBytes > LargestInfoHeaderBytes)
        return {};
    if (planes != 1 || (bitsPerPixel != 24 && bitsPerPixel != 32) || compression != UncompressedRgb)
        return {};
    // A negative height marks rows stored top first.
    const bool topDown = height < 0;
    // The height is negated in 64 bits so the most negative 32-bit height cannot overflow.
    const qint64 rows = topDown ? -static_cast<qint64>(height) : height;
    if (width < 1 || width > MaxDecodeWidth || rows < 1 || rows > MaxDecodeHeight)
        return {};

    const int stride = StrideOf(width, bitsPerPixel);
    const qint64 pixelBytes = stride * rows;
    // A colour table is allowed before the pixels, never inside the headers.
    const qint64 tableBytes = static_cast<qint64>(coloursUsed) * 4;
    // E.g. a 40-byte info header with 2 colours needs a pixelOffset of at least 14 + 40 + 8 = 62.
    if (FileHeaderBytes + infoBytes + tableBytes > pixelOffset)
        return {};
    // An image size of 0 is accepted, since uncompressed files may leave it unset.
    if (imageBytes != 0 && imageBytes != pixelBytes)
        return {};
    if (pixelOffset + pixelBytes > size)
        return {};

    QImage picture(width, static_cast<int>(rows), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // 32-bit pixels take their first three bytes as blue, green and red and ignore the fourth.
    const int step = bitsPerPixel / 8;
    for (int y = 0; y < rows; ++y) {
        const qint64 storedRow = topDown ? y : rows - 1 - y;
        const auto* source = reinterpret_cast<const uchar*>(data + pixelOffset + storedRow * stride);
        auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uchar* pixel = source + x * step;
            target[x] = qRgb(pixel[2], pixel[1], pixel[0]);
        }
    }
    return picture;
}

} // namespace BmpFrame
