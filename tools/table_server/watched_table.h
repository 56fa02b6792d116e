#pragma once

#include "protocol/frame.h"
#include "table_server/game_table.h"
#include "table_server/table_view.h"

#include <QString>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

// What one step of a watched table sends, and when the next step is due.
struct WatchStep {
    // Frames by spectator, in the order they go out.
    std::vector<std::pair<int, Frame>> deliveries;
    // Milliseconds until the next step; negative: none until a spectator logs in.
    int waitMs = -1;
};

// A game that spectators watch, without sockets: the server's own player
// plays seat bit 4 against the three opponents, and the frames the game
// sends that seat go out one step at a time, paced so that a spectator can
// follow each move. A spectator is shown the table at a place where it can
// be shown whole: a hand's start (or the next-dealer notice before it), or
// a draw from the wall's head once the wild tile is out, the table then
// rebuilt from a snapshot.
class WatchedTable {
public:
    explicit WatchedTable(GameOptions options);

    // A spectator logged in: its login answer goes out at once.
    std::vector<Frame> join(int spectator);
    void leave(int spectator);
    WatchStep step();

    const GameTable& game() const { return m_game; }

private:
    void play(const Frame& answer);
    // Which frames a spectator waiting before next is shown, if it may join there.
    std::optional<std::vector<Frame>> opening(const Frame& next) const;
    int pauseAfter(const Frame& frame) const;
    void note(const QString& line) const;

    GameOptions m_options;
    GameTable m_game;
    bool m_started = false;
    std::deque<std::pair<Frame, TableView>> m_queue;
    // The table after the last frame sent, that frame, and this hand's discards sent.
    TableView m_shown;
    Frame m_lastSent{};
    int m_discardsShown = 0;
    bool m_firstShown = false;
    std::vector<int> m_waiting;
    std::vector<int> m_watching;
};
