/*
 * Lays out every frame's 8-bit indices in one buffer, with one block per frame at a running
 * offset, and hands out views or writable pointers by 1-based frame number. create sizes the
 * blocks from the frame records and zero-fills the buffer. frame, pixels and both flips all go
 * through block, so a frame outside 1..frameCount, or one with no pixels, is passed over the same
 * way everywhere. create calls release first, so a failed create leaves an empty store.
 */
#include "anigif/frame_store.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

qint64 blockBytes(const GifFrameRecord& frame)
{
    // The product is taken in qint64 so two large int sides cannot overflow; a side of 0 or less
    // gives 0 bytes.
    return frame.Width > 0 && frame.Height > 0 ? qint64(frame.Width) * frame.Height : 0;
}

} // namespace

qint64 FrameStore::bytesFor(const std::vector<GifFrameRecord>& frames)
{
    qint64 bytes = 0;
    for (const GifFrameRecord& frame : frames)
        bytes += blockBytes(frame);
    return bytes;
}

bool FrameStore::create(const std::vector<GifFrameRecord>& frames)
{
    release();
    try {
        m_blocks.reserve(frames.size());
        qint64 offset = 0;
        for (const GifFrameRecord& frame : frames) {
            const qint64 bytes = blockBytes(frame);
            // A frame with no pixels gets a zero-size block at the current offset and a width and
            // height of 0, so block() turns it away. Frames of 10x5, 0x3 and 4x4 get offsets 0, 50
            // and 50 and a 66-byte buffer.
            m_blocks.push_back({offset, bytes > 0 ? frame.Width : 0, bytes > 0 ? frame.Height : 0});
            offset += bytes;
        }
        m_pixels.assign(static_cast<size_t>(offset), 0);
    } catch (const std::bad_alloc&) {
        release();
        return false;
    } catch (const std::length_error&) {
        release();
        return false;
    }
    return true;
}

void FrameStore::release()
{
    // Swapping with empty vectors gives back their capacity, which clear() would keep.
    std::vector<Block>().swap(m_blocks);
    std::vector<quint8>().swap(m_pixels);
}

const FrameStore::Block* FrameStore::block(int k) const
{
    if (k < 1 || k > frameCount())
        return nullptr;
    const Block& block = m_blocks[static_cast<size_t>(k - 1)];
    // k is 1-based, so frame k lives at index k - 1.
    return block.width > 0 && block.height > 0 ? &block : nullptr;
}

FrameView FrameStore::frame(int k) const
{
    const Block* found = block(k);
    if (found == nullptr)
        return {};
    return {m_pixels.data() + found->offset, found->width, found->height};
}

quint8* FrameStore::pixels(int k)
{
    const Block* found = block(k);
    return found == nullptr ? nullptr : m_pixels.data() + found->offset;
}

void FrameStore::flipLeftRight(int k)
{
    const FrameView view = frame(k);
    quint8* block = pixels(k);
    if (block == nullptr)
        return;
    for (int y = 0; y < view.height; ++y) {
        quint8* begin = block + static_cast<qsizetype>(y) * view.width;
        std::reverse(begin, begin + view.width);
    }
}

void FrameStore::flipUpsideDown(int k)
{
    const FrameView view = frame(k);
    quint8* block = pixels(k);
    if (block == nullptr)
        return;
    for (int top = 0, bottom = view.height - 1; top < bottom; ++top, --bottom) {
        quint8* upper = block + static_cast<qsizetype>(top) * view.width;
        std::swap_ranges(upper, upper + view.width, block + static_cast<qsizetype>(bottom) * view.width);
    }
}
