#pragma once

#include "anigif/gif_frame_record.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// What the parser found in a GIF file: the frame table, where each frame's
// bytes lie, the colour tables, the size the frames span and the loop count.
struct GifStream {
    std::vector<GifFrameRecord> frames;
    std::vector<ImageSpan> ImageSpans;
    // Palette 0 is the global colour table, palette k the k-th local one.
    std::vector<GifPalette> Palettes;
    bool hasGlobalColorTable = false;
    qint32 ExtentWidth = 0;
    qint32 ExtentHeight = 0;
    // 0 = play endlessly, also when the file has no NETSCAPE2.0 extension.
    qint32 LoopCount = 0;
};

// A forward-only reader over a GIF file and the block walker that turns the
// file into a frame table. It decodes no pixels and copies no image data.
//
// Reading past the end is "End of File": it ends the walk, and the frames
// accepted before it stay, so a truncated file plays what arrived whole.
class GifStreamParser {
public:
    explicit GifStreamParser(QByteArrayView GifBytes);

    // Returns the frame count; 0 = no usable GIF.
    int ParseGIF(GifStream& stream);

    quint8 ReadByte();
    quint16 ReadWord();
    // Fewer than `count` bytes left gives `count` zero bytes and does not move.
    QByteArray ReadBytes(qint64 count);
    void SkipSubBlocks();
    void ReadColorTable(GifPalette& palette, int bits);

    qint64 ReadPos() const { return m_readPos; }
    bool endOfFile() const { return m_endOfFile; }

private:
    enum class ImageResult { Accepted, EndOfFile, NoColorTable };

    void readApplicationExtension(GifStream& stream);
    void readGraphicControl(GifFrameRecord& current, qint64 introducerPos, int frameCount);
    ImageResult readImage(GifStream& stream, GifFrameRecord& current, qint64 introducerPos);

    QByteArrayView m_bytes;
    qint64 m_readPos = 0;
    bool m_endOfFile = false;
};
