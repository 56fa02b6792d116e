#pragma once

#include "anigif/gif_frame_record.h"

#include <QtGlobal>

#include <vector>

// One frame's 8-bit colour indices: `height` rows of `width` indices, one
// row after another.
struct FrameView {
    const quint8* pixels = nullptr;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    const quint8* row(int y) const { return pixels + static_cast<qsizetype>(y) * width; }
};

// Every frame of a GIF as 8-bit colour indices, each frame in a block of its
// own width x height, the blocks one after another in one buffer. A frame's
// real colours are applied only when it is drawn. Frames are numbered from 1.
class FrameStore {
public:
    // Bytes a store for these frames holds.
    static qint64 bytesFor(const std::vector<GifFrameRecord>& frames);

    // One zero-filled block per frame, sized by its `Width` and `Height`;
    // false (and an empty store) when memory runs out.
    bool create(const std::vector<GifFrameRecord>& frames);
    void release();

    bool isNull() const { return m_blocks.empty(); }
    int frameCount() const { return static_cast<int>(m_blocks.size()); }
    qint64 byteCount() const { return static_cast<qint64>(m_pixels.size()); }

    // An empty view for a frame the store does not hold or that covers no pixel.
    FrameView frame(int k) const;
    // Where frame k's decoder writes; null when the frame covers no pixel.
    quint8* pixels(int k);

    void flipLeftRight(int k);
    void flipUpsideDown(int k);

private:
    struct Block {
        qint64 offset = 0;
        int width = 0;
        int height = 0;
    };
    // Frame k's block when the store holds it and it covers a pixel.
    const Block* block(int k) const;

    std::vector<Block> m_blocks;
    std::vector<quint8> m_pixels;
};
