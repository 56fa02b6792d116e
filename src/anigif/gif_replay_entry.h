#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// What one run of the GIF pipeline over a file gave.
struct GifReplayReport {
    int frames = 0;
    int width = 0;
    int height = 0;
    int loopCount = 0;
    // Sum over every composed picture, so runs can be compared.
    quint64 checksum = 0;
    // The last frame, written out as a GIF and read back with our own
    // parser and decoder, gave the same indices.
    bool exportRoundTrips = true;
};

// The pipeline the control runs on a load, without any widget: parse,
// decode every frame into the store, compose every frame in order (with
// its disposal), mirror and compose again, and export the last frame. This
// is the fuzz entry point; the replay tool and the replay test run it too.
GifReplayReport replayGifBytes(QByteArrayView bytes);
