#include "protocol/frame_codec.h"

#include "protocol/gbk_codec.h"

namespace {

void WriteValueWord(Frame& frame, int index, int16_t value)
{
    const auto word = static_cast<uint16_t>(value);
    frame[FrameValues + 2 * index] = static_cast<uint8_t>(word >> 8);
    frame[FrameValues + 2 * index + 1] = static_cast<uint8_t>(word & 0xFF);
}

bool WriteSingleByteText(QStringView text, Frame& frame, int offset)
{
    for (QChar ch : text) {
        const QByteArray code = gbk::encodeChar(ch);
        if (code.size() != 1 || offset >= FrameSize)
            return false;
        frame[offset++] = static_cast<uint8_t>(code[0]);
    }
    return true;
}

} // namespace

std::optional<Frame> BuildCommandFrame(const CommandInfo& record, SessionStampBytes stamp, QString& chatText)
{
    Frame frame{};
    const auto command = static_cast<uint16_t>(record.cmd);
    frame[FrameCommandHigh] = static_cast<uint8_t>(command >> 8);
    frame[FrameCommandLow] = static_cast<uint8_t>(command & 0xFF);
    frame[FrameReserved] = record.Reserved;
    frame[FrameSeat] = record.Seat;
    frame[FrameCount] = record.Count;
    for (int i = 0; i < 4; ++i)
        WriteValueWord(frame, i, record.value[i]);

    if (record.cmd == CmdChat) {
        if (chatText.isEmpty())
            return std::nullopt;
        EncodeChatText(chatText, frame);
        chatText.clear();
    }

    frame[FrameStamp] = stamp[0];
    frame[FrameStamp + 1] = stamp[1];
    return frame;
}

void EncodeChatText(QStringView text, Frame& frame)
{
    int offset = FramePayload;
    for (QChar ch : text.left(ChatTextMaxChars)) {
        const QByteArray code = gbk::encodeChar(ch);
        if (offset + code.size() > FramePayload + ChatTextMaxBytes)
            break;
        for (char byte : code)
            frame[offset++] = static_cast<uint8_t>(byte);
    }
}

CommandInfo DecodeHeader(const Frame& frame)
{
    CommandInfo info;
    info.cmd = frame[FrameCommandLow];
    info.Reserved = frame[FrameReserved];
    info.Seat = frame[FrameSeat] & 0x0F;
    info.Count = frame[FrameCount];
    for (int i = 0; i < 4; ++i) {
        const uint8_t high = frame[FrameValues + 2 * i];
        const uint8_t low = frame[FrameValues + 2 * i + 1];
        if (info.cmd == CmdScoreDetail)
            info.value[i] = static_cast<int16_t>(static_cast<uint16_t>((high << 8) | low));
        else
            info.value[i] = low;
    }
    return info;
}

std::optional<Frame> BuildLoginFrame(QStringView loginName, QStringView loginKey)
{
    constexpr int NameOffset = 16;
    constexpr int KeyOffset = 32;
    Frame frame{};
    frame[FrameCommandLow] = static_cast<uint8_t>(CmdLogin);
    frame[14] = 1;
    if (!WriteSingleByteText(loginName, frame, NameOffset) || !WriteSingleByteText(loginKey, frame, KeyOffset))
        return std::nullopt;
    return frame;
}

uint32_t ReadBigEndian32(const Frame& frame, int offset)
{
    if (offset < 0 || offset + 4 > FrameSize)
        return 0;
    return (uint32_t{frame[offset]} << 24) | (uint32_t{frame[offset + 1]} << 16) | (uint32_t{frame[offset + 2]} << 8)
        | uint32_t{frame[offset + 3]};
}
