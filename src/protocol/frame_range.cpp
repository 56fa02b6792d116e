/*
 * Rejects, with a RunTimeError naming the access, length and offset, any byte run that does not
 * lie wholly inside a frame.
 */
#include "protocol/frame_range.h"

#include "protocol/frame.h"
#include "protocol/run_time_error.h"

#include <string>

void CheckFrameRange(int offset, int64_t length, const char* access)
{
    // At offset 270, length 2 passes and length 3 throws.
    if (offset >= 0 && length >= 0 && length <= FrameSize - offset)
        return;
    throw RunTimeError(std::string("frame ") + access + " of " + std::to_string(length) + " bytes at offset "
                       + std::to_string(offset) + " lies outside the " + std::to_string(FrameSize) + "-byte frame");
}
