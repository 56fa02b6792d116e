#pragma once

#include "picture_catalog.h"

#include <QImage>

// One picture of every entry, shrunk to fit its cell, with its label under
// it; animations show their first frame and their frame count.
QImage ContactSheet(const std::vector<PictureEntry>& entries, const std::vector<QImage>& firstFrames,
                    const std::vector<int>& frameCounts);
