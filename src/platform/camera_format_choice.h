#pragma once

#include <QList>
#include <QSize>

// One of the formats a video input offers, as far as the choice needs it.
struct CameraFormatOffer {
    QSize resolution;
    float maxFrameRate = 0;
    // Each frame has to be decompressed (MJPEG) before it can be scaled.
    bool compressed = false;
};

// The offer to ask the camera for: the smallest that still fills a frame at
// the frame rate, so that no large picture is converted only to be shrunk.
// Among equally large ones the frame's 4:3 shape, then an uncompressed one,
// then the higher rate. -1 when none fits (the camera's own choice stays).
int ChooseCameraFormat(const QList<CameraFormatOffer>& offers);
