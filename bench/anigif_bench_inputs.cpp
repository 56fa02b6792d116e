/*
 * Builds the benchmark's GIF inputs in memory. Each generator draws frames of palette indices into
 * GiflibGif::Frame values, which GiflibGif::write asks for one call at a time and encodes. Noise
 * supplies repeatable pseudo-random bits, so every run gets the same bytes. Desktop keeps one
 * screen of indices plus the box its last step touched, so the capture and ticker generators can
 * emit whole frames or changed regions alone. Its state carries from call to call, which relies on
 * write asking for frames in order. benchInputs runs every generator, then appends the picture
 * files it finds.
 */
#include "anigif_bench_inputs.h"

#include "giflib_gif.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

using Frame = GiflibGif::Frame;

struct Noise {
    quint32 state;
    quint32 next()
    {
        // A linear congruential step. The low 8 bits are dropped, so next returns 24 bits.
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

Frame fullFrame(int width, int height, int disposal, int transparent = -1)
{
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.disposal = disposal;
    frame.transparent = transparent;
    // The whole screen at 0,0 with every pixel index 0, which is the see-through index when
    // transparent is 0.
    frame.pixels.assign(size_t(width) * size_t(height), 0);
    return frame;
}

std::vector<quint32> rampColors(int count)
{
    std::vector<quint32> colors;
    // Red rises and blue falls across the ramp while green steps by 7. For example, count 64 and i
    // 63 give red 255, blue 0 and green 441 & 0xFF = 185. max(1, count - 1) keeps a count of 1
    // from dividing by zero.
    for (int i = 0; i < count; ++i)
        colors.push_back(quint32(i * 255 / std::max(1, count - 1)) << 16 | quint32((i * 7) & 0xFF) << 8
                         | quint32(255 - i * 255 / std::max(1, count - 1)));
    return colors;
}

// 240 x 240, 40 frames: a shaded ball bouncing on a transparent ground,
// each frame cleared after it shows.
QByteArray sticker()
{
    constexpr int Side = 240;
    return GiflibGif::write(Side, Side, rampColors(64), 40, [](int k) {
        Frame frame = fullFrame(Side, Side, 2, 0);
        const double cx = 120 + 40 * std::sin(k * 0.31);
        const double cy = 120 - 60 * std::fabs(std::sin(k * 0.157));
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                // Within radius 70 the index is 1 + min(62, 0.9 d): d 10 gives 10, and d 69 gives
                // 63 once 62.1 is clamped. The ring out to 74 is 63, and pixels left at 0 beyond
                // it are transparent under disposal 2.
                if (d < 70)
                    frame.pixels[size_t(y * Side + x)] = quint8(1 + std::min(62.0, d * 0.9));
                else if (d < 74)
                    frame.pixels[size_t(y * Side + x)] = 63;
            }
        }
        return frame;
    });
}

// 480 x 270, 16 colours, 60 full frames: sky, hills, a sun and a walking
// figure in flat colours.
QByteArray cartoon()
{
    constexpr int Width = 480;
    constexpr int Height = 270;
    return GiflibGif::write(Width, Height, rampColors(16), 60, [](int k) {
        Frame frame = fullFrame(Width, Height, 1);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                quint8 c = y < 80 ? 2 : 3;
                if (y > 170 + 20 * std::sin((x + k * 2) * 0.02))
                    c = 6;
                if (std::hypot(x - 400, y - 50) < 30)
                    c = 12;
                // The figure moves 6 pixels a frame from x 40; at frame 59 it spans 394 to 434.
                // Its top rows are 9, and below them 10-pixel stripes alternate 14 and 1, swapping
                // with each frame.
                const int figure = 40 + k * 6;
                if (x > figure && x < figure + 40 && y > 120 && y < 230)
                    c = (y < 150) ? 9 : ((x - figure) / 10 + k) % 2 ? 14 : 1;
                frame.pixels[size_t(y * Width + x)] = c;
            }
        }
        return frame;
    });
}

// 1000 x 1000, one interlaced frame: a smooth picture dithered into 256
// colours, so few strings repeat.
QByteArray photo()
{
    constexpr int Side = 1000;
    return GiflibGif::write(Side, Side, rampColors(256), 1, [](int) {
        Frame frame = fullFrame(Side, Side, 0);
        frame.interlaced = true;
        Noise noise{99};
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const double v = 128 + 60 * std::sin(x * 0.013) * std::cos(y * 0.011) + 40 * std::sin((x + y) * 0.004);
                // The waves stay within 28..228. noise % 25 - 12 adds -12..12, and the clamp keeps
                // every index within 0..255.
                frame.pixels[size_t(y * Side + x)] = quint8(std::clamp(int(v) + int(noise.next() % 25) - 12, 0, 255));
            }
        }
        return frame;
    });
}

// A desktop of windows with lines of text; each step types a few glyphs at
// the caret and moves the mouse pointer.
class Desktop {
public:
    Desktop(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height), 1)
    {
        fill(0, 0, width, 24, 2);
        fill(40, 60, width - 120, height - 140, 0);
        fill(40, 60, width - 120, 20, 3);
        for (int line = 0; line < 20; ++line) {
            for (int column = 0; column < 60 - (line * 7) % 25; ++column)
                glyph(60 + column * 8, 90 + line * 14, line * 61 + column);
        }
    }

    void step(int k)
    {
        // An inverted box, so the first fill's min and max set it to that fill's bounds.
        m_changed = {m_width, m_height, 0, 0};
        for (int i = 0; i < 3; ++i) {
            const int n = k * 3 + i;
            // Three glyphs per step, 70 to a row, from y 380. Step 99 types glyphs 297..299 in row
            // 297 / 70 = 4, at y 436.
            glyph(60 + (n % 70) * 8, 380 + (n / 70) * 14, n * 13);
        }
        const int px = 100 + (k * 37) % (m_width - 200);
        const int py = 100 + (k * 23) % (m_height - 200);
        fill(px, py, 12, 18, 4);
    }

    Frame full() const
    {
        Frame frame = fullFrame(m_width, m_height, 1);
        frame.pixels = m_pixels;
        return frame;
    }

    // The changed rectangle, with the pixels the step left alone transparent.
    Frame changed(const std::vector<quint8>& before) const
    {
        Frame frame;
        frame.left = m_changed.left;
        frame.top = m_changed.top;
        frame.width = std::max(1, m_changed.right - m_changed.left);
        frame.height = std::max(1, m_changed.bottom - m_changed.top);
        frame.disposal = 1;
        // Index 255 marks unchanged pixels. Desktop draws only with indices 0 to 5, so the marker
        // never meets a drawn pixel.
        frame.transparent = 255;
        frame.pixels.resize(size_t(frame.width) * size_t(frame.height));
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const size_t at = size_t(frame.top + y) * size_t(m_width) + size_t(frame.left + x);
                frame.pixels[size_t(y * frame.width + x)] = m_pixels[at] == before[at] ? 255 : m_pixels[at];
            }
        }
        return frame;
    }

    const std::vector<quint8>& pixels() const { return m_pixels; }

private:
    struct Box {
        int left, top, right, bottom;
    };

    void fill(int left, int top, int width, int height, quint8 c)
    {
        // Drawing is clipped on every side; a fill wholly off screen gets a length of 0 and writes
        // nothing.
        for (int y = std::max(0, top); y < std::min(m_height, top + height); ++y)
            std::fill_n(m_pixels.begin() + y * m_width + std::max(0, left),
                        std::max(0, std::min(m_width, left + width) - std::max(0, left)), c);
        m_changed = {std::min(m_changed.left, left), std::min(m_changed.top, top),
                     std::max(m_changed.right, std::min(m_width, left + width)),
                     std::max(m_changed.bottom, std::min(m_height, top + height))};
    }

    // A 6 x 10 glyph made up from its number.
    void glyph(int left, int top, int number)
    {
        Noise bits{quint32(number) * 2654435761u};
        for (int y = 0; y < 10; ++y) {
            const quint32 row = bits.next();
            for (int x = 0; x < 6; ++x)
                fill(left + x, top + y, 1, 1, (row >> x) & 1 ? 5 : 0);
        }
    }

    int m_width;
    int m_height;
    std::vector<quint8> m_pixels;
    Box m_changed{};
};

std::vector<quint32> desktopColors()
{
    // Six fixed colours plus 250 ramp colours make exactly 256, so write adds no padding and index
    // 255 is a ramp colour.
    std::vector<quint32> colors = {0xFFFFFF, 0x3A6EA5, 0x202020, 0x0A246A, 0xF0F0F0, 0x000000};
    const std::vector<quint32> more = rampColors(250);
    colors.insert(colors.end(), more.begin(), more.end());
    return colors;
}

QByteArray screenCapture(bool optimised)
{
    constexpr int Width = 800;
    constexpr int Height = 600;
    Desktop desktop(Width, Height);
    return GiflibGif::write(Width, Height, desktopColors(), 100, [&desktop, optimised](int k) {
        if (k == 0)
            return desktop.full();
        const std::vector<quint8> before = desktop.pixels();
        desktop.step(k);
        // Frame 0 is always whole. Later frames are either the changed box, with untouched pixels
        // at the transparent index, or the full screen.
        return optimised ? desktop.changed(before) : desktop.full();
    });
}

// One whole 1024 x 768 screen, then 99 strips of 1024 x 16 scrolling a line
// of text along its bottom.
QByteArray ticker()
{
    constexpr int Width = 1024;
    constexpr int Height = 768;
    constexpr int Strip = 16;
    Desktop desktop(Width, Height);
    return GiflibGif::write(Width, Height, desktopColors(), 100, [&desktop](int k) {
        if (k == 0)
            return desktop.full();
        Frame frame = fullFrame(Width, Strip, 1);
        frame.top = Height - Strip;
        for (int x = 0; x < Width; ++x) {
            // The text moves 4 pixels a frame. Each 8-column cell is one glyph, seeded from its
            // cell number: 6 columns of bits, then a 2-column gap of index 3. For example, column
            // 14 falls at 14 % 8 = 6, in the gap.
            const int column = x + k * 4;
            Noise bits{quint32(column / 8) * 2654435761u};
            for (int y = 3; y < 13; ++y) {
                const quint32 row = bits.next();
                frame.pixels[size_t(y * Width + x)] = (column % 8) < 6 && (row >> (column % 8)) & 1 ? 5 : 3;
            }
        }
        return frame;
    });
}

} // namespace

std::vector<BenchInput> benchInputs(const char* picturesDir)
{
    std::vector<BenchInput> list = {
        {"sticker-240x240x40", sticker()},
        {"cartoon-480x270x60", cartoon()},
        {"photo-1000x1000", photo()},
        {"capture-opt-800x600x100", screenCapture(true)},
        {"capture-full-800x600x100", screenCapture(false)},
        {"ticker-1024x768+99", ticker()},
    };
    // A file that is missing or cannot be opened is skipped silently, so only the pictures found
    // are listed.
    for (const char* id : {"876", "877", "878"}) {
        QFile file(QStringLiteral("%1/%2.gif").arg(QLatin1String(picturesDir), QLatin1String(id)));
        if (file.open(QIODevice::ReadOnly))
            list.push_back({std::string("picture-") + id, file.readAll()});
    }
    return list;
}
