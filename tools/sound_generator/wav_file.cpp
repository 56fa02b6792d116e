/*
 * Checks that a buffer holds a 16-bit PCM WAV file and measures it. ReadWav validates the RIFF
 * header and walks the chunks to find fmt and data. It then checks the format fields against one
 * another and reports frames, length, peak and end samples. ReadWavFile reads a whole file and
 * hands it to ReadWav. Every failure returns no value and, when error is given, a reason.
 */
#include "wav_file.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int PcmFormat = 1;
constexpr int SampleBits = 16;
constexpr int SampleBytes = SampleBits / 8;
constexpr qsizetype RiffHeaderSize = 12;
constexpr qsizetype ChunkHeaderSize = 8;
constexpr qsizetype PcmFormatChunkSize = 16;
constexpr int MaxChannels = 8;

// Reads a little-endian value at a byte offset; callers check the offset is in range first.
quint16 word(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 dword(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

std::optional<WavInfo> fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

std::optional<WavInfo> ReadWav(const QByteArray& bytes, QString* error)
{
    if (bytes.size() < RiffHeaderSize || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(error, QStringLiteral("not a RIFF/WAVE file"));
    // The RIFF size counts everything after the file's first 8 bytes, so a 44-byte file must say
    // 36.
    if (dword(bytes, 4) != static_cast<quint32>(bytes.size() - ChunkHeaderSize))
        return fail(error, QStringLiteral("RIFF size %1 for a file of %2 bytes").arg(dword(bytes, 4)).arg(bytes.size()));

    qsizetype formatAt = -1;
    qsizetype dataAt = -1;
    qsizetype dataSize = 0;
    qsizetype at = RiffHeaderSize;
    // The walk ends when fewer than 8 bytes are left. A later chunk with the same id replaces an
    // earlier one.
    while (at + ChunkHeaderSize <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = dword(bytes, at + 4);
        const qsizetype body = at + ChunkHeaderSize;
        // Comparing size with the bytes left, rather than adding to body, keeps a huge size from
        // overflowing.
        if (size > bytes.size() - body)
            return fail(error, QStringLiteral("chunk \"%1\" runs past the end").arg(QString::fromLatin1(id)));
        if (id == "fmt ") {
            // 16 bytes cover every field read below, up to the sample bits at offset 14.
            if (size < PcmFormatChunkSize)
                return fail(error, QStringLiteral("fmt chunk of %1 bytes").arg(size));
            formatAt = body;
        } else if (id == "data") {
            dataAt = body;
            dataSize = size;
        }
        // A chunk of odd size 3 is followed by one pad byte, so the next chunk starts at body + 4.
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    if (formatAt < 0 || dataAt < 0)
        return fail(error, QStringLiteral("no fmt or no data chunk"));

    const int format = word(bytes, formatAt);
    const int channels = word(bytes, formatAt + 2);
    const quint32 rate = dword(bytes, formatAt + 4);
    const quint32 byteRate = dword(bytes, formatAt + 8);
    const int blockAlign = word(bytes, formatAt + 12);
    const int bits = word(bytes, formatAt + 14);
    if (format != PcmFormat || bits != SampleBits)
        return fail(error, QStringLiteral("format %1 with %2-bit samples, not 16-bit PCM").arg(format).arg(bits));
    if (channels < 1 || channels > MaxChannels || rate == 0)
        return fail(error, QStringLiteral("%1 channels at %2 Hz").arg(channels).arg(rate));
    // For example, two channels need a block align of 4 and, at 22050 Hz, a byte rate of 88200.
    if (blockAlign != channels * SampleBytes || byteRate != rate * static_cast<quint32>(blockAlign))
        return fail(error, QStringLiteral("block align %1 and byte rate %2 disagree with %3 channels at %4 Hz")
                               .arg(blockAlign).arg(byteRate).arg(channels).arg(rate));
    if (dataSize % blockAlign != 0)
        return fail(error, QStringLiteral("data size %1 is not whole frames").arg(dataSize));

    WavInfo info;
    info.channels = channels;
    info.sampleRate = static_cast<int>(rate);
    info.frames = dataSize / blockAlign;
    // For example, 32000 frames at 16000 Hz give 2.0 seconds.
    info.seconds = static_cast<double>(info.frames) / rate;
    // The peak covers every sample of every channel. Widening to int before abs lets -32768 give
    // 32768.
    for (qsizetype i = 0; i < dataSize; i += SampleBytes)
        info.peak = std::max(info.peak, std::abs(static_cast<int>(qFromLittleEndian<qint16>(bytes.constData() + dataAt + i))));
    if (info.frames > 0) {
        // With several channels, these are the first channel's samples from the first and last
        // frames.
        info.firstSample = qFromLittleEndian<qint16>(bytes.constData() + dataAt);
        info.lastSample = qFromLittleEndian<qint16>(bytes.constData() + dataAt + dataSize - blockAlign);
    }
    return info;
}

std::optional<WavInfo> ReadWavFile(const QString& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot open: %1").arg(file.errorString()));
    return ReadWav(file.readAll(), error);
}
