#pragma once

#include <QByteArray>

#include <string>
#include <vector>

struct BenchInput {
    std::string name;
    QByteArray bytes;
};

// The benchmark's GIF files, written with giflib's encoder: the kinds of
// animation the control meets (a transparent sticker, a flat-colour cartoon,
// a dithered photo, screen captures optimised and full-frame, a ticker), then
// the win animations when `picturesDir` holds them.
std::vector<BenchInput> benchInputs(const char* picturesDir);
