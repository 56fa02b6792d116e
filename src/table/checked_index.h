#pragma once

#include "protocol/run_time_error.h"
#include "table/seat_record.h"

// Indexes into the table model, checked where they are used: a value out of
// range is a run-time error, which takes the caller's error path.
inline int CheckedIndex(int value, int first, int last, const char* what)
{
    if (value < first || value > last)
        throw RunTimeError(what);
    return value;
}

inline int CheckedSeat(int seat)
{
    return CheckedIndex(seat, 0, 3, "relative seat out of range");
}

inline int CheckedSpecialKongPlace(int place)
{
    return CheckedIndex(place, 0, SpecialKongPlaces - 1, "special kong place out of range");
}
