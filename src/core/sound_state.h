#pragma once

#include "protocol/voice_names.h"

#include <QString>

#include <array>

// The sound switches, the sound file table and the voice folder.
struct SoundState {
    std::array<QString, SoundSlotCount> SoundFile;
    QString VoicePath;        // the voice folder, ending in "/"
    bool MusicOn = true;      // background music
    bool EffectsOn = true;    // effects; nothing reads it but the dialog
    bool SoundOn = true;      // prompt sounds and voices; off without a device
};
