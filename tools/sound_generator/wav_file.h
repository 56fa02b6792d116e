#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a 16-bit PCM WAV file holds, read from its RIFF chunks.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    qint64 frames = 0;
    double seconds = 0;
    int peak = 0;        // largest sample magnitude, 0..32768
    int firstSample = 0; // of the first channel, for a seamless loop's joint
    int lastSample = 0;
};

// The file's facts, or nullopt with the reason in *error: a file that is not
// RIFF/WAVE, has no fmt or data chunk, is not 16-bit PCM, or whose header
// fields and data size disagree.
std::optional<WavInfo> ReadWav(const QByteArray& bytes, QString* error = nullptr);
std::optional<WavInfo> ReadWavFile(const QString& fileName, QString* error = nullptr);
