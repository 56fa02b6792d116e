#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <vector>

// The LZW decoder as it was before it copied strings from its own output:
// one pixel at a time along each code's prefix chain. Kept unchanged as the
// reference the current decoder must match pixel for pixel and result for
// result.
class ReferenceLzwDecoder {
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

    // Where the next decoded pixel goes.
    struct RowCursor {
        quint8* out = nullptr;
        qsizetype stride = 0;
        int width = 0;
        int height = 0;
        bool interlaced = false;
        int pass = 0;
        int y = 0;
        int x = 0;
        quint8* row = nullptr; // null once every row is full

        void start();
        void nextRow();
        void put(const quint8* pixels, int count);
    };

    void gatherSubBlocks(QByteArrayView chain);
    Result run(int minCodeSize, RowCursor& cursor);

    std::vector<quint8> m_data;
    std::array<quint16, MaxCodes> m_prefix{};
    std::array<quint16, MaxCodes> m_length{};
    std::array<quint8, MaxCodes> m_suffix{};
    std::array<quint8, MaxCodes> m_first{};
    std::array<quint8, MaxCodes> m_string{};
};
