#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <vector>

struct GifFileType;

// giflib on bytes in memory: the writer the benchmark's inputs come from, and
// the reader it is measured against.
namespace GiflibGif {

struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int disposal = 1;     // 0 none, 1 keep, 2 clear to transparent, 3 restore
    int transparent = -1; // index, -1 = none
    bool interlaced = false;
    std::vector<quint8> pixels; // width * height, rows in picture order
};

// A looping GIF89a with one global colour table (padded to a power of two);
// `frame(k)` gives frame k of `frameCount`, one at a time.
QByteArray write(int screenWidth, int screenHeight, const std::vector<quint32>& colors, int frameCount,
                 const std::function<Frame(int)>& frame);

// DGifOpen and DGifSlurp over the bytes; null when either fails. Close
// with `close`.
GifFileType* slurp(const QByteArray& bytes);
void close(GifFileType* gif);

// Composes every slurped frame in turn on one ARGB32 canvas of the logical
// screen (transparent = 0), carrying out each frame's disposal before the next
// is drawn, and hands the canvas over after each frame.
void compose(const GifFileType* gif, const std::function<void(const std::vector<quint32>&)>& shown);

} // namespace GiflibGif
