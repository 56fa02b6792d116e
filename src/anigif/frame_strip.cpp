/*
 * Holds one zero-filled width x height buffer of 8-bit indices, with rows m_width values apart,
 * and flips column ranges of it in place. Each flip first checks its region against the strip, so
 * a region that does not fit is left untouched.
 */
#include "anigif/frame_strip.h"

#include <algorithm>
#include <new>

bool FrameStrip::create(int width, int height)
{
    release();
    // Frames that cover no pixel need no strip.
    if (width <= 0 || height <= 0)
        return true;
    try {
        m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        release();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void FrameStrip::release()
{
    std::vector<quint8>().swap(m_pixels);
    m_width = 0;
    m_height = 0;
}

bool FrameStrip::regionInside(int x, int width, int height) const
{
    // Written as x <= m_width - width so that x + width cannot overflow. On a 100-wide strip, x 90
    // with width 10 passes and width 11 fails.
    return x >= 0 && width > 0 && height > 0 && x <= m_width - width && height <= m_height;
}

void FrameStrip::flipLeftRight(int x, int width, int height)
{
    if (!regionInside(x, width, height))
        return;
    for (int y = 0; y < height; ++y) {
        quint8* begin = row(y) + x;
        std::reverse(begin, begin + width);
    }
}

void FrameStrip::flipUpsideDown(int x, int width, int height)
{
    if (!regionInside(x, width, height))
        return;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(row(top) + x, row(top) + x + width, row(bottom) + x);
}
