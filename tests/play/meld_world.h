#pragma once

#include "play/one_tile_kong_display.h"
#include "play/own_meld_drawing.h"
#include "play_world.h"
#include "table/table_meld_tiles.h"

#include <QRectF>

#include <vector>

// The meld layouts over the real table side: every seat has its hand origin,
// and the tile sizes are the meld sizes the operation display writes before
// it lays a meld. Images from 100 on stand for tiles outside the own hand.
struct MeldWorld : PlayWorld {
    static constexpr int DiscardImage = 100;

    explicit MeldWorld(float scale = 1.0f)
        : PlayWorld(scale)
    {
        const auto origins = SeatOriginsAt(scale, scale);
        for (int seat = 1; seat < 4; ++seat) {
            state.table.custom[seat].HandX = origins[seat].HandX;
            state.table.custom[seat].HandY = origins[seat].HandY;
            state.table.custom[seat].MeldCursor = 4;
        }
        state.table.custom[0].MeldCursor = 3;
    }

    // What the operation display writes first; deal before it, since the own
    // row is laid at the hand size.
    void UseMeldSizes()
    {
        const int sizes[4][2] = {{45, 60}, {45, 35}, {34, 40}, {45, 35}};
        for (int seat = 0; seat < 4; ++seat)
            meldTiles.SetDesignTileSize(seat, sizes[seat][0], sizes[seat][1]);
    }

    SeatRecord& Seat(int seat) { return state.table.custom[seat]; }
    HandSlot& Slot(int seat, int slot) { return state.table.custom[seat].Hand[slot]; }
    int TileId(int picture) const { return state.pictureIds.TilePicIds[picture].toInt(); }
    int Picture(int image) { return Tile(image).resourceId(); }
    QRectF Rect(int image) { return Tile(image).exactGeometry(); }
    // Stacking among the table's controls: a higher value lies in front.
    int Depth(int image) { return form.table.Pic1->children().indexOf(&Tile(image)); }

    // Another seat's face-down hand from FirstConcealed, images from `image`.
    void DealOther(int seat, int count, int image)
    {
        SeatRecord& record = Seat(seat);
        record.ConcealedCount = static_cast<int16_t>(count);
        for (int k = 0; k < count; ++k) {
            const int slot = record.FirstConcealed + k;
            record.Hand[slot] = HandSlot{SlotConcealed, 0, static_cast<int16_t>(image + k)};
            Tile(image + k).setExactGeometry(QRectF(record.HandX + k, record.HandY + 3 * k, 40, 30));
            tiles.SetTileImage(image + k, TilePictureIndex(seat, 0x11));
        }
    }

    // The images of the own concealed row, in slot order.
    std::vector<int> RowImages()
    {
        const SeatRecord& own = Seat(0);
        std::vector<int> images;
        for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k)
            images.push_back(own.Hand[k].ImageIndex);
        return images;
    }

    TableMeldTiles meldTiles{state.table, state.tick, tiles, state.scale};
    OwnMeldDrawing ownMelds{meldTiles, state.scale};
    OneTileKongDisplay oneTileKongs{meldTiles, ownMelds, state.play, state.scale};
};
