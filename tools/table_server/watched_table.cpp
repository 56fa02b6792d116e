/*
 * Runs a game table without sockets. It feeds the game the watched seat's frames and queues each
 * frame the game sends back, together with the table view after it. Each step() releases one
 * queued frame. Spectators that join are held as waiting until a frame where the table can be
 * shown whole. They then get the opening frames and move to watching. Pauses are chosen so a
 * watcher can follow each move.
 */
#include "table_server/watched_table.h"

#include "table_server/frame_dump.h"
#include "table_server/game_rules.h"
#include "table_server/spectator_frames.h"
#include "table_server/watched_seat_player.h"

#include <algorithm>
#include <utility>

using namespace game_rules;

namespace {

// The pause after a hand ends is this many move delays.
constexpr int HandPauseMoves = 4;

bool IsCommand(const Frame& frame, int16_t command)
{
    return frame[FrameCommandLow] == command;
}

void Remove(std::vector<int>& list, int spectator)
{
    list.erase(std::remove(list.begin(), list.end(), spectator), list.end());
}

// The game's own notes (refused frames) come marked as in a player's game.
GameOptions GameNotes(GameOptions options)
{
    // An empty log stays empty; otherwise each line the game writes is prefixed.
    if (options.log) {
        options.log = [log = options.log](const QString& line) { log(QStringLiteral("game: %1").arg(line)); };
    }
    return options;
}

} // namespace

WatchedTable::WatchedTable(GameOptions options)
    : m_options(std::move(options))
    , m_game(GameNotes(m_options))
{
}

std::vector<Frame> WatchedTable::join(int spectator)
{
    // A repeated login returns no frames and leaves the spectator where it was.
    if (std::find(m_waiting.begin(), m_waiting.end(), spectator) != m_waiting.end()
        || std::find(m_watching.begin(), m_watching.end(), spectator) != m_watching.end()) {
        note(QStringLiteral("spectator %1 logged in again: ignored").arg(spectator));
        return {};
    }
    m_waiting.push_back(spectator);
    return {build(CmdLogin).value(0, 3).value(1, 0x2A).value(3, 1).frame()};
}

void WatchedTable::leave(int spectator)
{
    Remove(m_waiting, spectator);
    Remove(m_watching, spectator);
}

WatchStep WatchedTable::step()
{
    WatchStep out;
    // With nobody joined, the game does not advance and the negative wait stops the timer.
    if (m_waiting.empty() && m_watching.empty())
        return out;
    if (!m_started) {
        m_started = true;
        play(watched_seat_player::Login());
        // What the player's own client is told before the first hand is not a spectator's.
        while (!m_queue.empty() && !IsCommand(m_queue.front().first, CmdHandStart))
            m_queue.pop_front();
    }
    if (m_queue.empty()) {
        const std::optional<Frame> answer = watched_seat_player::Answer(m_game, m_lastSent);
        // The seat answers only when the queue is drained, so every frame already produced goes
        // out first. A refused or absent answer returns a negative wait, which halts the table.
        if (!answer) {
            note(QStringLiteral("the watched seat has nothing to answer: the table stops"));
            return out;
        }
        play(*answer);
        if (m_queue.empty()) {
            note(QStringLiteral("the watched seat's answer was refused: the table stops"));
            return out;
        }
    }

    const auto [frame, view] = m_queue.front();
    m_queue.pop_front();
    if (!m_waiting.empty()) {
        if (const std::optional<std::vector<Frame>> frames = opening(frame)) {
            for (int spectator : m_waiting) {
                for (const Frame& shown : *frames)
                    out.deliveries.emplace_back(spectator, shown);
                // Spectators admitted here also get this step's frame below, after their opening
                // frames, since they are now watching.
                m_watching.push_back(spectator);
            }
            m_waiting.clear();
            m_firstShown = true;
        }
    }
    const Frame sent = spectator_frames::ForSpectator(frame);
    for (int spectator : m_watching)
        out.deliveries.emplace_back(spectator, sent);

    if (IsCommand(frame, CmdHandStart))
        m_discardsShown = 0;
    if (IsCommand(frame, CmdDiscard))
        ++m_discardsShown;
    // The view after this frame becomes the table the next opening check sees.
    m_shown = view;
    m_lastSent = frame;
    // With only waiting spectators, the wait is zero, so the table runs quickly to the next point
    // where they can join.
    out.waitMs = m_watching.empty() ? 0 : pauseAfter(frame);
    return out;
}

void WatchedTable::play(const Frame& answer)
{
    if (m_options.log)
        m_options.log(QStringLiteral("seat 4 plays %1").arg(describeFrame(answer)));
    for (auto& viewed : m_game.onClientFrameViewed(answer))
        m_queue.push_back(std::move(viewed));
}

std::optional<std::vector<Frame>> WatchedTable::opening(const Frame& next) const
{
    // joinAfterDiscards delays only the first spectators ever shown; later joiners take the first
    // opening.
    const bool firstWaits = !m_firstShown && m_options.joinAfterDiscards > 0;
    // Between hands the players are all there is to show.
    if (IsCommand(next, CmdHandStart) || IsCommand(next, CmdContinue)) {
        if (firstWaits && !m_shown.started)
            return std::nullopt;
        return spectator_frames::Players();
    }
    // Before a draw from the head every discard lies in its pool or a meld;
    // a draw right after a claim is a kong's replacement from the end.
    const bool headDraw = IsCommand(next, CmdDrawTile) && !IsCommand(m_lastSent, CmdOperation);
    if (!headDraw || !m_shown.dealt || m_shown.over)
        return std::nullopt;
    // For example, with joinAfterDiscards 3 and 2 discards sent this hand, the first spectators
    // keep waiting.
    if (firstWaits && m_discardsShown < m_options.joinAfterDiscards)
        return std::nullopt;
    std::vector<Frame> frames = {spectator_frames::RoundSetup(m_shown)};
    for (const Frame& frame : spectator_frames::Players())
        frames.push_back(frame);
    for (const Frame& frame : spectator_frames::Snapshot(m_shown))
        frames.push_back(frame);
    return frames;
}

int WatchedTable::pauseAfter(const Frame& frame) const
{
    if (m_queue.empty())
        return m_game.phase() == GameTable::Phase::Ready ? HandPauseMoves * m_options.moveMs : m_options.moveMs;
    if (IsCommand(frame, CmdDiscard) || IsCommand(frame, CmdOperation))
        return m_options.moveMs;
    if (IsCommand(frame, CmdDrawTile))
        return m_options.moveMs / 2;
    return 0;
}

void WatchedTable::note(const QString& line) const
{
    if (m_options.log)
        m_options.log(QStringLiteral("watch: %1").arg(line));
}
