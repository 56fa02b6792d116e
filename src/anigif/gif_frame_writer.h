#pragma once

#include "anigif/gif_frame_record.h"

#include <QByteArray>

#include <array>
#include <vector>

struct FrameView;

// Writes one frame's indices as a complete one-frame GIF89a file: the
// frame alone at 0,0, its colour table as a 256-entry global table, its
// transparent colour, and its indices compressed with our own LZW encoder.
class GifFrameWriter {
public:
    // Empty when the frame covers no pixel or `pixels` are not of its size.
    static QByteArray GetFramePicture(const FrameView& pixels, const GifFrameRecord& frame,
                                      const GifPalette& palette);

private:
    static constexpr int HashSize = 5003;
    static constexpr int MaxCodes = 4096;
    static constexpr int ClearCode = 256;
    static constexpr int EndCode = 257;
    static constexpr int FirstFreeCode = 258;
    static constexpr int StartCodeSize = 9;
    static constexpr int PacketDataBytes = 254;

    void compress(const FrameView& pixels);
    void resetTable();
    // The bit packer: codes least significant bit first, gathered into
    // sub-blocks of 254 bytes; a code of -1 writes out what is left.
    void CopyFrameBits(int code);

    QByteArray m_out;
    std::vector<qint32> m_hash;
    std::vector<qint32> m_codes;
    std::array<quint8, PacketDataBytes + 1> m_packet{};
    int m_packetCount = 1;
    quint32 m_accumulator = 0;
    int m_bitCount = 0;
    int m_codeSize = StartCodeSize;
    int m_maxCode = (1 << StartCodeSize) - 1;
    int m_nextCode = FirstFreeCode;
};
