#pragma once

#include "protocol/frame.h"
#include "protocol/tiles.h"
#include "table_server/game_rules.h"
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
    // How many real clients sit at the table (1..4); the rest of the seats
    // are the server's opponents. The game starts once all have logged in.
    int players = 1;
    std::function<void(const QString&)> log;
};

// The rules and state of a game at one table: the client's player at seat
// bit 4 (with more players, the next ones at seat bits 8, 1 and 2) and the
// opponents who discard what they draw, pung a discard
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
    static constexpr int MaxPlayers = SeatCount;
    // The seats real clients take, in the order they log in.
    static constexpr std::array<int, SeatCount> PlayerSeats = {PlayerIndex, 3, 0, 1};
    // The recipient of a frame every seated client gets.
    static constexpr int EverySeat = -1;

    // A frame and the seat whose client gets it (or every seated client).
    struct Addressed {
        Frame frame;
        int seatIndex = EverySeat;
    };
    static constexpr int TileCount = 136;
    // Tiles left in the wall when a hand is declared drawn.
    static constexpr int KeptTiles = 14;

    explicit GameTable(GameOptions options);

    // The first player's frame, and what its client gets back.
    std::vector<Frame> onClientFrame(const Frame& frame);
    // A frame from the client at the seat, and what each client gets back.
    std::vector<Addressed> onSeatFrame(int seatIndex, const Frame& frame);
    // The client at the seat has gone: the opponents play that seat from
    // now on, taking over whatever it was asked.
    std::vector<Addressed> onSeatLeft(int seatIndex);
    bool isPlayerSeat(int seatIndex) const;
    // The same answer, each frame with the table as it stood once the frame
    // had been sent: what a spectator who joins after it is shown.
    std::vector<std::pair<Frame, TableView>> onClientFrameViewed(const Frame& frame);
    TableView view() const;

    Phase phase() const { return m_phase; }
    int handNumber() const { return m_handNumber; }
    // The first player's answer to this hand's 跑 prompt.
    bool paoTaken() const { return m_paoTaken[PlayerIndex]; }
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
        // To every seated client.
        void push_back(const Frame& frame) { pushTo(EverySeat, frame); }
        void pushTo(int seatIndex, const Frame& frame)
        {
            frames.push_back(frame);
            recipients.push_back(seatIndex);
            if (m_keepViews)
                views.push_back(m_table.view());
        }
        std::vector<Frame> frames;
        std::vector<int> recipients;
        std::vector<TableView> views;

    private:
        const GameTable& m_table;
        bool m_keepViews;
    };

    void answer(int seatIndex, const Frame& frame, Out& out);
    static std::vector<Addressed> addressed(const Out& out);

    void onLogin(const Frame& frame, Out& out);
    void seatPlayers(Out& out);
    // What a seat's player is shown as: its account, nickname, face...
    game_rules::SeatPlayer playerAt(int seatIndex) const;
    int seatedPlayers() const;
    void onDiscard(const Frame& frame, Out& out);
    void onOperation(const Frame& frame, Out& out);
    void onReady(const Frame& frame, Out& out);
    void nextHand(Out& out);
    bool allPlayersAnswered() const;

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
    // Offers the discard to the next player after the one asked last that
    // may claim it; false when none may.
    bool offerDiscard(Out& out);
    void claimsAfterPlayers(Out& out);
    void showdown(int winnerIndex, Out& out);
    void endDrawn(Out& out);
    void endWon(int winnerIndex, Out& out);
    bool removeTiles(int seatIndex, TileCode tile, int count);
    // A discard claimed into a meld leaves its discarder's pool.
    void takeFromPool(int discarder);
    // The level title the seat's player joined with.
    QString titleOf(int seatIndex) const;
    void note(const QString& line) const;

    GameOptions m_options;
    std::mt19937 m_rng;
    robot_chat::Speaker m_speaker;
    Phase m_phase = Phase::Login;
    // The account names of the seats' players; empty at an opponent's seat.
    std::array<QByteArray, SeatCount> m_playerNames;
    // The seats real clients play (they leave it to the opponents when they go).
    std::array<bool, SeatCount> m_played{};
    int m_logins = 0;
    // The seat the open offer or the turn belongs to, and the frame's sender.
    int m_actor = PlayerIndex;
    int m_sender = PlayerIndex;
    // The players who answered this hand's 跑 prompt or were ready for the next hand.
    std::array<bool, SeatCount> m_answered{};
    int m_handNumber = 0;
    int m_dealer = 0;
    std::array<bool, SeatCount> m_paoTaken{};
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
    // How many seats after the discarder have been asked about its discard.
    int m_claimAsked = 0;
};
