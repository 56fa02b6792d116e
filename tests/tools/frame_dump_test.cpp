#include "table_server/frame_dump.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct DumpCase {
    std::vector<std::pair<int, uint8_t>> bytes;
    const char* text;
};

TEST(DescribeFrame, TellsEveryNonzeroByte)
{
    const DumpCase cases[] = {
        {{}, "cmd 0 seat 0 count 0 v 0 0 0 0 stamp 00 00"},
        {{{3, 18}, {11, 15}, {15, 1}}, "cmd 18 seat 0 count 0 v 0 15 0 1 stamp 00 00"},
        // Value words are signed; the command is the whole 16-bit word.
        {{{2, 1}, {3, 44}, {5, 3}, {6, 8}, {7, 2}, {8, 0xFF}, {9, 0xFE}, {260, 0xAB}, {261, 0x01}},
         "cmd 300 reserved 3 seat 8 count 2 v -2 0 0 0 stamp ab 01"},
        // Bytes outside the header fields go as runs, wherever they are.
        {{{0, 9}, {4, 1}, {3, 19}, {16, 'a'}, {17, 0xD6}, {19, 'b'}, {259, 7}, {262, 1}, {271, 0xFF}},
         "cmd 19 seat 0 count 0 v 0 0 0 0 stamp 00 00 @0 09 @4 01 @16 61 d6 @19 62 @259 07 @262 01 @271 ff"},
    };
    for (const DumpCase& c : cases) {
        Frame frame{};
        for (auto [offset, value] : c.bytes)
            frame[offset] = value;
        EXPECT_EQ(describeFrame(frame).toStdString(), c.text);
    }
}

} // namespace
