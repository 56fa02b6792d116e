#pragma once

#include <cstdint>

// Throws RunTimeError naming the offset unless the length bytes from offset
// all lie inside a frame. access says what was tried ("read", "write").
void CheckFrameRange(int offset, int64_t length, const char* access);
