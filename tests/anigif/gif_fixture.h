#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Writes GIF files byte by byte for tests. Image data is LZW in its
// simplest form (literal codes only, a clear code before the table would
// grow), so the files do not depend on the encoder under test.
class GifBuilder {
public:
    // Signature, logical screen and, when given, the global colour table
    // (its size is rounded up to a power of two with black entries).
    explicit GifBuilder(int screenWidth = 16, int screenHeight = 16, std::vector<quint32> globalColors = Gray4(),
                        const QByteArray& signature = "GIF89a");

    GifBuilder& netscape(int loops, const QByteArray& name = "NETSCAPE2.0");
    // Delay in hundredths of a second; transparentIndex -1 = none.
    GifBuilder& control(int delay, int disposal = 0, int transparentIndex = -1);
    GifBuilder& image(int left, int top, int width, int height, const std::vector<quint8>& indices,
                      const std::vector<quint32>& localColors = {}, bool interlaced = false);
    // A frame of one index everywhere.
    GifBuilder& solid(int left, int top, int width, int height, quint8 index,
                      const std::vector<quint32>& localColors = {});
    GifBuilder& comment(const QByteArray& text);
    GifBuilder& raw(const QByteArray& bytes);
    GifBuilder& trailer();

    const QByteArray& bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

    // Black, dark gray, light gray, white.
    static std::vector<quint32> Gray4() { return {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}; }

    // LZW data (minimum code size byte, sub-blocks, terminator) of the indices.
    static QByteArray lzwData(const std::vector<quint8>& indices, int minCodeSize);
    // Sub-blocks and terminator around raw code bytes.
    static QByteArray subBlocks(const QByteArray& data);

private:
    void colorTable(const std::vector<quint32>& colors);
    static int tableBits(size_t colorCount);

    QByteArray m_bytes;
};

// Offsets of every frame's 0x2C in a file written by GifBuilder.
std::vector<qsizetype> imageOffsets(const QByteArray& gif);
