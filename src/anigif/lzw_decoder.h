#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <vector>

// Decodes the LZW image data of one GIF frame into colour indices.
//
// Every code is checked before it is used, output stops at width * height
// pixels whatever the data says, and the sub-block chain is read only inside
// the bytes given. One decoder can serve many frames; its tables are reused.
//
// A code's string is always a run of pixels already written (a new entry is
// the previous code's output plus the pixel after it), so the table holds
// where each string starts in the output and how long it is, and a code is
// emitted by copying that run.
class LzwDecoder {
public:
    enum class Result {
        Complete, // every pixel was decoded
        Short,    // the data ended early; the pixels not reached are index 0
        Invalid,  // an impossible code or code size; the frame is left all 0
    };

    // `imageData` starts at the minimum code size byte and holds the data
    // sub-blocks (a missing terminator counts as the end of the data).
    // Row r of the picture goes to out + r * outStride; interlaced rows are
    // put back in picture order. The caller hands in rows of zeros.
    Result decode(QByteArrayView imageData, int width, int height, bool interlaced, quint8* out,
                  qsizetype outStride);

private:
    static constexpr int MaxCodes = 4096;
    static constexpr int MaxCodeBits = 12;

    void gatherSubBlocks(QByteArrayView chain);
    // Decodes into `pixels` in stream order; `decoded` is how many were
    // written. A few bytes after them may hold leftovers of block copies.
    Result run(int minCodeSize, quint8* pixels, size_t count, size_t& decoded);
    // Puts rows decoded in stream order into picture order.
    static void placeRows(const quint8* pixels, size_t decoded, int width, int height, bool interlaced,
                          quint8* out, qsizetype outStride);

    std::vector<quint8> m_data;
    // Frames whose rows are not one block in stream order decode here first.
    std::vector<quint8> m_scratch;
    std::array<const quint8*, MaxCodes> m_start{};
    std::array<quint16, MaxCodes> m_length{};
};
