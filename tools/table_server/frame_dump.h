#pragma once

#include "protocol/frame.h"

#include <QString>

#include <cstdint>

// One line telling every nonzero byte of a frame, for logs and failure
// messages: the header fields by name, the value words as signed 16-bit
// numbers, then each run of other nonzero bytes as "@OFFSET hex hex ...".
//   cmd 18 seat 0 count 0 v 0 15 0 1 stamp 00 00 @16 61 62
QString describeFrame(const Frame& frame);

// Two lower-case hex digits.
QString hexByte(uint8_t byte);
