#pragma once

#include "protocol/tiles.h"

#include <QString>

#include <cstdint>

// Names of the sound files in the shared folder beside the program: the
// effects and music under music/, voices under langkmj/ (dialect) or mj/
// (Mandarin). The client fixes only folders and names; the files are ours.

// Slots of the sound file table that are used, and their files.
constexpr int SoundSlotCount = 101;
constexpr int MusicSlot = 1;         // majiang.wav, the background music
constexpr int DiscardSlot = 2;       // dapai.wav
constexpr int DrawSlot = 3;          // qupai.wav
constexpr int ShuffleSlot = 4;       // xipai.wav
constexpr int DiceSlot = 5;          // zhise.wav
constexpr int PromptSlot = 6;        // tishi.wav, the turn countdown's prompt
constexpr int ConsecutiveSlot = 8;   // lianlai.wav

// The file name of a used slot ("majiang.wav"), empty for the others.
QString SoundSlotFile(int slot);

// Folders under the program's shared folder ("../common/" beside the program).
inline const char* const MusicFolder = "music";
inline const char* const DialectVoiceFolder = "langkmj";
inline const char* const MandarinVoiceFolder = "mj";

// Voice endings of the claims and kongs.
inline const char* const ChowVoice = "01";
inline const char* const PungVoice = "02";
inline const char* const KongVoice = "03";
inline const char* const RedDragonKongVoice = "04";
inline const char* const WildKongVoice = "05";
inline const char* const SpecialKongVoice = "06";
inline const char* const SpecialKongConcealedVoice = "07";
inline const char* const WinVoice = "09";

// A seat's voice: the fields of its player details that pick the files.
struct VoiceFields {
    QString Dialect;
    QString VoiceCode;
    uint8_t Sex = 0;
    uint8_t VoiceSet = 0;
};

// voicePath & "v" & dialect & voice code & sex & voice set & ending & ".wav".
QString VoiceFileName(const QString& voicePath, const VoiceFields& voice, const QString& ending);

// The ending of a tile's voice: suit digit (honours 1, bamboo 2, characters
// 8, dots 4) and rank ("15" for the red dragon).
QString TileVoiceEnding(TileCode tile);

// The ending of quick phrase n (1-based): "0201" .. "0209", "0210" ..
QString PhraseVoiceEnding(int phrase);
