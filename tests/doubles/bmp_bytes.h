#pragma once

#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <optional>

// BMP files made field by field, so tests can write honest ones and ones
// whose fields lie.
struct BmpFields {
    int32_t width = 3;
    int32_t height = 2; // negative: rows stored top first
    uint16_t bitsPerPixel = 24;
    uint16_t planes = 1;
    uint32_t compression = 0;
    uint32_t infoBytes = 40;
    uint32_t coloursUsed = 0;
    // Bytes between the headers and the pixels (a colour table).
    int gapBytes = 0;
    // Bytes after the pixels.
    int trailingBytes = 0;
    // Written as given instead of the true values when set.
    std::optional<uint32_t> fileBytes;
    std::optional<uint32_t> pixelOffset;
    std::optional<uint32_t> imageBytes;
    // Bytes cut off the end after everything was written.
    int cutBytes = 0;
};

// The colour (0xRRGGBB) of picture pixel (x, y), y counted from the top.
using BmpPixels = std::function<uint32_t(int x, int y)>;

inline uint32_t BmpTestColour(int x, int y)
{
    return static_cast<uint32_t>(((x * 37 + 11) & 0xff) << 16 | ((y * 53 + 7) & 0xff) << 8 | ((x + y) * 29 & 0xff));
}

inline QByteArray BmpFile(const BmpFields& f, const BmpPixels& pixels = BmpTestColour)
{
    const int rows = f.height < 0 ? -f.height : f.height;
    const int bytesPerPixel = f.bitsPerPixel / 8;
    // A width of 0 or less has no pixels at all.
    const int stride = f.width > 0 ? (f.width * f.bitsPerPixel / 8 + 3) / 4 * 4 : 0;
    const int pixelStart = 14 + static_cast<int>(f.infoBytes) + f.gapBytes;
    const int pixelBytes = stride * rows;
    const int total = pixelStart + pixelBytes + f.trailingBytes;

    QByteArray out(total, '\0');
    char* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<uint32_t>(f.fileBytes.value_or(static_cast<uint32_t>(total)), p + 2);
    qToLittleEndian<uint32_t>(f.pixelOffset.value_or(static_cast<uint32_t>(pixelStart)), p + 10);
    qToLittleEndian<uint32_t>(f.infoBytes, p + 14);
    qToLittleEndian<int32_t>(f.width, p + 18);
    qToLittleEndian<int32_t>(f.height, p + 22);
    qToLittleEndian<uint16_t>(f.planes, p + 26);
    qToLittleEndian<uint16_t>(f.bitsPerPixel, p + 28);
    qToLittleEndian<uint32_t>(f.compression, p + 30);
    qToLittleEndian<uint32_t>(f.imageBytes.value_or(static_cast<uint32_t>(pixelBytes)), p + 34);
    qToLittleEndian<uint32_t>(f.coloursUsed, p + 46);

    if (bytesPerPixel >= 3) {
        for (int y = 0; y < rows; ++y) {
            const int stored = f.height < 0 ? y : rows - 1 - y;
            char* row = p + pixelStart + stored * stride;
            for (int x = 0; x < f.width; ++x) {
                const uint32_t colour = pixels(x, y);
                row[x * bytesPerPixel] = static_cast<char>(colour & 0xff);
                row[x * bytesPerPixel + 1] = static_cast<char>(colour >> 8 & 0xff);
                row[x * bytesPerPixel + 2] = static_cast<char>(colour >> 16 & 0xff);
                if (bytesPerPixel == 4)
                    row[x * bytesPerPixel + 3] = '\x5a'; // unused byte, any value
            }
        }
    }
    out.chop(f.cutBytes);
    return out;
}
