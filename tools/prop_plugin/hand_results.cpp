/*
 * Collects a hand's rewards from the server and the hand's end from the client, in either order,
 * and turns them once into the per-seat score texts the client fetches. TakeRewards keeps the
 * first reward set and HandOver marks the end. Answer fills the outputs only when both are there
 * and it has not answered yet. Forget clears all three for the next hand.
 */
#include "hand_results.h"

#include "prop_catalogue.h"
#include "table_seats.h"

#include <QStringList>

namespace {

// The score sheet reads a result line's last eight characters as the list's
// colour (&H00BBGGRR, in decimal).
constexpr int32_t ResultColour = 0x0000C0;
constexpr int ColourDigits = 8;

// The colour goes on as eight zero-padded decimal digits: 0xC0 is 192, so "x" becomes "x00000192".
QString ResultLine(const QString& text)
{
    return text + QStringLiteral("%1").arg(ResultColour, ColourDigits, 10, QLatin1Char('0'));
}

// The prop's name, then "x" and the count; a count of 3 gives the name followed by "x3".
QString RewardItem(const prop_frames::SeatReward& reward)
{
    return prop_catalogue::Name(reward.prop) + QStringLiteral("x%1").arg(reward.count);
}

} // namespace

bool HandResults::TakeRewards(const prop_frames::HandRewards& rewards)
{
    // A second reward set is refused until Forget, so the caller adds a seat's prop reward to the
    // stock only once.
    if (m_rewards)
        return false;
    m_rewards = rewards;
    return true;
}

void HandResults::HandOver()
{
    m_handOver = true;
}

void HandResults::Forget()
{
    m_rewards.reset();
    m_handOver = false;
    m_answered = false;
}

int16_t HandResults::Answer(const TableSeats& seats, PropPlugin::ScoreNames& names, PropPlugin::ScoreCoins& coins,
                            PropPlugin::RewardTexts& rewards)
{
    if (!m_rewards || !m_handOver || m_answered)
        return 0;
    m_answered = true;
    // Every seat's outputs are cleared first, so an empty seat or a seat that won nothing gets
    // blank entries rather than an earlier hand's.
    for (int seat = 0; seat < TableSeats::Seats; ++seat) {
        names[seat].clear();
        coins[seat] = 0;
        rewards[0][seat].clear();
        rewards[1][seat].clear();
        // Relative seat to seat bit to reward index: an absent seat has bit 0, which gives -1 and
        // is skipped.
        const int index = prop_frames::SeatIndexOfBit(seats.SeatBit(seat));
        if (index < 0)
            continue;
        const prop_frames::SeatReward& reward = (*m_rewards)[index];
        if (!reward.wonSomething())
            continue;
        QStringList lines;
        QStringList items;
        if (reward.coins > 0)
            lines.append(ResultLine(QStringLiteral("宝箱金币+%1").arg(reward.coins)));
        if (reward.count > 0) {
            lines.append(ResultLine(QStringLiteral("宝箱奖励：") + RewardItem(reward)));
            items.append(RewardItem(reward));
        }
        // The coin line and the item line are joined with '|'; a seat that won only coins gets a
        // single line.
        names[seat] = lines.join(u'|');
        coins[seat] = reward.coins;
        // rewards[0] holds the winner's name with a colon, and rewards[1] holds the items.
        rewards[0][seat] = seats.Name(seat) + QStringLiteral("：");
        rewards[1][seat] = items.join(u'|');
    }
    return 1;
}
