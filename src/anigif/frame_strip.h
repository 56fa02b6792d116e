#pragma once

#include <QtGlobal>

#include <vector>

// All frames of a GIF side by side as 8-bit colour indices: frame 1 at
// column 0, each next frame right of the one before, every frame in the top
// rows. A frame's real colours are applied only when it is drawn.
class FrameStrip {
public:
    // A zero-filled strip; false (and an empty strip) when memory runs out.
    // A strip of no width or height is empty.
    bool create(int width, int height);
    void release();

    bool isNull() const { return m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    qsizetype stride() const { return m_width; }

    quint8* row(int y) { return m_pixels.data() + static_cast<qsizetype>(y) * m_width; }
    const quint8* row(int y) const { return m_pixels.data() + static_cast<qsizetype>(y) * m_width; }

    // Flip the region of columns x .. x + width - 1 and rows 0 .. height - 1
    // in place.
    void flipLeftRight(int x, int width, int height);
    void flipUpsideDown(int x, int width, int height);

private:
    bool regionInside(int x, int width, int height) const;

    std::vector<quint8> m_pixels;
    int m_width = 0;
    int m_height = 0;
};
