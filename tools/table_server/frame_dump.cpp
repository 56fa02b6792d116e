/*
 * Renders a fixed-size frame as one log line: named header fields first, then every other nonzero
 * byte grouped into runs tagged with their starting offset. The header part and the run scan both
 * rely on isHeaderField, so no byte is printed twice.
 */
#include "table_server/frame_dump.h"

#include <QStringList>

namespace {

int16_t word(const Frame& frame, int offset)
{
    // Reads a big-endian 16-bit word and reinterprets it as signed, so bytes FF F1 give -15.
    return static_cast<int16_t>(static_cast<uint16_t>((frame[offset] << 8) | frame[offset + 1]));
}

// Bytes the header fields already tell.
bool isHeaderField(int offset)
{
    // Covers both command bytes, reserved, seat, count, every byte from FrameValues up to
    // FramePayload, and both stamp bytes.
    return offset == FrameCommandHigh || offset == FrameCommandLow || offset == FrameReserved || offset == FrameSeat
        || offset == FrameCount || (offset >= FrameValues && offset < FramePayload) || offset == FrameStamp
        || offset == FrameStamp + 1;
}

} // namespace

QString hexByte(uint8_t byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
}

QString describeFrame(const Frame& frame)
{
    QStringList parts;
    parts << QStringLiteral("cmd %1").arg(static_cast<uint16_t>(word(frame, FrameCommandHigh)));
    // Reserved is printed only when nonzero, which keeps the usual line short.
    if (frame[FrameReserved] != 0)
        parts << QStringLiteral("reserved %1").arg(frame[FrameReserved]);
    parts << QStringLiteral("seat %1 count %2").arg(frame[FrameSeat]).arg(frame[FrameCount]);
    parts << QStringLiteral("v %1 %2 %3 %4")
                 .arg(word(frame, FrameValues))
                 .arg(word(frame, FrameValues + 2))
                 .arg(word(frame, FrameValues + 4))
                 .arg(word(frame, FrameValues + 6));
    parts << QStringLiteral("stamp %1 %2").arg(hexByte(frame[FrameStamp]), hexByte(frame[FrameStamp + 1]));

    // A run ends at a zero byte or a header field: bytes 61 62 at offsets 16 and 17, followed by a
    // zero, print as "@16 61 62".
    int offset = 0;
    while (offset < FrameSize) {
        if (frame[offset] == 0 || isHeaderField(offset)) {
            ++offset;
            continue;
        }
        QString run = QStringLiteral("@%1").arg(offset);
        while (offset < FrameSize && frame[offset] != 0 && !isHeaderField(offset))
            run += QLatin1Char(' ') + hexByte(frame[offset++]);
        parts << run;
    }
    return parts.join(QLatin1Char(' '));
}
