/*
 * Builds the list of what every voice file says: the name of each tile, each claim word and each
 * voice quick phrase. Each is paired with the ending of the file name it goes under.
 */
#include "voice_words.h"

#include "protocol/voice_names.h"

#include <array>

namespace {

// Honours have seven ranks and each of the other three suits has nine, giving 7 + 3 × 9 = 34
// tiles.
constexpr int HonourRanks = 7;
constexpr int SuitRanks = 9;
constexpr std::array<int, 4> SuitBits = {1, 2, 4, 8};

const std::array<const char*, HonourRanks> HonourWords = {"东风", "南风", "西风", "北风", "红中", "发财", "白板"};
const std::array<const char*, SuitRanks> Numerals = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

struct ClaimWord {
    const char* ending;
    const char* text;
};

const std::array<ClaimWord, 8> ClaimWords = {{
    {ChowVoice, "吃"},
    {PungVoice, "碰"},
    {KongVoice, "杠"},
    {RedDragonKongVoice, "红中杠"},
    {WildKongVoice, "赖子杠"},
    {SpecialKongVoice, "皮子杠"},
    {SpecialKongConcealedVoice, "暗杠"},
    {WinVoice, "胡了"},
}};

} // namespace

QList<TileCode> AllTiles()
{
    QList<TileCode> tiles;
    // A tile code is suit × 16 + rank, so suit bit 2, rank 3 gives 35.
    for (int suit : SuitBits) {
        const int ranks = suit == 1 ? HonourRanks : SuitRanks;
        for (int rank = 1; rank <= ranks; ++rank)
            tiles.append(static_cast<TileCode>(suit * 16 + rank));
    }
    return tiles;
}

QString TileWord(TileCode tile)
{
    const int rank = Rank(tile);
    // Suit bit 1 names the honours by rank. Suit bits 2, 4 and 8 take a numeral plus a suit word,
    // so rank 3 of suit bit 2 is "三条". A rank or suit out of range gives an empty word.
    if (SuitBit(tile) == 1)
        return rank >= 1 && rank <= HonourRanks ? QString::fromUtf8(HonourWords[static_cast<size_t>(rank - 1)]) : QString();
    if (rank < 1 || rank > SuitRanks)
        return QString();
    const QString numeral = QString::fromUtf8(Numerals[static_cast<size_t>(rank - 1)]);
    switch (SuitBit(tile)) {
    case 2:
        return numeral + QStringLiteral("条");
    case 4:
        return numeral + QStringLiteral("万");
    case 8:
        return numeral + QStringLiteral("筒");
    default:
        return QString();
    }
}

QList<SpokenEnding> SpokenEndings(const QStringList& voicePhrases)
{
    QList<SpokenEnding> endings;
    for (TileCode tile : AllTiles())
        endings.append({TileVoiceEnding(tile), TileWord(tile)});
    for (const ClaimWord& claim : ClaimWords)
        endings.append({QString::fromLatin1(claim.ending), QString::fromUtf8(claim.text)});
    // Phrase endings count from 1, so the first phrase goes under PhraseVoiceEnding(1).
    for (int i = 0; i < voicePhrases.size(); ++i)
        endings.append({PhraseVoiceEnding(i + 1), voicePhrases[i]});
    return endings;
}
