/*
 * Checks parseTableScript and loadTableScript, which turn the text of a table script into a list
 * of steps, one directive per line. A send step carries a complete frame. An expect step carries a
 * command, the bytes an incoming frame must match and a time-out. Ignore, sleep, close, accept and
 * end carry at most a command or a time. Parse wraps the parser for input that must be accepted.
 * Every refusal is a single message prefixed with the line number, and also with the path when a
 * file is loaded.
 */
#include "table_server/table_script.h"

#include "doubles/frame_bytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Bytes = FrameBytes;

// Turns an expect step's required bytes into an offset map, zeros included, so it compares
// directly with a literal map.
Bytes ExpectedBytes(const ScriptStep& step)
{
    Bytes bytes;
    for (const ExpectedByte& expected : step.expected)
        bytes[expected.offset] = expected.value;
    return bytes;
}

// On a refusal this records a test failure carrying the parser's message and returns an empty
// script, so the caller's size checks fail instead of dereferencing nothing.
TableScript Parse(const std::string& text)
{
    QString error;
    std::optional<TableScript> script = parseTableScript(QByteArray::fromStdString(text), error);
    EXPECT_TRUE(script) << error.toStdString();
    return script.value_or(TableScript{});
}

QString SampleScriptPath()
{
    // MJ_SCRIPT_DIR must expand to a string literal, since it is joined to the file name by
    // literal concatenation.
    return QStringLiteral(MJ_SCRIPT_DIR "/login-then-quiet.script");
}

// The scripts that come with the table server all parse.
TEST(TableScript, ShippedScriptsParse)
{
    // Every *.script file beside the sample is read whole and must parse; at least two are
    // required so that an empty or wrong folder cannot pass vacuously.
    const QDir folder(QFileInfo(SampleScriptPath()).dir());
    const QStringList scripts = folder.entryList({QStringLiteral("*.script")}, QDir::Files);
    EXPECT_GE(scripts.size(), 2);
    for (const QString& name : scripts) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QString error;
        EXPECT_TRUE(parseTableScript(file.readAll(), error)) << name.toStdString() << ": "
                                                                                << error.toStdString();
    }
}

struct SendCase {
    std::string line;
    Bytes bytes;
};

TEST(TableScriptSend, WritesExactFrameBytes)
{
    const SendCase cases[] = {
        {"send 18 v1 15 v3 1", {{3, 18}, {11, 15}, {15, 1}}},
        // The high byte of a command goes into byte 2.
        {"send 300 seat 4 count 2 reserved 7", {{2, 1}, {3, 44}, {5, 7}, {6, 4}, {7, 2}}},
        {"send 17 v0 -2 v1 0x7fff v2 65535 v3 -32768",
         {{3, 17}, {8, 0xFF}, {9, 0xFE}, {10, 0x7F}, {11, 0xFF}, {12, 0xFF}, {13, 0xFF}, {14, 0x80}}},
        {"send -1", {{2, 0xFF}, {3, 0xFF}}},
        {"send 19 text 16 \"a中b\"", {{3, 19}, {16, 'a'}, {17, 0xD6}, {18, 0xD0}, {19, 'b'}}},
        {"send 40 stamp 0x12 52 bytes 262 0102 ff", {{3, 40}, {260, 0x12}, {261, 52}, {262, 1}, {263, 2}, {264, 0xFF}}},
        {"send 1 bytes 271 aA", {{3, 1}, {271, 0xAA}}},
        // bytes and text are written in order, the later over the earlier.
        {"send 19 text 16 \"abc\" bytes 17 00 01", {{3, 19}, {16, 'a'}, {18, 1}}},
        {"send 19 text 16 \"say \\\"hi\\\" \\\\ #1\" # not sent",
         {{3, 19},
          {16, 's'},
          {17, 'a'},
          {18, 'y'},
          {19, ' '},
          {20, '"'},
          {21, 'h'},
          {22, 'i'},
          {23, '"'},
          {24, ' '},
          {25, '\\'},
          {26, ' '},
          {27, '#'},
          {28, '1'}}},
        {"  send\t24   # keep-alive", {{3, 24}}},
    };
    // Each line parses alone into exactly one send step. Since NonzeroBytes drops zeros, a byte
    // written as 00 shows only as an absence, as at offset 17 in the text-then-bytes row.
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.line);
        const TableScript script = Parse(c.line);
        ASSERT_EQ(script.steps.size(), 1u);
        EXPECT_EQ(script.steps[0].kind, StepKind::Send);
        EXPECT_EQ(NonzeroBytes(script.steps[0].frame), c.bytes);
    }
}

struct ExpectCase {
    std::string line;
    int command;
    Bytes required;
    int timeoutMs;
};

TEST(TableScriptExpect, RequiresExactlyTheNamedBytes)
{
    // Unlike send, an expect keeps the zero bytes it names. So v1 0 count 0 requires bytes 7, 10
    // and 11 to be zero, and v3 1 also requires byte 14 to be 0. A step without a timeout gets
    // DefaultExpectTimeoutMs, and timeout 0 is kept as 0.
    const ExpectCase cases[] = {
        {"expect 18 bytes 14 01", 18, {{3, 18}, {14, 1}}, DefaultExpectTimeoutMs},
        // A value word is matched as all 16 bits: the client's move flags live in the high byte.
        {"expect 7 seat 2 v0 0x4015 timeout 250", 7, {{3, 7}, {6, 2}, {8, 0x40}, {9, 0x15}}, 250},
        {"expect 24 v1 0 count 0", 24, {{3, 24}, {7, 0}, {10, 0}, {11, 0}}, DefaultExpectTimeoutMs},
        {"expect 18 text 16 \"bob\" stamp 1 2",
         18,
         {{3, 18}, {16, 'b'}, {17, 'o'}, {18, 'b'}, {260, 1}, {261, 2}},
         DefaultExpectTimeoutMs},
        // Naming a byte twice is fine while both agree.
        {"expect 18 v3 1 bytes 15 01 timeout 0", 18, {{3, 18}, {14, 0}, {15, 1}}, 0},
    };
    for (const ExpectCase& c : cases) {
        SCOPED_TRACE(c.line);
        const TableScript script = Parse(c.line);
        ASSERT_EQ(script.steps.size(), 1u);
        const ScriptStep& step = script.steps[0];
        EXPECT_EQ(step.kind, StepKind::Expect);
        EXPECT_EQ(step.command, c.command);
        EXPECT_EQ(ExpectedBytes(step), c.required);
        EXPECT_EQ(step.ms, c.timeoutMs);
    }
}

TEST(TableScript, ReadsEveryDirectiveWithItsLineNumber)
{
    // A byte-order mark, CRLF endings, comments and blank lines are all fine.
    const TableScript script = Parse("\xEF\xBB\xBF# greeting\r\n"
                                     "ignore 24\r\n"
                                     "\r\n"
                                     "timeout 300\n"
                                     "expect 18\n"
                                     "sleep 0x20\n"
                                     "close\n"
                                     "accept\n"
                                     "accept timeout 0\n"
                                     "   # indented comment\n"
                                     "end\n"
                                     "send 1");
    // timeout 300 makes no step of its own, but the later expect and the plain accept take it as
    // their time-out; accept timeout 0 gets 0 instead. Lines are counted from 1, starting with the
    // byte-order mark's line. The last send is read though it has no line ending, and sleep 0x20
    // shows that times take hex, giving 32.
    const std::vector<std::tuple<StepKind, int, int, int>> expected = {
        // kind, line, command, ms
        {StepKind::Ignore, 2, 24, 0}, {StepKind::Expect, 5, 18, 300}, {StepKind::Sleep, 6, 0, 32},
        {StepKind::Close, 7, 0, 0},   {StepKind::Accept, 8, 0, 300},  {StepKind::Accept, 9, 0, 0},
        {StepKind::End, 11, 0, 0},    {StepKind::Send, 12, 1, 0},
    };
    ASSERT_EQ(script.steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [kind, line, command, ms] = expected[i];
        EXPECT_EQ(script.steps[i].kind, kind);
        EXPECT_EQ(script.steps[i].line, line);
        EXPECT_EQ(script.steps[i].command, command);
        EXPECT_EQ(script.steps[i].ms, ms);
    }
}

TEST(TableScript, EmptyTextIsAnEmptyScript)
{
    // Blank lines and comments alone give no steps and are not an error.
    EXPECT_TRUE(Parse("").steps.empty());
    EXPECT_TRUE(Parse("\n  \n# nothing\n").steps.empty());
}

struct BadLine {
    std::string line;
    std::string message;
};

TEST(TableScript, BadLineIsRefusedWithItsNumber)
{
    // Directive names are case-sensitive. A send command may be -32768 to 65535, but an expect
    // command only 0 to 255. Numbers are decimal or 0x hex, with no plus sign or fraction. Each
    // option may appear once, and cut belongs to send alone, from 1 to 271. Hex bytes come
    // unprefixed in whole pairs, and text must be quoted, non-empty, valid UTF-8 and have a GBK
    // code.
    const BadLine cases[] = {
        {"sned 18", "unknown directive 'sned'"},
        {"Send 18", "unknown directive 'Send'"},
        {"send", "the command is missing"},
        {"send 70000", "the command must be a number from -32768 to 65535, not '70000'"},
        {"expect 256", "the command must be a number from 0 to 255"},
        {"ignore", "the command is missing"},
        {"ignore 24 25", "unexpected '25' after ignore"},
        {"send 18 seat 256", "seat must be a number from 0 to 255"},
        {"send 18 count -1", "count must be a number from 0 to 255"},
        {"send 18 v0 65536", "v0 must be a number from -32768 to 65535"},
        {"send 18 v3 -32769", "v3 must be a number"},
        {"send 18 v0 0x", "not '0x'"},
        {"send 18 v0 +5", "not '+5'"},
        {"send 18 v0 1.5", "not '1.5'"},
        {"send 18 v4 1", "unknown option 'v4' for send"},
        {"send 18 timeout 5", "unknown option 'timeout' for send"},
        {"send 18 cut 0", "cut must be a number from 1 to 271"},
        {"send 18 cut 272", "cut must be a number from 1 to 271"},
        {"expect 18 cut 100", "unknown option 'cut' for expect"},
        {"send 18 seat 1 seat 2", "seat is given twice"},
        {"expect 18 timeout 5 timeout 6", "timeout is given twice"},
        {"send 18 stamp 1", "the second stamp byte is missing"},
        {"send 18 bytes 16", "gives no hex bytes"},
        {"send 18 bytes 16 abc", "'abc' is not whole bytes"},
        {"send 18 bytes 16 0x01", "bytes at offset 16 gives no hex bytes"},
        {"send 18 bytes 272 00", "the offset of bytes must be a number from 0 to 271"},
        {"send 18 bytes 270 010203", "bytes of 3 bytes at offset 270 runs past the end"},
        {"send 18 text 16 abc", "text at offset 16 needs quoted text"},
        {"send 18 text 16 \"abc", "quoted text is not closed"},
        {"send 18 text 16 \"\"", "text at offset 16 is empty"},
        {"send 18 text 16 \"a\\n\"", "unknown escape \\n"},
        {"send 18 text 16 \"a\"b", "missing space after 'a'"},
        {"send 18 text 16 \"\xF0\x9F\x98\x80\"", "(U+1f600) has no GBK code"},
        {"send 18 text 262 \"0123456789A\"", "text of 11 bytes at offset 262 runs past the end"},
        {"send 18 \"x\"", "quoted text \"x\" belongs after text OFFSET"},
        {"\"send\" 18", "must start with a directive"},
        {"expect 18 v3 1 bytes 15 02", "byte 15 is required to be both 01 and 02"},
        {"sleep", "the time of sleep is missing"},
        {"sleep -1", "the time of sleep must be a number from 0 to 3600000"},
        {"sleep 3600001", "the time of sleep must be a number from 0 to 3600000"},
        {"timeout x", "the time-out must be a number"},
        {"close now", "unexpected 'now' after close"},
        {"end 1", "unexpected '1' after end"},
        {"accept 5", "unknown option '5' for accept"},
        {"accept timeout 5 6", "unexpected '6' after accept"},
        {"send 18 text 16 \"\xFF\"", "not UTF-8 text"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        QString error;
        // The bad line comes third, after a comment and a good line.
        const std::string text = "# first\nignore 24\n" + c.line + "\nend\n";
        // The whole parse is refused, and the good lines around the bad one do not rescue it. A
        // run past offset 271 counts as bad too: three bytes from 270, or eleven bytes of text
        // from 262, would each reach 272.
        EXPECT_FALSE(parseTableScript(QByteArray::fromStdString(text), error));
        // The count includes the comment line, so 3 is the line's place in the text, not its place
        // among the steps.
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 3: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromStdString(c.message))) << error.toStdString();
    }
}

TEST(TableScriptFile, SampleLoginScriptAcceptsTheLogin)
{
    QString error;
    const std::optional<TableScript> script = loadTableScript(SampleScriptPath(), error);
    ASSERT_TRUE(script) << error.toStdString();
    // The sample ignores keep-alives, expects a login with 1 at byte 14, sends a login answer with
    // 15 at byte 11 and 1 at byte 15, then ends.
    ASSERT_EQ(script->steps.size(), 4u);
    EXPECT_EQ(script->steps[0].kind, StepKind::Ignore);
    EXPECT_EQ(script->steps[0].command, CmdKeepAlive);
    EXPECT_EQ(script->steps[1].kind, StepKind::Expect);
    EXPECT_EQ(ExpectedBytes(script->steps[1]), (Bytes{{3, CmdLogin}, {14, 1}}));
    EXPECT_EQ(script->steps[2].kind, StepKind::Send);
    EXPECT_EQ(NonzeroBytes(script->steps[2].frame), (Bytes{{3, CmdLogin}, {11, 15}, {15, 1}}));
    EXPECT_EQ(script->steps[3].kind, StepKind::End);
}

TEST(TableScriptFile, ErrorsNameTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A name inside a fresh temporary directory does not exist, so the read itself fails, and the
    // message must still begin with the path.
    const QString missing = dir.filePath(QStringLiteral("missing.script"));
    QString error;
    EXPECT_FALSE(loadTableScript(missing, error));
    EXPECT_TRUE(error.startsWith(missing + QStringLiteral(": "))) << error.toStdString();

    const QString bad = dir.filePath(QStringLiteral("bad.script"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ignore 24\nexpect 18 seat 9000\n");
    file.close();
    EXPECT_FALSE(loadTableScript(bad, error));
    EXPECT_TRUE(error.startsWith(bad + QStringLiteral(": line 2: seat must be"))) << error.toStdString();
}

} // namespace
