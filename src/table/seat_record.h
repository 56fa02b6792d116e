#pragma once

#include "protocol/frame.h"
#include "protocol/tiles.h"
#include "table/seams/seat_players.h"
#include "table/seams/seat_slots.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Voice fields the client gives the seats.
inline const char* const SeatDialect = "27";
inline const char* const MandarinDialect = "00";
inline const char* const MandarinMaleVoiceCode = "30";
constexpr uint8_t MaleSex = 1;

constexpr int RevealedRows = 18;
constexpr int VoiceSlots = 6;
constexpr int SpecialKongPlaces = 12;
constexpr int HandPickSlots = 16;
constexpr int ShowdownSlots = 5;
// The right seat's pool list keeps three columns of eight.
constexpr int RightDiscardListSize = 24;

// The seat records as the per-hand reset leaves their meld rows: the own
// seat's next meld fills from slot 3, the others' from slot 4.
inline std::array<SeatRecord, 4> SeatsAsReset()
{
    std::array<SeatRecord, 4> seats{};
    for (int seat = 0; seat < 4; ++seat)
        seats[seat].MeldCursor = seat == 0 ? 3 : 4;
    return seats;
}

// The table model: the four seats and the per-hand values every drawing
// routine shares.
struct TableState {
    // As the per-hand reset leaves them, so that a hand the server starts
    // before any reset has its meld rows in place.
    std::array<SeatRecord, 4> custom = SeatsAsReset();
    std::array<PlayerDetail, 4> Detail;
    std::array<int16_t, 4> TileWidth{};
    std::array<int16_t, 4> TileHeight{};

    TileCode WildTile = -1;        // -1 until the server announces it
    int16_t WallHead = 0;          // wall index of the next draw
    int16_t WallTail = 0;          // wall index of the next replacement draw
    // Where the dice put the two ends for the running hand (-1 before any
    // dice): a rebuild of that hand counts from there, however far the
    // table had played it.
    int16_t WallStartHead = -1;
    int16_t WallStartTail = -1;
    TileCode IndicatorTile = 0;    // the tile turned up to name the wild tile
    int16_t IndicatorImage = 0;    // the control that shows it
    // 2: the red dragon is the one-tile-kong tile besides the wild tile;
    // 3: the indicator and SecondPiziTile are.
    int16_t SpecialKongMode = 2;
    TileCode SecondPiziTile = 0;
    int16_t DrawFromHead = -1;     // -1: the next single draw takes the wall head
    int16_t CanDiscard = 0;
    int16_t SetupCounter = 0;
    std::array<std::array<TileCode, 3>, RevealedRows> RevealedTile{};
    // The right seat's pool images in filing order, the first
    // RightDiscardListSize of them; RightDiscardCount counts every tile in
    // the pool, those beyond the list too (a claim takes the newest back by
    // lowering it).
    std::vector<int16_t> RightDiscardImage;
    int16_t RightDiscardCount = 0;
    // The discard lying in the table's centre: its tile and its discarder's
    // relative seat. A kong that claimed it sets DiscardTaken, so the next
    // tiles given do not file it into a pool.
    TileCode LastDiscardTile = 0;
    uint8_t LastDiscardSeat = 0;
    bool DiscardTaken = false;
    // The latest discard lies in its pool already, at LastDiscardX/Y (a
    // rebuild laid it there face down): the next tiles given leave it where
    // it is, and a claim takes it back out of the pool.
    bool DiscardFiled = false;
    // Where the latest discard lies in its pool, once it has been laid there.
    int16_t LastDiscardX = 0;
    int16_t LastDiscardY = 0;
    std::array<std::array<int16_t, SpecialKongPlaces>, 4> SpecialKongImage{};
    int16_t WinnerSeat = -1;
    int16_t WinsThisHand = 0;
    int16_t ExpectedWinners = 0;

    // The per-hand selection and reveal tables; the wall build clears them.
    std::array<int16_t, HandPickSlots> HandPickA{};
    std::array<int16_t, HandPickSlots> HandPickB{};
    std::array<int16_t, HandPickSlots> HandPickFlag{};
    int16_t HandPickCount = 0;
    std::array<TileCode, ShowdownSlots> ShowdownTile{};
    std::array<int16_t, ShowdownSlots> ShowdownImage{};
    int16_t ShowdownCount = 0;

    // Each seat's voice code as the seating gave it; switching back from
    // Mandarin to the dialect puts it back.
    std::array<QString, 4> SavedVoiceCode;
    // Voice slots taken at the table, per sex; the seating uses 0..3.
    std::array<bool, VoiceSlots> MaleVoiceUsed{};
    std::array<bool, VoiceSlots> FemaleVoiceUsed{};
    std::array<ScoreSeat, 4> ScoreSeatInfo;

    // The coming hand as the server announced it: the dealer's seat bit and
    // the first pair of dice, as received.
    uint8_t DealerSeat = 0;
    std::array<int16_t, 2> Dice{};
    // A spectator's player frames, kept until the four of a seating are in;
    // a row whose command byte is 0 is free.
    std::array<Frame, 4> PlayerInfoFrame{};

    // A running hand rebuilt from the server's snapshot: per seat the
    // discards to lay face down; the wall images the hand has taken from the
    // head; the tail value (135 less the replacement draws); the images the
    // rebuild has taken from the head so far. SpectatorLive: a rebuild was
    // completed, so the spectator's displays animate.
    std::array<int16_t, 4> HiddenDiscardCount{};
    int16_t RestoreHeadCount = 0;
    int16_t RestoreTailCount = 0;
    int16_t RestoreIndex = 0;
    bool SpectatorLive = false;

    // Per-hand values of the claim display and the automatic player: a
    // seat has melds showing, operations shown, tiles seen by suit index and
    // rank (1..9).
    std::array<bool, 4> HasExposedMeld{};
    int16_t OperationCount = 0;
    std::array<std::array<int16_t, 10>, 4> SeenCount{};
};
