#pragma once

#include "protocol/frame.h"

#include <QString>
#include <QStringView>

#include <optional>

// Builds the frame of a command record with the given session stamp. A chat
// command (19) carries chatText, which is emptied once encoded; with no text
// there is no frame.
std::optional<Frame> BuildCommandFrame(const CommandInfo& record, SessionStampBytes stamp, QString& chatText);

// Writes at most ChatTextMaxChars characters of text from FramePayload on:
// one byte per single-byte character, two (lead byte first) per double-byte one;
// '?' for a character GBK lacks or writes as a lone byte from 0x80 up.
void EncodeChatText(QStringView text, Frame& frame);

// The header of a received frame. Only the low byte of each value word counts,
// except in command 17, whose words are signed 16-bit numbers.
CommandInfo DecodeHeader(const Frame& frame);

// The opening frame of a session: name from byte 16, credential from byte 32
// (overwriting a long name), one byte per character. A character that is not a
// single byte, or text that would run past the frame, gives no frame.
std::optional<Frame> BuildLoginFrame(QStringView loginName, QStringView loginKey);

