/*
 * Plays the own player's voice for an action while sound is on, naming the file from the voice
 * folder, the hand's voice and the ending, then sets full volume. With sound off nothing happens.
 */
#include "play/own_voice.h"

#include "core/sound_player.h"
#include "core/sound_state.h"
#include "protocol/voice_names.h"
#include "table/seams/own_hand.h"

OwnVoice::OwnVoice(SoundPlayer& player, const SoundState& sound, const OwnHand& hand)
    : m_player(player)
    , m_sound(sound)
    , m_hand(hand)
{
}

void OwnVoice::Say(const char* ending)
{
    if (!m_sound.SoundOn)
        return;
    m_player.PlaySoundFile(VoiceFileName(m_sound.VoicePath, m_hand.OwnVoice(), QString::fromLatin1(ending)), false);
    m_player.SetSoundVolume(SoundPlayer::FullVolume);
}
