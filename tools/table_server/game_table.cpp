/*
 * Runs the hand flow of GameTable. Each incoming frame is checked against the sender's seat and
 * dispatched by its command byte. The handlers then advance the table through the deal, draws,
 * turns, discards and claims, appending every outgoing frame to an Out together with its recipient
 * seat. The public entry points differ only in how they filter Out: onClientFrame keeps what the
 * first player sees, onClientFrameViewed also pairs each frame with the table view captured at its
 * push, and onSeatFrame returns every frame with its address. startHand resets the wall positions,
 * hands and offer flags at the start of each hand.
 */
#include "table_server/game_table.h"

#include "table_server/game_rules.h"
#include "table_server/winning_hand.h"

#include "protocol/frame_writer.h"
#include "protocol/gbk_codec.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

using namespace game_rules;

namespace {

// Three rounds of four tiles give each seat twelve before the single draws.
constexpr int DealtPerSeat = 12;
constexpr int DealBatch = 4;

// A tile code is its suit value plus its rank; honours use HonourSuit with ranks 1..7.
constexpr std::array<uint8_t, 3> NumberSuits = {0x20, 0x40, 0x80};
constexpr int HonourRanks = 7;

std::vector<TileCode> fullSet()
{
    // Four copies of 27 number tiles and 7 honours make the 136 tiles of TileCount.
    std::vector<TileCode> tiles;
    for (int copy = 0; copy < CopiesPerTile; ++copy) {
        for (uint8_t suit : NumberSuits) {
            for (int rank = 1; rank <= NumberRanks; ++rank)
                tiles.push_back(static_cast<TileCode>(suit + rank));
        }
        for (int rank = 1; rank <= HonourRanks; ++rank)
            tiles.push_back(static_cast<TileCode>(HonourSuit + rank));
    }
    return tiles;
}

// The tile after the indicator, wrapping within its suit.
TileCode followingTile(TileCode indicator)
{
    // Number suits wrap over nine ranks and honours over seven, so an indicator of rank 9 gives
    // rank 1 of its suit, and an honour of rank 7 gives honour rank 1.
    const int ranks = SuitBit(indicator) == HonourSuit / 16 ? HonourRanks : NumberRanks;
    return static_cast<TileCode>(indicator - Rank(indicator) + Rank(indicator) % ranks + 1);
}

} // namespace

GameTable::GameTable(GameOptions options)
    : m_options(std::move(options))
    , m_rng(m_options.seed)
    , m_speaker(m_options.seed, m_options.robotPhrases)
{
}

std::vector<Frame> GameTable::onClientFrame(const Frame& frame)
{
    Out out(*this, false);
    answer(PlayerIndex, frame, out);
    std::vector<Frame> frames;
    // Only frames for every seat or for the first player's seat are kept; frames for other seats
    // are dropped.
    for (size_t k = 0; k < out.frames.size(); ++k) {
        if (out.recipients[k] == EverySeat || out.recipients[k] == PlayerIndex)
            frames.push_back(out.frames[k]);
    }
    return frames;
}

std::vector<std::pair<Frame, TableView>> GameTable::onClientFrameViewed(const Frame& frame)
{
    // true makes Out copy the table's view at each push, so every frame is paired with the state
    // as of that moment.
    Out out(*this, true);
    answer(PlayerIndex, frame, out);
    std::vector<std::pair<Frame, TableView>> viewed;
    for (size_t k = 0; k < out.frames.size(); ++k) {
        if (out.recipients[k] == EverySeat || out.recipients[k] == PlayerIndex)
            viewed.emplace_back(out.frames[k], out.views[k]);
    }
    return viewed;
}

std::vector<GameTable::Addressed> GameTable::onSeatFrame(int seatIndex, const Frame& frame)
{
    Out out(*this, false);
    // A seat outside 0..3 gets no answer at all.
    if (seatIndex >= 0 && seatIndex < SeatCount)
        answer(seatIndex, frame, out);
    return addressed(out);
}

std::vector<GameTable::Addressed> GameTable::addressed(const Out& out)
{
    std::vector<Addressed> frames;
    for (size_t k = 0; k < out.frames.size(); ++k)
        frames.push_back({out.frames[k], out.recipients[k]});
    return frames;
}

TableView GameTable::view() const
{
    TableView view;
    view.handNumber = m_handNumber;
    view.started = m_handNumber > 0;
    view.dealt = m_wildAnnounced;
    view.over = m_handOver;
    view.dealer = m_dealer;
    view.dice = m_dice;
    view.wild = m_wild;
    view.indicator = m_indicator;
    view.concealed = m_concealed;
    view.exposed = m_exposed;
    view.poolDiscards = m_poolDiscards;
    view.headDrawn = m_head;
    // m_tail counts down from TileCount - 1, so this is the number of tiles taken from the end, 0
    // at the start of a hand.
    view.tailDrawn = TileCount - 1 - m_tail;
    return view;
}

void GameTable::answer(int seatIndex, const Frame& frame, Out& out)
{
    // Handlers read the sender from m_sender instead of taking it as an argument.
    m_sender = seatIndex;
    // Only a login may come from a seat no player holds yet.
    if (frame[FrameCommandLow] != CmdLogin && !isPlayerSeat(seatIndex) && m_phase != Phase::Login) {
        note(QStringLiteral("frame from seat %1, which no player holds, ignored").arg(seatIndex));
        return;
    }
    // Dispatch looks only at the command's low byte.
    switch (frame[FrameCommandLow]) {
    case CmdLogin:
        onLogin(frame, out);
        break;
    case CmdDiscard:
        onDiscard(frame, out);
        break;
    case CmdOperation:
        onOperation(frame, out);
        break;
    case CmdContinue:
        onReady(frame, out);
        break;
    case CmdPaoChoice:
        onPaoChoice(frame, out);
        break;
    case CmdPropCommand:
        onPropCommand(frame, out);
        break;
    case CmdChat:
        // Every seat hears it, the sender too: a client shows its own line
        // only when it comes back.
        out.push_back(frame);
        break;
    default:
        break; // keep-alives change nothing here
    }
}

void GameTable::startHand(Out& out)
{
    // Hands count from 1, so view().started turns true with the first hand.
    ++m_handNumber;
    m_wall = fullSet();
    // A preset is used only if it holds exactly the tiles of a full set; an empty or miscounted
    // preset leads to a shuffle instead.
    if (std::is_permutation(m_wall.begin(), m_wall.end(), m_options.presetWall.begin(), m_options.presetWall.end()))
        m_wall = m_options.presetWall;
    else
        std::shuffle(m_wall.begin(), m_wall.end(), m_rng);
    // m_head draws forwards from 0, and m_tail draws backwards from 135 for kong replacements.
    m_head = 0;
    m_tail = TileCount - 1;
    m_offer = 0;
    m_paoTaken.fill(false);
    m_answered.fill(false);
    m_fourWindsOffer = false;
    m_wonOnDiscard = false;
    m_wildAnnounced = false;
    m_handOver = false;
    m_wild = 0;
    m_indicator = 0;
    for (auto& hand : m_concealed)
        hand.clear();
    for (auto& pungs : m_pungs)
        pungs.clear();
    for (auto& exposed : m_exposed)
        exposed.clear();
    m_poolDiscards.fill(0);

    // Each die is m_rng() % 6 + 1, which lies in 1..6; the four dice fill value words 0..3 of the
    // hand-start frame.
    for (int16_t& die : m_dice)
        die = static_cast<int16_t>(m_rng() % 6 + 1);
    FrameWriter start = build(CmdHandStart);
    start.seat(seatBit(m_dealer));
    for (int k = 0; k < 4; ++k)
        start.value(k, m_dice[k]);
    out.push_back(start.frame());
    // Without the prompt, the deal follows within the same answer.
    if (!m_options.paoPrompt) {
        deal(out);
        return;
    }
    // The deal waits for the answer, as the client's prompt counts down first.
    out.push_back(build(CmdPaoChoice).frame());
    m_phase = Phase::Pao;
}

void GameTable::onPaoChoice(const Frame& frame, Out& out)
{
    // The answer is the big-endian last value word. It is taken only during Phase::Pao, only as 0
    // or 1, and only once per seat.
    const int answer = frame[FrameValues + 6] << 8 | frame[FrameValues + 7];
    if (m_phase != Phase::Pao || (answer != 0 && answer != 1) || m_answered[m_sender]) {
        note(QStringLiteral("跑 answer %1 refused").arg(answer));
        return;
    }
    m_paoTaken[m_sender] = answer == 1;
    m_answered[m_sender] = true;
    // The deal waits for every player's answer.
    if (allPlayersAnswered())
        deal(out);
}

void GameTable::deal(Out& out)
{
    // Starting at the dealer, each round takes tiles from the head in order, four to each seat.
    for (int round = 0; round < DealtPerSeat / DealBatch; ++round) {
        for (int k = 0; k < SeatCount; ++k) {
            auto& hand = m_concealed[(m_dealer + k) % SeatCount];
            for (int n = 0; n < DealBatch; ++n)
                hand.push_back(drawFromHead());
        }
    }
    // The own twelve as (rank, suit nibble) pairs; the client deals backs to the rest.
    for (int client : PlayerSeats) {
        if (!isPlayerSeat(client))
            continue;
        FrameWriter deal = build(CmdDeal);
        // Each tile goes as its rank byte and then its suit nibble, two bytes per tile from
        // FramePayload on.
        deal.value(1, DealtPerSeat);
        const auto& own = m_concealed[client];
        for (int k = 0; k < DealtPerSeat; ++k) {
            deal.byte(FramePayload + 2 * k, static_cast<uint8_t>(Rank(own[k])));
            deal.byte(FramePayload + 2 * k + 1, static_cast<uint8_t>(SuitBit(own[k])));
        }
        out.pushTo(client, deal.frame());
    }

    // After 48 dealt tiles, the indicator is wall[48], and the wild is the tile that follows it.
    m_indicator = drawFromHead();
    m_wild = followingTile(m_indicator);

    // Each seat draws once more from the dealer onwards, and then the dealer draws again: 13 tiles
    // for each seat and 14 for the dealer, who takes the first turn.
    for (int k = 0; k < SeatCount; ++k) {
        const int index = (m_dealer + k) % SeatCount;
        giveDraw(index, drawFromHead(), out);
    }
    giveDraw(m_dealer, drawFromHead(), out);
    // Announced once every hand is complete: the client sorts a hand in only
    // while no wild tile is known, and sets later tiles apart as draws.
    // Mode 2: the red dragon is the special one-tile-kong tile.
    m_wildAnnounced = true;
    out.push_back(build(CmdWildTile).value(2, m_wild).value(3, m_indicator).byte(16, 2).frame());
    beginTurn(m_dealer, out);
}

TileCode GameTable::drawFromHead()
{
    // at() throws rather than reading past the wall's end.
    return m_wall.at(m_head++);
}

TileCode GameTable::drawFromTail()
{
    return m_wall.at(m_tail--);
}

bool GameTable::wallExhausted() const
{
    // Tiles left are m_tail - m_head + 1; m_head 100 with m_tail 113 leaves 14, which is enough to
    // declare the hand drawn.
    return m_tail - m_head + 1 <= KeptTiles;
}

void GameTable::giveDraw(int seatIndex, TileCode tile, Out& out)
{
    m_concealed[seatIndex].push_back(tile);
    // Only the own seat may see what was drawn.
    for (int client : PlayerSeats) {
        if (!isPlayerSeat(client))
            continue;
        FrameWriter draw = build(CmdDrawTile);
        draw.seat(seatBit(seatIndex));
        // Other clients get the same draw frame without the tile value.
        if (client == seatIndex)
            draw.value(3, tile);
        out.pushTo(client, draw.frame());
    }
}

void GameTable::beginTurn(int seatIndex, Out& out)
{
    if (isPlayerSeat(seatIndex)) {
        m_phase = Phase::Discard;
        m_actor = seatIndex;
        // The offer word gathers what the seat may do now. Pass is added only when something else
        // is offered, so an empty word goes out as 0.
        int16_t word = 0;
        if (IsWinningHand(m_concealed[seatIndex], m_wild))
            word |= OpWin;
        // Kongs need a replacement tile, so none is offered once the wall is exhausted.
        const bool fourWinds = !wallExhausted() && holdsFourWinds(seatIndex);
        if (!wallExhausted() && (!heldFour(seatIndex).empty() || fourWinds))
            word |= OpConcealedKong;
        if (!wallExhausted() && !oneTileKongs(seatIndex).empty())
            word |= OpOneTileKong;
        offer(word != 0 ? static_cast<int16_t>(word | OpPass) : int16_t{0}, out, fourWinds);
        return;
    }
    // An opponent wins as soon as its hand is complete; otherwise it discards at once.
    if (IsWinningHand(m_concealed[seatIndex], m_wild)) {
        endWon(seatIndex, out);
        return;
    }
    opponentDiscards(seatIndex, out);
}

void GameTable::opponentDiscards(int seatIndex, Out& out)
{
    // An opponent discards the tile it got last, the back of its concealed hand.
    const TileCode tile = m_concealed[seatIndex].back();
    m_concealed[seatIndex].pop_back();
    ++m_poolDiscards[seatIndex];
    out.push_back(build(CmdDiscard).seat(seatBit(seatIndex)).value(3, tile).frame());
    opponentSpeaks(seatIndex, out);
    afterDiscard(seatIndex, tile, out);
}

void GameTable::opponentSpeaks(int seatIndex, Out& out)
{
    // Phrase numbers count from 1, hence the index number - 1 into phrases().
    const std::optional<int> number = m_speaker.afterOpponentDiscard();
    if (!number)
        return;
    const QString name = QString::fromUtf8(playerAt(seatIndex).nickname);
    out.push_back(robot_chat::PhraseFrame(seatBit(seatIndex), name, *number, m_speaker.phrases().at(*number - 1)));
}

// The players are asked first, in turn order after the discarder, then the
// opponents claim.
void GameTable::afterDiscard(int seatIndex, TileCode tile, Out& out)
{
    m_claimTile = tile;
    m_discarder = seatIndex;
    // m_claimAsked counts seats after the discarder, and offerDiscard resumes from it, so after a
    // pass the next player can be asked.
    m_claimAsked = 0;
    if (!offerDiscard(out))
        claimsAfterPlayers(out);
}

bool GameTable::offerDiscard(Out& out)
{
    const TileCode tile = m_claimTile;
    // At most the three seats after the discarder are tried, player seats only, stopping at the
    // first that may pung, kong or win; for discarder 1 the order is 2, 3, 0.
    while (++m_claimAsked < SeatCount) {
        const int index = (m_discarder + m_claimAsked) % SeatCount;
        if (!isPlayerSeat(index))
            continue;
        const auto& hand = m_concealed[index];
        // A pung needs two held copies and an exposed kong three. A win is tested on the hand with
        // the discard added.
        const auto held = std::count(hand.begin(), hand.end(), tile);
        std::vector<TileCode> withDiscard = hand;
        withDiscard.push_back(tile);
        int16_t word = 0;
        if (held >= 2)
            word |= OpPung;
        if (held >= 3 && !wallExhausted())
            word |= OpExposedKong;
        if (IsWinningHand(withDiscard, m_wild))
            word |= OpWin;
        if (word != 0) {
            m_phase = Phase::Claim;
            m_actor = index;
            offer(static_cast<int16_t>(word | OpPass), out);
            return true;
        }
    }
    return false;
}

void GameTable::claimsAfterPlayers(Out& out)
{
    // If no opponent claims, the seat after the discarder draws.
    if (!opponentsClaim(m_discarder, m_claimTile, out))
        nextTurn(m_discarder, out);
}

void GameTable::nextTurn(int afterIndex, Out& out)
{
    // The check comes before the draw, so a hand ends drawn with KeptTiles or fewer still in the
    // wall.
    if (wallExhausted()) {
        endDrawn(out);
        return;
    }
    const int next = (afterIndex + 1) % SeatCount;
    giveDraw(next, drawFromHead(), out);
    beginTurn(next, out);
}

void GameTable::onDiscard(const Frame& frame, Out& out)
{
    // The tile is the last value byte, and the byte before it must be the high byte of
    // DiscardTileFlag.
    const TileCode tile = frame[FrameValues + 7];
    const int seat = m_sender;
    // removeTiles is checked last, so a frame refused for any other reason takes nothing from the
    // hand.
    if (m_phase != Phase::Discard || seat != m_actor || frame[FrameValues + 6] != (DiscardTileFlag >> 8)
        || !IsTile(tile) || !removeTiles(seat, tile, 1)) {
        note(QStringLiteral("discard of %1 refused").arg(tile, 2, 16, QLatin1Char('0')));
        return;
    }
    // A discard closes the offer made with the turn.
    m_offer = 0;
    ++m_poolDiscards[seat];
    out.push_back(build(CmdDiscard).seat(seatBit(seat)).value(3, tile).frame());
    afterDiscard(seat, tile, out);
}

void GameTable::note(const QString& line) const
{
    if (m_options.log)
        m_options.log(line);
}
