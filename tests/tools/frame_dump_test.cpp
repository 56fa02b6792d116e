#include "table_server/frame_dump.h"

#include "protocol/frame_writer.h"

#include <gtest/gtest.h>

namespace {

struct DumpCase {
    Frame frame;
    const char* text;
};

TEST(DescribeFrame, TellsEveryNonzeroByte)
{
    const DumpCase cases[] = {
        {FrameWriter().frame(), "cmd 0 seat 0 count 0 v 0 0 0 0 stamp 00 00"},
        {FrameWriter().command(CmdLogin).value(1, 15).value(3, 1).frame(),
         "cmd 18 seat 0 count 0 v 0 15 0 1 stamp 00 00"},
        // Value words are signed; the command is the whole 16-bit word.
        {FrameWriter().command(300).reserved(3).seat(8).count(2).value(0, -2).stamp({0xAB, 0x01}).frame(),
         "cmd 300 reserved 3 seat 8 count 2 v -2 0 0 0 stamp ab 01"},
        // Bytes outside the header fields go as runs, wherever they are.
        {FrameWriter()
             .command(CmdChat)
             .byte(0, 9)
             .byte(4, 1)
             .bytes(16, "a\xD6")
             .byte(19, 'b')
             .byte(259, 7)
             .byte(262, 1)
             .byte(271, 0xFF)
             .frame(),
         "cmd 19 seat 0 count 0 v 0 0 0 0 stamp 00 00 @0 09 @4 01 @16 61 d6 @19 62 @259 07 @262 01 @271 ff"},
    };
    for (const DumpCase& c : cases)
        EXPECT_EQ(describeFrame(c.frame).toStdString(), c.text);
}

} // namespace
