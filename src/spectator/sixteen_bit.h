#pragma once

#include "protocol/run_time_error.h"

#include <cstdint>
#include <limits>

// A counter, index or position the table keeps in 16 bits: a value that does
// not fit is a RunTimeError, never a silent wrap.
inline int16_t Checked16(long value)
{
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw RunTimeError("16-bit overflow");
    return static_cast<int16_t>(value);
}
