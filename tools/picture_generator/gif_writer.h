#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

// One image of a GIF: placed at offset on the logical screen, shown for
// delayCs hundredths of a second, then disposed of by the given method
// (0 unspecified, 1 keep, 2 restore background, 3 restore previous).
// Pixels with alpha below 128 become the transparent colour.
struct GifFrame {
    QImage image;
    QPoint offset;
    int delayCs = 0;
    int disposal = 0;
};

struct GifPicture {
    QSize screen;
    std::vector<GifFrame> frames;
    // -1: no loop extension (a still picture); 0: loop for ever; n: n loops.
    int loopCount = -1;
};

// Writes a GIF89a file. Each frame gets its own colour table of at most 256
// colours: exact when the frame has few enough, otherwise a median-cut
// reduction. The output depends only on the pixels.
bool WriteGif(const QString& path, const GifPicture& picture, QString* error = nullptr);

// A still picture of one frame.
GifPicture StillGif(const QImage& image);
