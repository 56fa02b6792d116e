#pragma once

// A table script: what the scripted table server sends and what it expects
// the client to send, one directive per line of UTF-8 text. '#' starts a
// comment (outside quotes); blank lines are ignored.
//
//   send CMD [seat N] [count N] [reserved N] [v0 N] [v1 N] [v2 N] [v3 N]
//            [stamp HI LO] [bytes OFFSET HEX...] [text OFFSET "GBK text"]
//            [cut N]
//       Sends one frame. CMD and the value words are 16-bit, high byte first
//       (-32768..65535); seat, count, reserved and the stamp bytes are single
//       bytes. bytes and text may repeat and are written in order. cut sends
//       only the frame's first N bytes (1..271), as a line that drops in the
//       middle of a frame would.
//   expect CMD [seat N] [count N] [reserved N] [v0..v3 N] [stamp HI LO]
//              [bytes OFFSET HEX...] [text OFFSET "GBK text"] [timeout MS]
//       Waits for the next client frame whose command is not ignored. Its
//       byte 3 must be CMD (0..255) and every byte named must match; a value
//       word is matched as all 16 bits. A mismatch or time-out fails the script.
//   ignore CMD      From here on, client frames with this command are only
//                   recorded, never matched (keep-alives).
//   timeout MS      Time-out of the expect and accept lines that follow and
//                   give none (10000 until set; 0 waits for ever).
//   sleep MS        Pauses the script.
//   close           Closes the client's connection.
//   accept [timeout MS]
//                   Takes the oldest open connection the script has not
//                   played on, waiting for one if need be (a reconnect),
//                   and plays the rest of the script on it.
//   end             Stops the script; the connection stays open and its
//                   frames are still recorded. Running off the last line is
//                   the same.
//
// Numbers are decimal, or hexadecimal with 0x. HEX is pairs of hexadecimal
// digits, spaced or not ("01 02" or "0102"). Text is written in GBK without a
// terminating zero; inside the quotes \" and \\ stand for " and \.

#include "protocol/frame.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

constexpr int DefaultExpectTimeoutMs = 10000;
// Longest sleep or time-out a script may ask for: one hour.
constexpr int MaxScriptDelayMs = 3600 * 1000;
// A script is a hand-written text; anything bigger is not one.
constexpr qint64 MaxScriptBytes = 4 * 1024 * 1024;

enum class StepKind { Send, Expect, Ignore, Sleep, Close, Accept, End };

struct ExpectedByte {
    int offset = 0;
    uint8_t value = 0;

    friend bool operator==(const ExpectedByte&, const ExpectedByte&) = default;
};

struct ScriptStep {
    StepKind kind = StepKind::End;
    int line = 0;
    Frame frame{}; // send
    int sendBytes = FrameSize; // send: fewer for a frame cut short
    int command = 0; // expect, ignore
    std::vector<ExpectedByte> expected; // expect: in offset order, byte 3 among them
    int ms = 0; // sleep; time-out of expect and accept (0: none)
};

struct TableScript {
    std::vector<ScriptStep> steps;
};

// The script, or nothing with error set to the first bad line's message
// ("line N: ...").
std::optional<TableScript> parseTableScript(QByteArrayView utf8, QString& error);

// Reads and parses a script file; the error names the file.
std::optional<TableScript> loadTableScript(const QString& path, QString& error);
