#pragma once

#include <QString>

#include <cstdint>

// What the table's displays call to be heard: one main buffer that music,
// prompts and voices share and cut each other off on, and four effect
// channels of their own.
class SoundPlayer {
public:
    static constexpr int16_t FullVolume = 3000;

    virtual ~SoundPlayer() = default;
    // Ends whatever the main buffer played and plays the file there; nothing
    // when the file cannot be played.
    virtual void PlaySoundFile(const QString& file, bool looping) = 0;
    // Stops the main buffer and rewinds it.
    virtual void StopSound() = 0;
    // 0..3000 maps to -30..0 dB on the main buffer; other values do nothing.
    virtual void SetSoundVolume(int volume) = 0;
    // Plays the file once on effect channel 0..3 at -8 dB.
    virtual void PlayEffectOnChannel(const QString& file, int channel) = 0;
};
