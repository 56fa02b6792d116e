/*
 * Builds sound file names: fixed names for the used effect slots, and voice names that join a
 * seat's fields with an ending for a tile or a phrase.
 */
#include "protocol/voice_names.h"

#include <array>

namespace {

// The suit bit with characters and dots exchanged.
constexpr std::array<int, 4> SuitDigits = {1, 2, 8, 4};

} // namespace

QString SoundSlotFile(int slot)
{
    switch (slot) {
    case MusicSlot:
        return QStringLiteral("majiang.wav");
    case DiscardSlot:
        return QStringLiteral("dapai.wav");
    case DrawSlot:
        return QStringLiteral("qupai.wav");
    case ShuffleSlot:
        return QStringLiteral("xipai.wav");
    case DiceSlot:
        return QStringLiteral("zhise.wav");
    case PromptSlot:
        return QStringLiteral("tishi.wav");
    case ConsecutiveSlot:
        return QStringLiteral("lianlai.wav");
    default:
        return QString();
    }
}

QString VoiceFileName(const QString& voicePath, const VoiceFields& voice, const QString& ending)
{
    return voicePath + QLatin1Char('v') + voice.Dialect + voice.VoiceCode + QString::number(voice.Sex)
        + QString::number(voice.VoiceSet) + ending + QStringLiteral(".wav");
}

QString TileVoiceEnding(TileCode tile)
{
    // Red dragon 0x15: suit bit 1 is index 0, which gives digit 1, then rank 5, so "15"; the & 3
    // keeps the index inside the four-entry table.
    return QString::number(SuitDigits[SuitIndex(tile) & 3]) + QString::number(Rank(tile));
}

QString PhraseVoiceEnding(int phrase)
{
    // The number is padded to two digits after "02": phrase 3 gives "0203" and phrase 12 gives
    // "0212".
    return (phrase < 10 ? QStringLiteral("020") : QStringLiteral("02")) + QString::number(phrase);
}
