#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <cmath>
#include <numbers>

// WAV files built byte by byte, whole or with a chosen fault.
struct WavFields {
    quint16 formatTag = 1;
    quint16 channels = 1;
    quint32 sampleRate = 22050;
    quint32 byteRate = 44100;
    quint16 blockAlign = 2;
    quint16 bitsPerSample = 16;
};

inline QByteArray LittleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray LittleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// One chunk; its size field says declaredSize when given, and an odd body
// gets its pad byte.
inline QByteArray WavChunk(const QByteArray& id, const QByteArray& body, qint64 declaredSize = -1)
{
    const quint32 size = declaredSize < 0 ? quint32(body.size()) : quint32(declaredSize);
    return id + LittleEndian32(size) + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

inline QByteArray FmtBody(const WavFields& f)
{
    return LittleEndian16(f.formatTag) + LittleEndian16(f.channels) + LittleEndian32(f.sampleRate) +
           LittleEndian32(f.byteRate) + LittleEndian16(f.blockAlign) + LittleEndian16(f.bitsPerSample);
}

inline QByteArray RiffWave(const QList<QByteArray>& chunks)
{
    QByteArray body = "WAVE";
    for (const QByteArray& chunk : chunks)
        body += chunk;
    return "RIFF" + LittleEndian32(quint32(body.size())) + body;
}

// A 440 Hz tone, 16-bit mono at 22050 Hz, ms long.
inline QByteArray ToneSamples(int ms)
{
    constexpr int rate = 22050;
    constexpr double pitch = 440.0;
    const int frames = rate * ms / 1000;
    QByteArray samples(frames * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        const auto value = qint16(std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * pitch * i / rate)));
        qToLittleEndian(value, samples.data() + 2 * i);
    }
    return samples;
}

// A playable 16-bit mono tone.
inline QByteArray ToneWav(int ms)
{
    return RiffWave({WavChunk("fmt ", FmtBody(WavFields{})), WavChunk("data", ToneSamples(ms))});
}
