/*
 * ReadVoicePhrases lists a phrase file's voice phrases, PhraseFrame wraps one of them in a chat
 * frame for a seat, and Speaker decides after each opponent discard whether a phrase is said and
 * which one. Speaker's generator is seeded from the game seed mixed with a fixed salt, so the same
 * seed always gives the same chatter. The phrase numbers it returns are 1-based indexes into the
 * list it was given, ready for PhraseFrame.
 */
#include "table_server/robot_chat.h"

#include "table_server/game_rules.h"

#include "protocol/frame_writer.h"
#include "protocol/ini_file.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace robot_chat {

namespace {

constexpr int16_t VoicePhraseKind = 1;
// Keeps the speaker's draws apart from the shuffle's for the same seed.
constexpr uint32_t SpeakerSalt = 19;

} // namespace

QStringList ReadVoicePhrases(const QString& phraseFile)
{
    if (!QFileInfo(phraseFile).isFile())
        return {};
    classIniFile ini;
    ini.setINIFileName(phraseFile);
    bool isNumber = false;
    const double count = ini.GetIniKey(QStringLiteral("Phrase1"), QStringLiteral("num")).toDouble(&isNumber);
    if (!isNumber || !std::isfinite(count))
        return {};
    // The count is clamped to 0..MaxPhrases and rounded, so "3.6" lists keys 1 to 4, a negative
    // count lists none, and 250 lists 99.
    const long listed = std::lround(std::clamp(count, 0.0, double(MaxPhrases)));
    QStringList phrases;
    for (long number = 1; number <= listed; ++number)
        phrases << ini.GetIniKey(QStringLiteral("Phrase1"), QString::number(number));
    return phrases;
}

Frame PhraseFrame(uint8_t seatBit, const QString& name, int number, const QString& phrase)
{
    // The cut applies to the name, the prefix and the phrase together, so a long name leaves less
    // room for the phrase.
    const QString line = (name + QStringLiteral("说道: ") + phrase).left(MaxLineChars);
    return game_rules::build(CmdChat)
        .seat(seatBit)
        .value(0, VoicePhraseKind)
        .value(3, static_cast<int16_t>(number))
        .text(FramePayload, line)
        .frame();
}

Speaker::Speaker(uint32_t seed, QStringList phrases)
    : m_phrases(std::move(phrases))
{
    // The salt gives a seed sequence that differs from the shuffle's own for the same seed.
    std::seed_seq sequence{seed, SpeakerSalt};
    m_rng.seed(sequence);
    // Only non-empty phrases are kept, by their 1-based number. If every phrase is empty, m_spoken
    // stays empty and the speaker never speaks.
    for (int k = 0; k < m_phrases.size(); ++k) {
        if (!m_phrases[k].isEmpty())
            m_spoken.push_back(k + 1);
    }
    // The countdown starts before the first discard, so the first phrase comes only after a full
    // gap.
    m_untilNext = nextGap();
}

std::optional<int> Speaker::afterOpponentDiscard()
{
    // The countdown is decremented before the test, so with a gap of 10 the tenth discard speaks.
    // An empty m_spoken returns before touching the countdown or the generator.
    if (m_spoken.empty() || --m_untilNext > 0)
        return std::nullopt;
    m_untilNext = nextGap();
    return m_spoken[m_rng() % m_spoken.size()];
}

int Speaker::nextGap()
{
    // m_rng() % 6 gives 0..5, so each gap lies in 10..15 discards. The modulo leaves a negligible
    // bias.
    return FewestDiscardsBetween + static_cast<int>(m_rng() % (MostDiscardsBetween - FewestDiscardsBetween + 1));
}

} // namespace robot_chat
