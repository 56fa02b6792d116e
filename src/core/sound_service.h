#pragma once

#include "core/core_services.h"
#include "core/sound_player.h"

#include <QString>

#include <array>
#include <memory>

class AudioDevice;
class SoundBuffer;
struct SoundState;

// The client's sound: the file table, the device, the main buffer and the
// effect channels. Without a device every call is silent.
class SoundService : public SoundControl, public SoundPlayer {
public:
    static constexpr int EffectChannels = 4;
    static constexpr int32_t EffectVolume = -800;

    SoundService(SoundState& state, AudioDevice& audio, QString programFolder);
    ~SoundService() override;

    void InitSoundFileTable();
    void InitDirectSound();

    // Start-up: the file table, then, with sound on, the device and the
    // background music.
    void StartSound() override;

    void PlaySoundFile(const QString& file, bool looping) override;
    void StopSound() override;
    void SetSoundVolume(int volume) override;
    void PlayEffectOnChannel(const QString& file, int channel) override;

    // Where the voices of each language lie.
    QString DialectVoicePath() const;
    QString MandarinVoicePath() const;

private:
    QString SharedFolder(const char* folder) const;
    // A device opened late found no output: as if Open had said so.
    void NoOutputFound();

    SoundState& m_state;
    AudioDevice& m_audio;
    QString m_programFolder;
    bool m_deviceOpen = false;
    std::unique_ptr<SoundBuffer> m_mainBuffer;
    std::array<std::unique_ptr<SoundBuffer>, EffectChannels> m_effectBuffers;
};
