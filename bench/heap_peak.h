#pragma once

#include <QtGlobal>

// The heap's high-water mark, counted by the process-wide malloc family this
// benchmark replaces (every allocation of the program, Qt and giflib goes
// through it). Sizes are the allocator's usable sizes, so they are what the
// heap really handed out.
namespace HeapPeak {

// Starts a measurement at the bytes in use now.
void reset();
// The most bytes in use at any moment since `reset`, above the level then.
qint64 sinceReset();

} // namespace HeapPeak
