#pragma once

#include "table/seat_record.h"
#include "table/wall_geometry.h"
#include "table_units.h"

#include <QPointF>

#include <vector>

// A table after the per-hand resets, seen from the seat with bit 4: the seat
// to its right has bit 8, the one opposite bit 1 and the one to its left
// bit 2.
struct TileFlowWorld {
    static constexpr uint8_t OwnBit = 4;
    static constexpr uint8_t RightBit = 8;
    static constexpr uint8_t TopBit = 1;
    static constexpr uint8_t LeftBit = 2;
    static constexpr std::array<uint8_t, 4> Bits = {OwnBit, LeftBit, TopBit, RightBit};

    explicit TileFlowWorld(float scale = 1.0f)
        : units(scale, &loader)
    {
        loader.clock = &world.clock;
        const bool small = scale < 1;
        world.form.table.Pic1->setGeometry(0, 0, small ? 800 : 1024, small ? 600 : 768);
        units.display.ClearHandDisplay();
        units.display.ResetTableDisplay();
        for (int seat = 0; seat < 4; ++seat)
            table.custom[seat].Seat = Bits[seat];
        table.IndicatorImage = 135;
        loader.loads.clear();
        world.journal.clear();
    }

    // The resource id of tile picture `picture`.
    int TileId(int picture) const { return world.state.pictureIds.TilePicIds[picture].toInt(); }
    PictureControl& Image(int index) { return *world.form.table.MJ_Image[index]; }
    QRectF Rect(int index) { return Image(index).exactGeometry(); }
    // Stacking among the table's controls: a higher value lies in front.
    int Depth(int index) { return world.form.table.Pic1->children().indexOf(&Image(index)); }

    void Give(uint8_t bit, uint8_t count, std::array<int16_t, 4> tiles = {})
    {
        units.tileFlow.GiveTiles(bit, count, tiles);
    }
    void Draw(uint8_t bit, int16_t tile = 0) { Give(bit, 1, {0, 0, 0, tile}); }

    // A discard lying in the centre, as the discard display leaves it.
    void Pending(int seat, int image)
    {
        tick.LastDiscardImage = image;
        table.LastDiscardSeat = static_cast<uint8_t>(seat);
    }

    TimedPictureLoader loader;
    TableUnits units;
    TableWorld& world = units.world;
    TableState& table = world.state.table;
    TickState& tick = world.state.tick;
};
