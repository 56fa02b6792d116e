#pragma once

#include "anigif/gif_frame_record.h"

#include <QtGlobal>

#include <array>
#include <vector>

struct FrameView;

// A frame's colours as ARGB32 premultiplied values, one per colour index:
// opaque colours of its palette (black past the palette's end), and 0 for
// its transparent index.
using FrameColors = std::array<quint32, 256>;
FrameColors frameColors(const GifPalette& palette, const GifFrameRecord& frame);
// One entry of frameColors.
quint32 frameColor(const GifPalette& palette, const GifFrameRecord& frame, quint8 index);

// The composed picture of an animation, ARGB32 premultiplied. Transparent
// pixels are 0, so the same bytes serve as image and mask: where the mask
// would be white the image is black. Without a mask everything is opaque
// and the empty picture is black.
class GifCanvas {
public:
    static constexpr quint32 Transparent = 0x00000000;
    static constexpr quint32 OpaqueBlack = 0xFF000000;

    // Starts empty; false (and no canvas) when memory runs out.
    bool create(int width, int height, bool withMask);
    void release();

    bool isNull() const { return m_pixels.empty(); }
    bool hasMask() const { return m_hasMask; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const quint32* pixels() const { return m_pixels.data(); }
    quint32 pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    // What "nothing here" looks like: transparent with a mask, else black.
    quint32 empty() const { return m_hasMask ? Transparent : OpaqueBlack; }

    void fillRect(int x, int y, int width, int height, quint32 value);
    std::vector<quint32> copyRect(int x, int y, int width, int height) const;
    void pasteRect(int x, int y, int width, int height, const std::vector<quint32>& pixels);

    // Draws a frame's indices at its place: its opaque pixels replace the
    // canvas, its transparent pixels leave the canvas as it was.
    void drawFrame(const FrameView& pixels, const GifFrameRecord& frame, const FrameColors& colors);

    void flip(bool leftRight, bool upsideDown);

private:
    struct Span {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    Span clipped(int x, int y, int width, int height) const;

    std::vector<quint32> m_pixels;
    int m_width = 0;
    int m_height = 0;
    bool m_hasMask = false;
};
