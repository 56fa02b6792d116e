#pragma once

#include "protocol/frame.h"

#include <map>

// A frame as its nonzero bytes by offset: what a test compares to say which
// bytes a frame carries.
using FrameBytes = std::map<int, int>;

inline FrameBytes NonzeroBytes(const Frame& frame)
{
    FrameBytes bytes;
    for (int i = 0; i < FrameSize; ++i) {
        if (frame[i] != 0)
            bytes[i] = frame[i];
    }
    return bytes;
}
