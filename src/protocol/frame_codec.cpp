/*
 * Turns command records, chat text and login data into wire frames through FrameWriter, and reads
 * a received frame's header through FrameReader; all text passes through the gbk helpers.
 */
#include "protocol/frame_codec.h"

#include "protocol/frame_reader.h"
#include "protocol/frame_writer.h"
#include "protocol/gbk_codec.h"

#include <QByteArray>

namespace {

// One byte per character; false for a character that is not a single byte
// and for text that would run past the frame.
bool WriteSingleByteText(QStringView text, FrameWriter& writer, int offset)
{
    QByteArray bytes;
    for (QChar ch : text) {
        const QByteArray code = gbk::encodeChar(ch);
        // A character GBK lacks comes back as a one-byte '?' and passes; only a double-byte
        // character makes the login frame fail.
        if (code.size() != 1)
            return false;
        bytes += code;
    }
    // Checked before writing so that writer.bytes cannot throw here; at offset 32, up to 240 bytes
    // fit.
    if (bytes.size() > FrameSize - offset)
        return false;
    writer.bytes(offset, bytes);
    return true;
}

} // namespace

std::optional<Frame> BuildCommandFrame(const CommandInfo& record, SessionStampBytes stamp, QString& chatText)
{
    FrameWriter writer;
    writer.command(record.cmd).reserved(record.Reserved).seat(record.Seat).count(record.Count).stamp(stamp);
    for (int i = 0; i < 4; ++i)
        writer.value(i, record.value[i]);
    Frame frame = writer.frame();

    if (record.cmd == CmdChat) {
        // No frame is built, and chatText is left as it was.
        if (chatText.isEmpty())
            return std::nullopt;
        EncodeChatText(chatText, frame);
        // Emptied only after encoding, so building a chat record again without new text gives no
        // frame.
        chatText.clear();
    }
    return frame;
}

void EncodeChatText(QStringView text, Frame& frame)
{
    QByteArray bytes;
    for (QChar ch : text.left(ChatTextMaxChars)) {
        const QByteArray code = gbk::encodeCharForFrame(ch);
        // Stops at the first character that would overflow and drops everything after it: with 199
        // bytes used, a two-byte character is never half written.
        if (bytes.size() + code.size() > ChatTextMaxBytes)
            break;
        bytes += code;
    }
    frame = FrameWriter(frame).bytes(FramePayload, bytes).frame();
}

CommandInfo DecodeHeader(const Frame& frame)
{
    const FrameReader reader(frame);
    CommandInfo info;
    // Only the low command byte is read; byte 2 is ignored.
    info.cmd = reader.byte(FrameCommandLow);
    info.Reserved = reader.byte(FrameReserved);
    // Only the low four bits of the seat byte are kept.
    info.Seat = reader.byte(FrameSeat) & 0x0F;
    info.Count = reader.byte(FrameCount);
    for (int i = 0; i < 4; ++i) {
        const uint16_t word = reader.wordBE(FrameValues + 2 * i);
        // Command 17 keeps the whole signed word, so 0xFF9C reads as -100; any other command keeps
        // only the low byte, so the same word reads as 156.
        if (info.cmd == CmdScoreDetail)
            info.value[i] = static_cast<int16_t>(word);
        else
            info.value[i] = static_cast<int16_t>(word & 0xFF);
    }
    return info;
}

std::optional<Frame> BuildLoginFrame(QStringView loginName, QStringView loginKey)
{
    constexpr int NameOffset = 16;
    constexpr int KeyOffset = 32;
    constexpr int LoginFlagOffset = 14;
    FrameWriter writer;
    writer.command(CmdLogin).byte(LoginFlagOffset, 1);
    if (!WriteSingleByteText(loginName, writer, NameOffset) || !WriteSingleByteText(loginKey, writer, KeyOffset))
        return std::nullopt;
    return writer.frame();
}
