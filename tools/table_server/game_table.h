#pragma once

#include "protocol/frame.h"
#include "protocol/tiles.h"
#include "table_server/robot_chat.h"
#include "table_server/table_view.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

struct GameOptions {
    uint32_t seed = 1;
    // The turn countdown the client shows, in seconds; an unattended client
    // moves when it runs out.
    int turnSeconds = 15;
    // Every hand's wall in this order instead of a shuffle, when it holds all
    // 136 tiles: lets a test set up a deal.
    std::vector<TileCode> presetWall;
    // Asks the 跑 question after each hand start and deals on its answer. An
    // unattended client sends its ready reply during that prompt and answers
    // only when the prompt's ten seconds run out.
    bool paoPrompt = false;
    // Also offers the red dragon and the wild tile as one-tile kongs. Off at
    // first: an unattended client answers such an offer without a claim, a
    // pass or a discard, and the hand stops there.
    bool specialTileKongs = false;
    // A watched table: the server's own player sits at seat bit 4 beside the
    // three opponents, and every client is a spectator watching that seat.
    // The game starts when the first spectator logs in.
    bool watch = false;
    // How long a watched table pauses after each discard and claim and
    // before its own player moves; half of it after a draw, four times it
    // between hands.
    int moveMs = 1000;
    // The first spectator of a watched table is shown the first hand only
    // once this many discards have been made, rebuilt from a snapshot.
    int joinAfterDiscards = 0;
    // The voice phrases of the players' phrase file, phrase n at n - 1: now
    // and then an opponent says one. None: the opponents say nothing.
    QStringList robotPhrases;
    // The player's name at the table (a login name is single-byte text);
    // empty: the name of the account the player logs in to.
    QString playerName;
    // Before each hand's results the player is sent what every seat won
    // for the props plug-in (command 46). Off at first: a client without
    // the plug-in drops the frame, and the hand's frames stay as they were.
    bool props = false;
    std::function<void(const QString&)> log;
};

// The rules and state of a game at one table: the client's player at seat
// bit 4 and three opponents who discard what they draw, pung a discard
// when they hold two of it, chow the discard of the seat before them, win
// when their hand completes and now and then say a quick phrase. It
// answers each client frame with the frames to send (a chat line goes back
// as it came, as the table hears it); no sockets, so that a pretend client
// can play it in a test.
class GameTable {
public:
    enum class Phase { Login, Pao, Discard, Claim, Ready };

    static constexpr int SeatCount = 4;
    static constexpr int PlayerIndex = 2; // seat bit 4
    static constexpr int TileCount = 136;
    // Tiles left in the wall when a hand is declared drawn.
    static constexpr int KeptTiles = 14;

    explicit GameTable(GameOptions options);

    std::vector<Frame> onClientFrame(const Frame& frame);
    // The same answer, each frame with the table as it stood once the frame
    // had been sent: what a spectator who joins after it is shown.
    std::vector<std::pair<Frame, TableView>> onClientFrameViewed(const Frame& frame);
    TableView view() const;

    Phase phase() const { return m_phase; }
    int handNumber() const { return m_handNumber; }
    // The player's answer to this hand's 跑 prompt.
    bool paoTaken() const { return m_paoTaken; }
    // The wall of the running hand in the order it was shuffled.
    const std::vector<TileCode>& wall() const { return m_wall; }
    const std::vector<TileCode>& concealed(int seatIndex) const { return m_concealed.at(seatIndex); }
    // The tiles of the seat's exposed pungs that no one-tile kong has made kongs yet.
    const std::vector<TileCode>& pungs(int seatIndex) const { return m_pungs.at(seatIndex); }
    TileCode wildTile() const { return m_wild; }

    static uint8_t seatBit(int seatIndex) { return static_cast<uint8_t>(1 << seatIndex); }

private:
    // The frames an answer sends, and with views kept the table after each.
    class Out {
    public:
        Out(const GameTable& table, bool keepViews)
            : m_table(table)
            , m_keepViews(keepViews)
        {
        }
        void push_back(const Frame& frame)
        {
            frames.push_back(frame);
            if (m_keepViews)
                views.push_back(m_table.view());
        }
        std::vector<Frame> frames;
        std::vector<TableView> views;

    private:
        const GameTable& m_table;
        bool m_keepViews;
    };

    void answer(const Frame& frame, Out& out);

    void onLogin(const Frame& frame, Out& out);
    void onDiscard(const Frame& frame, Out& out);
    void onOperation(const Frame& frame, Out& out);
    void onReady(const Frame& frame, Out& out);

    void onPaoChoice(const Frame& frame, Out& out);
    void onPropCommand(const Frame& frame, Out& out);
    void sendRewards(int winnerIndex, Out& out);
    void opponentSpeaks(int seatIndex, Out& out);

    void startHand(Out& out);
    void deal(Out& out);
    TileCode drawFromHead();
    TileCode drawFromTail();
    bool wallExhausted() const;
    void giveDraw(int seatIndex, TileCode tile, Out& out);
    void beginTurn(int seatIndex, Out& out);
    void afterDiscard(int seatIndex, TileCode tile, Out& out);
    void nextTurn(int afterIndex, Out& out);
    void opponentDiscards(int seatIndex, Out& out);
    bool opponentsClaim(int discarder, TileCode tile, Out& out);
    bool opponentChows(int discarder, TileCode tile, Out& out);
    std::vector<TileCode> heldFour(int seatIndex) const;
    bool holdsFourWinds(int seatIndex) const;
    std::vector<TileCode> oneTileKongs(int seatIndex) const;
    void concealedKong(const Frame& frame, Out& out);
    void oneTileKong(const Frame& frame, Out& out);
    void replaceKong(Out& out);
    void offer(int16_t word, Out& out, bool fourWinds = false);
    void showdown(int winnerIndex, Out& out);
    void endDrawn(Out& out);
    void endWon(int winnerIndex, Out& out);
    bool removeTiles(int seatIndex, TileCode tile, int count);
    // A discard claimed into a meld leaves its discarder's pool.
    void takeFromPool(int discarder);
    // The level title the seat's player joined with.
    static QString titleOf(int seatIndex);
    void note(const QString& line) const;

    GameOptions m_options;
    std::mt19937 m_rng;
    robot_chat::Speaker m_speaker;
    Phase m_phase = Phase::Login;
    QByteArray m_playerName;
    int m_handNumber = 0;
    int m_dealer = 0;
    bool m_paoTaken = false;
    std::vector<TileCode> m_wall;
    int m_head = 0;
    int m_tail = 0; // the next kong replacement, taken from the wall's end
    TileCode m_wild = 0;
    TileCode m_indicator = 0;
    std::array<int16_t, 4> m_dice{};
    bool m_wildAnnounced = false;
    bool m_handOver = false;
    std::array<std::vector<TileCode>, SeatCount> m_concealed;
    std::array<std::vector<TileCode>, SeatCount> m_pungs;
    // Every tile a seat has laid out, in the order it did.
    std::array<std::vector<TileCode>, SeatCount> m_exposed;
    std::array<int, SeatCount> m_poolDiscards{};
    // The seat that won on a discard shows that tile apart at the showdown.
    bool m_wonOnDiscard = false;
    // What the open offer on a discard allows, and on which tile from whom.
    int16_t m_offer = 0;
    // The open offer lets the four winds be declared as one concealed kong.
    bool m_fourWindsOffer = false;
    TileCode m_claimTile = 0;
    int m_discarder = 0;
};
