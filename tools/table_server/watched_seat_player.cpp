/*
 * Produces the frames the server's own seat sends: a login, and an answer chosen from the game's
 * phase and the last frame the game sent. Pao and ready prompts are answered regardless of that
 * frame. Offers are answered only when addressed to the own seat bit. On its own turn, the seat
 * prefers a win, then a concealed kong, then a one-tile kong, and otherwise discards. On another's
 * discard, it prefers a win, then an exposed kong, then a pung, and otherwise passes.
 */
#include "table_server/watched_seat_player.h"

#include "table_server/game_rules.h"
#include "table_server/game_table.h"

#include "protocol/frame_writer.h"

#include <algorithm>

using namespace game_rules;

namespace {

constexpr uint8_t OwnSeatBit = 4;
constexpr int LoginFlagOffset = 14;
constexpr int LoginNameOffset = 16;
constexpr int LoginKeyOffset = 32;
constexpr int16_t TakeStake = 1;
constexpr int16_t Ready = 1;

Frame Move(int16_t command, int16_t op, int16_t third)
{
    // The operation goes in value 0 and the third argument in value 3; the other values stay at
    // the writer's defaults.
    return FrameWriter().command(command).seat(OwnSeatBit).value(0, op).value(3, third).frame();
}

Frame Claim(int16_t op, TileCode tile = 0)
{
    // A zero tile sends 0 in value 3; any other tile is sent with the claim flag set.
    return Move(CmdOperation, op, tile != 0 ? static_cast<int16_t>(ClaimTileFlag | tile) : int16_t{0});
}

// A tile other than the wild tile held four times.
std::optional<TileCode> HeldFour(const GameTable& table)
{
    const auto& hand = table.concealed(GameTable::PlayerIndex);
    for (TileCode tile : hand) {
        // The wild tile is skipped even when four are held. The first tile in hand order with all
        // copies held is returned.
        if (tile != table.wildTile() && std::count(hand.begin(), hand.end(), tile) == CopiesPerTile)
            return tile;
    }
    return std::nullopt;
}

// The held fourth of one of its exposed pungs.
std::optional<TileCode> PungFourth(const GameTable& table)
{
    const auto& hand = table.concealed(GameTable::PlayerIndex);
    for (TileCode tile : table.pungs(GameTable::PlayerIndex)) {
        if (std::find(hand.begin(), hand.end(), tile) != hand.end())
            return tile;
    }
    return std::nullopt;
}

std::optional<Frame> OwnTurn(const GameTable& table, int16_t offer)
{
    if ((offer & OpWin) != 0)
        return Claim(OpWin);
    if ((offer & OpConcealedKong) != 0) {
        // An offered kong with no matching tile in hand falls through to the next choice rather
        // than being claimed blind.
        if (const auto tile = HeldFour(table))
            return Claim(OpConcealedKong, *tile);
    }
    if ((offer & OpOneTileKong) != 0) {
        if (const auto tile = PungFourth(table))
            return Claim(OpOneTileKong, *tile);
    }
    const auto& hand = table.concealed(GameTable::PlayerIndex);
    if (hand.empty())
        return std::nullopt;
    // The last tile in concealed order is discarded.
    return Move(CmdDiscard, 0, static_cast<int16_t>(DiscardTileFlag | hand.back()));
}

Frame OnDiscard(int16_t offer)
{
    // Only these three offer bits are taken; any other offered operation is passed over.
    for (int16_t op : {OpWin, OpExposedKong, OpPung}) {
        if ((offer & op) != 0)
            return Claim(op);
    }
    return Claim(OpPass);
}

} // namespace

namespace watched_seat_player {

Frame Login()
{
    return FrameWriter()
        .command(CmdLogin)
        .byte(LoginFlagOffset, 1)
        .bytes(LoginNameOffset, OwnPlayer.name)
        .bytes(LoginKeyOffset, "secret")
        .frame();
}

std::optional<Frame> Answer(const GameTable& table, const Frame& last)
{
    switch (table.phase()) {
    case GameTable::Phase::Pao:
        return Move(CmdPaoChoice, 0, TakeStake);
    case GameTable::Phase::Ready:
        return Move(CmdContinue, 0, Ready);
    case GameTable::Phase::Discard:
    case GameTable::Phase::Claim:
        break;
    case GameTable::Phase::Login:
        return std::nullopt;
    }
    // Other commands, or offers addressed to another seat, ask nothing of this seat.
    if (last[FrameCommandLow] != CmdOfferOperations || last[FrameSeat] != OwnSeatBit)
        return std::nullopt;
    // The offer is read big-endian from the first two value bytes; for example, bytes 0x01 and
    // 0x02 give 0x0102.
    const auto offer = static_cast<int16_t>(last[FrameValues] << 8 | last[FrameValues + 1]);
    if (table.phase() == GameTable::Phase::Discard)
        return OwnTurn(table, offer);
    return OnDiscard(offer);
}

} // namespace watched_seat_player
