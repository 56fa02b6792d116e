#pragma once

#include "platform/audio_device.h"

#include <QAudioDevice>

#include <memory>

class QSoundEffect;

// A sound made from a WAV file and played by Qt Multimedia, loaded whole
// before it is handed out.
class QtSoundBuffer : public SoundBuffer {
public:
    explicit QtSoundBuffer(std::unique_ptr<QSoundEffect> effect);
    ~QtSoundBuffer() override;

    void Play(bool looping) override;
    void Stop() override;
    void SetVolume(int32_t hundredthsOfDecibel) override;

    // What the output does with it, for whoever checks the sound is heard.
    const QSoundEffect& effect() const { return *m_effect; }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

// The machine's default sound output through Qt Multimedia.
class QtAudioDevice : public AudioDevice {
public:
    bool Open() override;
    std::unique_ptr<SoundBuffer> CreateBufferFromFile(const QString& path) override;

private:
    // Null until Open found an output.
    QAudioDevice m_output;
};
