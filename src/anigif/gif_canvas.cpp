/*
 * Turns frame indices into ARGB32 colours and keeps the composed picture as one width x height
 * buffer of them, with rows m_width values apart. Every rectangle operation goes through clipped,
 * so callers may pass frames that lie partly or wholly off the canvas. pasteRect takes back only a
 * copyRect result of the same clipped size.
 */
#include "anigif/gif_canvas.h"

#include "anigif/frame_store.h"

#include <algorithm>
#include <new>

FrameColors frameColors(const GifPalette& palette, const GifFrameRecord& frame)
{
    FrameColors colors;
    // The table covers all 256 possible indices, so any byte in a frame has an entry.
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = frameColor(palette, frame, static_cast<quint8>(i));
    return colors;
}

quint32 frameColor(const GifPalette& palette, const GifFrameRecord& frame, quint8 index)
{
    if (frame.HasTransparency && index == frame.TransparentIndex)
        return GifCanvas::Transparent;
    // Alpha is forced to 0xFF, and at full alpha the premultiplied and plain values match: palette
    // value 0x123456 becomes 0xFF123456.
    return GifCanvas::OpaqueBlack | (palette.colors[index] & 0x00FFFFFF);
}

bool GifCanvas::create(int width, int height, bool withMask)
{
    release();
    if (width <= 0 || height <= 0)
        return false;
    // m_hasMask is set before the fill because empty() reads it; with a mask the canvas starts
    // transparent, without one it starts black.
    m_hasMask = withMask;
    try {
        m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), empty());
    } catch (const std::bad_alloc&) {
        release();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void GifCanvas::release()
{
    std::vector<quint32>().swap(m_pixels);
    m_width = 0;
    m_height = 0;
    m_hasMask = false;
}

GifCanvas::Span GifCanvas::clipped(int x, int y, int width, int height) const
{
    Span span;
    // Starts are clamped into 0..size and ends are computed in qint64, so x + width cannot
    // overflow. On a 100-wide canvas, x -20 with width 50 gives x 0, width 30; x 90 with width 50
    // gives width 10; x 150 gives width 0.
    span.x = std::clamp(x, 0, m_width);
    span.y = std::clamp(y, 0, m_height);
    span.width = static_cast<int>(std::max<qint64>(0, std::min<qint64>(qint64(x) + width, m_width) - span.x));
    span.height = static_cast<int>(std::max<qint64>(0, std::min<qint64>(qint64(y) + height, m_height) - span.y));
    return span;
}

void GifCanvas::fillRect(int x, int y, int width, int height, quint32 value)
{
    const Span span = clipped(x, y, width, height);
    for (int row = span.y; row < span.y + span.height; ++row) {
        quint32* begin = m_pixels.data() + static_cast<size_t>(row) * m_width + span.x;
        std::fill(begin, begin + span.width, value);
    }
}

std::vector<quint32> GifCanvas::copyRect(int x, int y, int width, int height) const
{
    const Span span = clipped(x, y, width, height);
    std::vector<quint32> copy;
    copy.reserve(static_cast<size_t>(span.width) * span.height);
    for (int row = span.y; row < span.y + span.height; ++row) {
        const quint32* begin = m_pixels.data() + static_cast<size_t>(row) * m_width + span.x;
        copy.insert(copy.end(), begin, begin + span.width);
    }
    return copy;
}

void GifCanvas::pasteRect(int x, int y, int width, int height, const std::vector<quint32>& pixels)
{
    const Span span = clipped(x, y, width, height);
    // A backup of any other size is ignored.
    if (pixels.size() != static_cast<size_t>(span.width) * span.height)
        return;
    auto source = pixels.begin();
    for (int row = span.y; row < span.y + span.height; ++row) {
        std::copy(source, source + span.width, m_pixels.begin() + static_cast<qsizetype>(row) * m_width + span.x);
        source += span.width;
    }
}

void GifCanvas::drawFrame(const FrameView& pixels, const GifFrameRecord& frame, const FrameColors& colors)
{
    if (pixels.isEmpty() || pixels.width != frame.Width || pixels.height != frame.Height)
        return;
    const Span span = clipped(frame.Left, frame.Top, frame.Width, frame.Height);
    if (span.width <= 0 || span.height <= 0)
        return;
    // The part of the frame that lies on the canvas, as columns and rows of the frame.
    const int skipX = span.x - frame.Left;
    // A frame at Left -20 starts on the canvas at its own column 20, so skipX is 20; skipY does
    // the same for rows.
    const int skipY = span.y - frame.Top;
    for (int row = 0; row < span.height; ++row) {
        const quint8* source = pixels.row(skipY + row) + skipX;
        quint32* target = m_pixels.data() + static_cast<size_t>(span.y + row) * m_width + span.x;
        for (int x = 0; x < span.width; ++x) {
            const quint32 color = colors[source[x]];
            // In a frameColors table only the transparent index maps to 0, because opaque colours
            // carry alpha 0xFF.
            if (color != Transparent)
                target[x] = color;
        }
    }
}

void GifCanvas::flip(bool leftRight, bool upsideDown)
{
    if (leftRight) {
        for (int row = 0; row < m_height; ++row) {
            auto begin = m_pixels.begin() + static_cast<qsizetype>(row) * m_width;
            std::reverse(begin, begin + m_width);
        }
    }
    if (upsideDown) {
        // Rows are swapped in pairs from the outside in; with an odd height the middle row stays
        // where it is.
        for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
            auto upper = m_pixels.begin() + static_cast<qsizetype>(top) * m_width;
            std::swap_ranges(upper, upper + m_width, m_pixels.begin() + static_cast<qsizetype>(bottom) * m_width);
        }
    }
}
