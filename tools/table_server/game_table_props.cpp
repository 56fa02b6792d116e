/*
 * Checks a prop-use request from a seated client and relays it to every seat with the sender's
 * seat bit as the user; when props are enabled, it also adds the rewards frame for a finished
 * hand.
 */
#include "table_server/game_table.h"

#include "prop_plugin/prop_payload.h"
#include "table_server/game_rules.h"
#include "table_server/hand_rewards.h"

#include "protocol/frame_writer.h"

using namespace game_rules;

namespace {

int16_t valueWord(const Frame& frame, int index)
{
    // Each value is a big-endian pair of bytes: value 1, for example, is read high byte first from
    // FrameValues + 2 and FrameValues + 3.
    return static_cast<int16_t>(frame[FrameValues + 2 * index] << 8 | frame[FrameValues + 2 * index + 1]);
}

bool isSeatBit(int16_t word)
{
    for (int index = 0; index < GameTable::SeatCount; ++index) {
        // The target must equal exactly one seat's bit, so a word combining several seat bits is
        // refused.
        if (word == GameTable::seatBit(index))
            return true;
    }
    return false;
}

} // namespace

// A prop used on a seat goes to every seat's client as the table saw it: the
// user is the seat the frame came from, whatever the frame says.
void GameTable::onPropCommand(const Frame& frame, Out& out)
{
    const int16_t kind = valueWord(frame, 0);
    const int16_t prop = valueWord(frame, 1);
    const int16_t target = valueWord(frame, 2);
    // Every phase after login counts as seated, including the waits between hands.
    const bool seated = m_phase != Phase::Login;
    if (!seated || kind != prop_payload::PropUse || prop < prop_payload::FirstProp || prop > prop_payload::LastProp
        || !isSeatBit(target)) {
        note(QStringLiteral("prop command %1 %2 %3 ignored").arg(kind).arg(prop).arg(target));
        return;
    }
    const uint8_t user = seatBit(m_sender);
    out.push_back(build(CmdPropRelay)
                      .seat(user)
                      .value(0, kind)
                      .value(1, prop)
                      .value(2, target)
                      .value(3, user)
                      .frame());
}

void GameTable::sendRewards(int winnerIndex, Out& out)
{
    if (m_options.props)
        out.push_back(HandRewardsFrame(RewardsOfHand(m_handNumber, winnerIndex)));
}
