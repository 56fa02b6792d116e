#pragma once

#include <QtGlobal>

#include <optional>

class QIODevice;

// What a WAV file's header says about its sound.
struct WavFormat {
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    quint32 dataBytes = 0;

    bool operator==(const WavFormat&) const = default;
};

// Walks the RIFF chunks of a WAV file from the device's start and returns
// its format when it is uncompressed sound that a decoder can play whole:
// a sane "fmt " chunk before a non-empty "data" chunk that the file holds
// entirely. Anything else (short, damaged or another kind of file) gives
// nothing, so that only such files ever reach a decoder.
std::optional<WavFormat> ReadWavFormat(QIODevice& file);
