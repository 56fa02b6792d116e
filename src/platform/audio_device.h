#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// One sound made from a WAV file, ready to play.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual void Play(bool looping) = 0;
    // Stops and rewinds to the start.
    virtual void Stop() = 0;
    // Hundredths of a decibel: 0 full, negative quieter.
    virtual void SetVolume(int32_t hundredthsOfDecibel) = 0;
};

// The sound output. Without a device nothing is ever heard, and that is no
// error.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // False when the machine has no sound output.
    virtual bool Open() = 0;
    // Nothing when the file is missing, unreadable or not a WAV the device
    // can play, or when there is no device.
    virtual std::unique_ptr<SoundBuffer> CreateBufferFromFile(const QString& path) = 0;

    // A device opened late (LateAudioDevice) answers Open with yes at once
    // and calls this when it later finds there is no output after all.
    std::function<void()> onNoOutput;
};

// A machine without sound output.
class NoAudioDevice : public AudioDevice {
public:
    bool Open() override { return false; }
    std::unique_ptr<SoundBuffer> CreateBufferFromFile(const QString&) override { return nullptr; }
};
