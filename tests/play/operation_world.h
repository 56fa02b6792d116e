#pragma once

#include "doubles/recorder.h"
#include "doubles/screenshot.h"
#include "doubles/table_world.h"
#include "play/one_tile_kongs.h"
#include "play/own_melds.h"
#include "play/seat_operation_display.h"
#include "play/showdown.h"
#include "play/win_display.h"
#include "table/seat_record.h"
#include "table/table_layout.h"
#include "table/table_seat_melds.h"
#include "table/table_showdown_tiles.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"

#include <QImage>
#include <QRectF>

#include <gtest/gtest.h>

// The own melds, one-tile kongs and wins as the operation display calls them.
class RecordingMeldParts : public OwnMelds, public OneTileKongs, public WinDisplay, public Recorder {
public:
    void ShowOwnChow(int slotA, int slotB, const std::array<int16_t, 3>&) override
    {
        note(QStringLiteral("ShowOwnChow %1 %2").arg(slotA).arg(slotB));
    }
    void ShowOwnPung(const std::array<int16_t, 3>&) override { note(QStringLiteral("ShowOwnPung")); }
    void ShowOwnKong(int slot, const std::array<int16_t, 3>&) override
    {
        note(QStringLiteral("ShowOwnKong %1").arg(slot));
    }
    void ShowOwnConcealedKong(int slot, const std::array<int16_t, 3>&) override
    {
        note(QStringLiteral("ShowOwnConcealedKong %1").arg(slot));
    }
    void ShowOwnOneTileKong(int slot) override { note(QStringLiteral("ShowOwnOneTileKong %1").arg(slot)); }
    void ShowOneTileKong(int seat, const std::array<int16_t, 3>&) override
    {
        note(QStringLiteral("ShowOneTileKong %1").arg(seat));
    }
    void SetExpectedWinners(const std::array<int16_t, 3>& tiles) override
    {
        note(QStringLiteral("SetExpectedWinners %1").arg(tiles[2]));
    }
    void PlayWinAnimations(int16_t op, const std::array<int16_t, 3>&) override
    {
        note(QStringLiteral("PlayWinAnimations %1").arg(op));
    }
    void ShowWin(int seat) override { note(QStringLiteral("ShowWin %1").arg(seat)); }
};

// The operation display over the real seat records and tile controls. The
// own seat is bit 4, so the left seat is bit 2, the top seat bit 1 and the
// right seat bit 8. Every seat holds thirteen face-down tiles in slots 4..16
// (controls 20 per seat apart), laid out from its hand origin; the claimed
// discard is control 120.
struct OperationWorld : TableWorld {
    static constexpr uint8_t OwnSeatBit = 4;
    static constexpr std::array<uint8_t, 4> SeatBits = {4, 2, 1, 8};
    static constexpr int DiscardImage = 120;

    explicit OperationWorld(float scale = 1.0f, PictureLoader* loader = nullptr)
        : TableWorld(scale)
        , loaderInUse(loader ? *loader : pictures)
    {
        parts.journal = &journal;
        form.table.Pic1->setGeometry(0, 0, qRound(1024 * scale), qRound(768 * scale));
        form.seats.Tou[2]->setExactGeometry(QRectF(470 * scale, 10 * scale, 80 * scale, 80 * scale));
        TableState& table = state.table;
        const std::array<QPointF, 4> origins = {QPointF(40, 660), QPointF(160, 60), QPointF(820, 20),
                                                QPointF(880, 700)};
        for (int seat = 0; seat < 4; ++seat) {
            SeatRecord& record = table.custom[seat];
            record.Seat = SeatBits[seat];
            record.HandX = static_cast<int16_t>(origins[seat].x() * scale);
            record.HandY = static_cast<int16_t>(origins[seat].y() * scale);
            record.FirstConcealed = 4;
            record.ConcealedCount = 13;
            record.MeldCursor = 4;
            for (int k = 4; k < 17; ++k) {
                const auto image = static_cast<int16_t>(20 * seat + k - 4);
                record.Hand[k] = HandSlot{SlotConcealed, static_cast<TileCode>(0x41 + (k % 9)), image};
                form.table.MJ_Image[image]->setExactGeometry(QRectF(record.HandX, record.HandY + 10 * k, 30, 40));
                form.table.MJ_Image[image]->show();
            }
            table.Detail[seat].Dialect = QStringLiteral("27");
            table.Detail[seat].VoiceCode = QStringLiteral("30");
            table.Detail[seat].Sex = 1;
            table.Detail[seat].VoiceSet = static_cast<uint8_t>(seat);
        }
        state.tick.LastDiscardImage = DiscardImage;
        state.sound.SoundFile[DiscardSlot] = QStringLiteral("/common/music/dapai.wav");
        state.sound.VoicePath = QStringLiteral("/common/langkmj/");
    }

    // The window laid out as the program lays it at this world's scale, on
    // loader's pictures; the other seats' hands start where that layout puts them.
    void LayOutTable(PictureLoader& loader)
    {
        const float scale = state.scale.ScaleX;
        const bool small = scale < 1;
        form.setGeometry(0, 0, small ? 800 : 1024, small ? 600 : 768);
        form.ShowTablePicture(small);
        TableLayout layout(form, state.session, state.scale, loader, state.pictureIds, propHost, seatVideo);
        layout.LayoutPlayerPanels();
        layout.LayoutPlayArea();
        const auto origins = SeatOriginsAt(scale, scale);
        for (int seat = 1; seat < 4; ++seat) {
            state.table.custom[seat].HandX = origins[seat].HandX;
            state.table.custom[seat].HandY = origins[seat].HandY;
        }
    }
    // For a person to look at: the window saved as name-WxH.png, laid out
    // by LayOutTable; the picture, for the test's own checks.
    QImage SaveScreenshot(const QString& name)
    {
        const QImage shot = form.grab().toImage();
        KeepScreenshot(shot, QStringLiteral("%1-%2x%3.png").arg(name).arg(form.width()).arg(form.height()));
        ExpectTableLaidOut(form, state.scale.ScaleX);
        ExpectTableDrawn(shot, form);
        return shot;
    }
    // The display's parts with the given wins.
    OperationDisplayParts DisplayParts(WinDisplay& wins)
    {
        return OperationDisplayParts{.seats = seatMelds,
                                     .tick = state.tick,
                                     .play = state.play,
                                     .panels = form.seats,
                                     .pictures = loaderInUse,
                                     .pictureIds = state.pictureIds,
                                     .scale = state.scale,
                                     .sound = state.sound,
                                     .player = soundPlayer,
                                     .ownMelds = parts,
                                     .oneTileKongs = parts,
                                     .wins = wins,
                                     .showdown = showdown};
    }

    PictureControl& Tile(int image) { return *form.table.MJ_Image[image]; }
    PictureControl& SlotTile(int seat, int slot) { return Tile(state.table.custom[seat].Hand[slot].ImageIndex); }
    // The resource id of tile picture `picture`.
    int TilePicture(int picture) const { return state.pictureIds.TilePicIds[picture].toInt(); }

    PictureLoader& loaderInUse;
    RecordingMeldParts parts;
    TileImages tiles{form.table, loaderInUse, state.pictureIds};
    TableSeatMelds seatMelds{state.table, tiles};
    TableShowdownTiles showdownTiles{state.table, state.tick, tiles, state.scale};
    Showdown showdown{showdownTiles, state.scale, state.launch};
    SeatOperationDisplay display{DisplayParts(parts)};
};
