#pragma once

#include "doubles/recorder.h"
#include "doubles/screenshot.h"
#include "doubles/table_world.h"
#include "results/seams/score_names.h"
#include "spectator/spectator_geometry.h"
#include "spectator/spectator_operation_display.h"
#include "table/seat_record.h"
#include "table/table_hand_wins.h"
#include "table/table_layout.h"
#include "table/table_spectator_table.h"
#include "table/tile_flow_parts.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"

#include <QEvent>
#include <QTest>
#include <QRectF>

#include <gtest/gtest.h>

// The score sheet's name labels, noted as "seat colour".
class RecordingScoreNames : public ScoreNames, public Recorder {
public:
    void SetNameColour(int seat, const QColor& colour) override
    {
        note(QStringLiteral("name %1 %2").arg(seat).arg(colour.name()));
    }
};

// A view's meld tile size at full scale or 0.78125, as the claims lay tiles.
inline QSizeF MeldSize(float scale, int view)
{
    const std::array<QSizeF, 4> full = {QSizeF(45, 56), QSizeF(45, 35), QSizeF(34, 40), QSizeF(45, 35)};
    const std::array<QSizeF, 4> small = {QSizeF(35, 44), QSizeF(35, 27), QSizeF(27, 31), QSizeF(35, 27)};
    return scale == 1.0f ? full.at(view) : small.at(view);
}

// Notes each time a control is painted, with how long the clock had slept.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& watched, const VirtualClock& clock)
        : m_clock(clock)
    {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paintedAtSleptMs.push_back(m_clock.sleptMs());
        return false;
    }
    std::vector<qint64> paintedAtSleptMs;

private:
    const VirtualClock& m_clock;
};

// A spectator's table in the middle of a hand, over the real seat records
// and tile controls. The watched seat is bit 4, so the left seat is bit 2,
// the top seat bit 1 and the right seat bit 8. Every seat holds thirteen
// face-down tiles in slots 4..16 (controls 20 x seat + 0..12) at their hand
// places; the left seat's latest discard (control 120) lies in its pool and
// is the latest discard. The table is live.
struct SpectatorOperationWorld : TableWorld {
    static constexpr std::array<uint8_t, 4> SeatBits = {4, 2, 1, 8};
    static constexpr int DiscardImage = 120;
    static constexpr TileCode DiscardTile = 0x23;

    explicit SpectatorOperationWorld(float scale = 1.0f, PictureLoader* loader = nullptr)
        : TableWorld(scale)
        , loaderInUse(loader ? *loader : pictures)
    {
        scoreNames.journal = &journal;
        form.table.Pic1->setGeometry(0, 0, qRound(1024 * scale), qRound(768 * scale));
        form.seats.Tou[2]->setExactGeometry(QRectF(470 * scale, 10 * scale, 80 * scale, 80 * scale));
        TableState& table = state.table;
        table.SpectatorLive = true;
        table.WildTile = 0x29;
        const auto origins = SeatOriginsAt(scale, scale);
        for (int seat = 0; seat < 4; ++seat) {
            SeatRecord& record = table.custom[seat];
            record.Seat = SeatBits[seat];
            record.HandX = origins[seat].HandX;
            record.HandY = origins[seat].HandY;
            record.PoolX = record.PoolOriginX = origins[seat].PoolX;
            record.PoolY = record.PoolOriginY = origins[seat].PoolY;
            const QSize hand = HandTileSize(seat, scale, scale);
            for (int k = 4; k < 17; ++k) {
                const auto image = static_cast<int16_t>(20 * seat + k - 4);
                record.Hand[k] = HandSlot{SlotConcealed, static_cast<TileCode>(0x41 + (k % 9)), image};
                const QPointF place = HandSlotPlace(seat, k, QPoint(record.HandX, record.HandY),
                                                    static_cast<int16_t>(hand.width()), scale);
                Tile(image).setExactGeometry(QRectF(place, QSizeF(hand)));
                tiles.SetTileImage(image, StandingBackOf(seat));
            }
            record.FirstConcealed = 4;
            record.ConcealedCount = 13;
            table.Detail[seat].Dialect = QStringLiteral("27");
            table.Detail[seat].VoiceCode = QStringLiteral("10");
            table.Detail[seat].Sex = 0;
            table.Detail[seat].VoiceSet = 2;
        }
        state.tick.LastDiscardImage = -1;
        state.sound.VoicePath = QStringLiteral("/common/langkmj/");
        LayDiscard(1, DiscardImage, DiscardTile);
    }

    // A discard laid into its pool as the spectator's discard display lays
    // it: the latest discard, where it lies, and the pool cursor moved on.
    void LayDiscard(int seat, int image, TileCode tile)
    {
        const SeatRecord& record = state.table.custom[seat];
        spectatorTable.SetLastDiscardPlace(QPoint(record.PoolX, record.PoolY));
        spectatorTable.SetLastDiscardSeat(seat);
        spectatorTable.SetLastDiscardImage(image);
        spectatorTable.SetLastDiscardTile(tile);
        tiles.SetTileImage(image, TilePictureIndex(seat, tile));
        spectatorTable.LayInPool(seat, static_cast<int16_t>(image));
    }

    // The window laid out as the program lays it at this world's scale, on
    // loader's pictures, shown.
    void LayOutTable(PictureLoader& loader)
    {
        const float scale = state.scale.ScaleX;
        const bool small = scale < 1;
        form.setGeometry(0, 0, small ? 800 : 1024, small ? 600 : 768);
        form.ShowTablePicture(small);
        TableLayout layout(form, state.session, state.scale, loader, state.pictureIds, propHost, seatVideo);
        layout.LayoutPlayerPanels();
        layout.LayoutPlayArea();
    }
    void SaveScreenshot(const QString& name)
    {
        KeepScreenshot(form.grab().toImage(),
                       QStringLiteral("%1-%2x%3.png").arg(name).arg(form.width()).arg(form.height()));
        ExpectTableLaidOut(form, state.scale.ScaleX);
    }

    // The window on the screen, so that painting reaches it.
    void ShowWindow()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void Show(int16_t op, int seat, std::array<int16_t, 3> words)
    {
        display.SpectatorShowOperation(op, SeatBits[seat], words);
    }

    PictureControl& Tile(int image) { return *form.table.MJ_Image[image]; }
    PictureControl& SlotTile(int seat, int slot) { return Tile(state.table.custom[seat].Hand[slot].ImageIndex); }
    SeatRecord& Seat(int seat) { return state.table.custom[seat]; }
    // The resource id of tile picture `picture`.
    int TilePicture(int picture) const { return state.pictureIds.TilePicIds[picture].toInt(); }
    // Where a control stands in the table's stacking: higher is more in front.
    int StackingOf(int image) { return static_cast<int>(form.table.Pic1->children().indexOf(&Tile(image))); }

    PictureLoader& loaderInUse;
    TileImages tiles{form.table, loaderInUse, state.pictureIds};
    TableSpectatorTable spectatorTable{TileFlowParts{.clock = clock,
                                                     .table = form.table,
                                                     .state = state.table,
                                                     .tick = state.tick,
                                                     .tiles = tiles,
                                                     .scale = state.scale,
                                                     .sound = state.sound,
                                                     .player = soundPlayer}};
    TableHandWins handWins{state.table};
    RecordingScoreNames scoreNames;
    SpectatorOperationDisplay display{SpectatorOperationParts{.table = spectatorTable,
                                                              .wins = handWins,
                                                              .scoreNames = scoreNames,
                                                              .panels = form.seats,
                                                              .pictures = loaderInUse,
                                                              .pictureIds = state.pictureIds,
                                                              .scale = state.scale,
                                                              .sound = state.sound,
                                                              .player = soundPlayer,
                                                              .clock = clock}};
};
