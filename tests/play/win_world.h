#pragma once

#include "anigif/uc_ani_gif.h"
#include "operation_world.h"
#include "play/win_display_steps.h"
#include "results/seams/score_names.h"
#include "table/table_hand_wins.h"
#include "table/table_meld_tiles.h"

// The score sheet's name labels, noted as "seat colour".
class RecordingScoreNames : public ScoreNames, public Recorder {
public:
    void SetNameColour(int seat, const QColor& colour) override
    {
        note(QStringLiteral("%1 %2").arg(seat).arg(colour.name()));
    }
};

// The operation display with the real win steps over the table's counters,
// tile controls and the main window's animation player; the own melds and
// one-tile kongs are recorded.
struct WinWorld : OperationWorld {
    // The discard on the table: the five of the suit with bit 2.
    static constexpr TileCode LastTile = 0x25;
    static constexpr int LastTilePicture = 13;

    explicit WinWorld(float scale = 1.0f, PictureLoader* loader = nullptr)
        : OperationWorld(scale, loader)
    {
        scoreNames.journal = &scores;
        state.table.LastDiscardTile = LastTile;
    }

    // A seat's operation message; a win carries its kind in the third word.
    void Operate(int16_t op, int seat, int16_t third)
    {
        wins.ShowSeatOperation(op, SeatBits[seat], {third, third, third});
    }
    void Win(int seat, int kind) { Operate(128, seat, static_cast<int16_t>(kind)); }

    ucAniGIF& player() { return *form.table.bombPlayer; }
    PictureControl& backdrop() { return *form.table.Img_bg; }
    // The picture the player holds; 0 while nothing was played.
    int Played() { return player().resourceId(); }

    QStringList scores;
    RecordingScoreNames scoreNames;
    TableMeldTiles meldTiles{state.table, state.tick, tiles, state.scale};
    TableHandWins handWins{state.table};
    WinDisplaySteps steps{WinDisplayParts{.clock = clock,
                                          .table = form.table,
                                          .tiles = meldTiles,
                                          .wins = handWins,
                                          .scoreNames = scoreNames,
                                          .scale = state.scale}};
    SeatOperationDisplay wins{DisplayParts(steps)};
};
