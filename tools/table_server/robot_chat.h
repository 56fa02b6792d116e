#pragma once

#include "protocol/frame.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// The quick phrases the opponents say now and then: a voice phrase of the
// players' own phrase file, sent as a player's client sends one, so that the
// client under test shows its bubbles and plays its voices.
namespace robot_chat {

// A client cuts a chat line to this many characters, its name and "说道: " included.
inline constexpr int MaxLineChars = 100;

// The voice phrases of a phrase file ("chat.ini", GBK): keys 1..num of
// [Phrase1], a missing key empty, as the client lists them. A missing file
// or a count that is not a number gives none; a count above MaxPhrases
// lists the first MaxPhrases.
inline constexpr int MaxPhrases = 99;
QStringList ReadVoicePhrases(const QString& phraseFile);

// A voice phrase said to the whole table, as a client sends it: kind 1 in
// value(0), the phrase number in value(3), the name, "说道: " and the phrase
// in GBK from byte 16, cut to MaxLineChars characters.
Frame PhraseFrame(uint8_t seatBit, const QString& name, int number, const QString& phrase);

// Picks who speaks, when and what, from the game's seed alone, without
// touching the shuffle: one opponent's discard in every 10 to 15 speaks a
// non-empty phrase. Says nothing when no phrase is given.
class Speaker {
public:
    static constexpr int FewestDiscardsBetween = 10;
    static constexpr int MostDiscardsBetween = 15;

    Speaker(uint32_t seed, QStringList phrases);

    // Called after each opponent's discard: the number of the phrase it says now, if any.
    std::optional<int> afterOpponentDiscard();
    const QStringList& phrases() const { return m_phrases; }

private:
    int nextGap();

    QStringList m_phrases;
    std::vector<int> m_spoken; // numbers of the non-empty phrases
    std::mt19937 m_rng;
    int m_untilNext = 0;
};

} // namespace robot_chat
