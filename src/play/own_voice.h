#pragma once

class OwnHand;
class SoundPlayer;
struct SoundState;

// The own player's action voices: "v" & dialect & voice code & sex & voice
// set & ending & ".wav" in the voice folder, at full volume.
class OwnVoice {
public:
    OwnVoice(SoundPlayer& player, const SoundState& sound, const OwnHand& hand);

    // ending: the two digits of the action, as voice_names.h names them.
    void Say(const char* ending);

private:
    SoundPlayer& m_player;
    const SoundState& m_sound;
    const OwnHand& m_hand;
};
