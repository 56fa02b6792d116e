/*
 * Vets a WAV file's header before any decoder sees it. ReadWavFormat checks the 12-byte RIFF/WAVE
 * header, then walks the chunk headers by seeking. It parses exactly one "fmt " chunk through
 * ParseFmt and returns at the first "data" chunk, with that chunk's byte count filled in. Each
 * chunk's size is checked against the file's length, and any failure gives nothing.
 */
#include "platform/wav_header.h"

#include <QIODevice>
#include <QtEndian>

#include <array>

namespace {

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr qint64 RiffHeaderSize = 12;
constexpr qint64 ChunkHeaderSize = 8;
constexpr quint32 MinFmtSize = 16;
constexpr quint16 MaxChannels = 8;
constexpr quint32 MinSampleRate = 1000;
constexpr quint32 MaxSampleRate = 384000;

struct ChunkHeader {
    QByteArray id;
    quint32 size = 0;
};

std::optional<ChunkHeader> ReadChunkHeader(QIODevice& file)
{
    // A four-character id, then the body's length as a little-endian 32-bit number.
    std::array<char, ChunkHeaderSize> bytes{};
    if (file.read(bytes.data(), ChunkHeaderSize) != ChunkHeaderSize)
        return std::nullopt;
    return ChunkHeader{QByteArray(bytes.data(), 4), qFromLittleEndian<quint32>(bytes.data() + 4)};
}

bool IsSupportedSampleType(quint16 tag, quint16 bits)
{
    // Only these pass, so bitsPerSample / 8 is whole in every later frame-size sum.
    if (tag == FormatPcm)
        return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    return tag == FormatFloat && bits == 32;
}

std::optional<WavFormat> ParseFmt(const QByteArray& body)
{
    // Reads the 16 fixed bytes at their standard offsets; any extension bytes after them are
    // ignored.
    const char* p = body.constData();
    WavFormat format;
    format.formatTag = qFromLittleEndian<quint16>(p);
    format.channels = qFromLittleEndian<quint16>(p + 2);
    format.sampleRate = qFromLittleEndian<quint32>(p + 4);
    const quint32 byteRate = qFromLittleEndian<quint32>(p + 8);
    const quint16 blockAlign = qFromLittleEndian<quint16>(p + 12);
    format.bitsPerSample = qFromLittleEndian<quint16>(p + 14);

    if (!IsSupportedSampleType(format.formatTag, format.bitsPerSample))
        return std::nullopt;
    if (format.channels == 0 || format.channels > MaxChannels)
        return std::nullopt;
    if (format.sampleRate < MinSampleRate || format.sampleRate > MaxSampleRate)
        return std::nullopt;
    // A decoder sizes its frames from these; they must agree with the rest.
    const quint32 frameBytes = format.channels * (format.bitsPerSample / 8u);
    // Example: 2 channels of 16 bits give frameBytes 4, so at 44100 Hz byteRate must be 176400 and
    // blockAlign 4.
    if (blockAlign != frameBytes || byteRate != format.sampleRate * frameBytes)
        return std::nullopt;
    return format;
}

} // namespace

std::optional<WavFormat> ReadWavFormat(QIODevice& file)
{
    // The chunk walk seeks, so a sequential device is refused.
    if (!file.isReadable() || file.isSequential() || !file.seek(0))
        return std::nullopt;
    const QByteArray riff = file.read(RiffHeaderSize);
    if (riff.size() != RiffHeaderSize || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<WavFormat> format;
    qint64 position = RiffHeaderSize;
    const qint64 fileSize = file.size();
    while (position + ChunkHeaderSize <= fileSize) {
        const std::optional<ChunkHeader> chunk = ReadChunkHeader(file);
        if (!chunk)
            return std::nullopt;
        const qint64 bodyStart = position + ChunkHeaderSize;
        // Written as a subtraction so a huge 32-bit size cannot overflow; the body must end inside
        // the file.
        if (chunk->size > fileSize - bodyStart)
            return std::nullopt;
        if (chunk->id == "fmt ") {
            if (format || chunk->size < MinFmtSize)
                return std::nullopt;
            format = ParseFmt(file.read(MinFmtSize));
            if (!format)
                return std::nullopt;
        } else if (chunk->id == "data") {
            // The sound must come after its description and hold whole frames.
            if (!format || chunk->size == 0)
                return std::nullopt;
            const quint32 frameBytes = format->channels * (format->bitsPerSample / 8u);
            // frameBytes is not zero here; example: 6 data bytes with 4-byte frames are refused.
            if (chunk->size % frameBytes != 0)
                return std::nullopt;
            format->dataBytes = chunk->size;
            return format;
        }
        // Chunks start on even offsets: an odd-sized body has a pad byte.
        position = bodyStart + chunk->size + (chunk->size & 1u);
        if (!file.seek(position))
            return std::nullopt;
    }
    return std::nullopt;
}
