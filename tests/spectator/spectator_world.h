#pragma once

#include "core/sound_player.h"
#include "doubles/table_world.h"
#include "spectator/spectator_tile_displays.h"
#include "table/seat_record.h"
#include "table/table_display.h"
#include "table/table_spectator_table.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"

#include <QEvent>
#include <QObject>
#include <QStringList>

// What the main sound buffer was asked to do, with whole file names.
class FullNamePlayer : public SoundPlayer {
public:
    void PlaySoundFile(const QString& file, bool looping) override
    {
        calls << QStringLiteral("play %1%2").arg(file, looping ? QStringLiteral(" looping") : QString());
    }
    void StopSound() override { calls << QStringLiteral("stop"); }
    void SetSoundVolume(int volume) override { calls << QStringLiteral("volume %1").arg(volume); }
    void PlayEffectOnChannel(const QString& file, int channel) override
    {
        calls << QStringLiteral("effect %1 %2").arg(file).arg(channel);
    }
    QStringList calls;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// A watched table after the per-hand resets, seen from the watched seat
// with bit 4: the seat to its right has bit 8, the one opposite bit 1 and
// the one to its left bit 2. The wall is laid out; the indicator lies on
// control 100.
struct SpectatorWorld : TableWorld {
    static constexpr uint8_t WatchedBit = 4;
    static constexpr uint8_t RightBit = 8;
    static constexpr uint8_t TopBit = 1;
    static constexpr uint8_t LeftBit = 2;
    static constexpr std::array<uint8_t, 4> Bits = {WatchedBit, LeftBit, TopBit, RightBit};
    static constexpr int Indicator = 100;

    explicit SpectatorWorld(float scale = 1.0f, PictureLoader* loader = nullptr)
        : TableWorld(scale)
        , loaderInUse(loader ? *loader : pictures)
    {
        const bool small = scale < 1;
        form.table.Pic1->setGeometry(0, 0, small ? 800 : 1024, small ? 600 : 768);
        display.ClearHandDisplay();
        display.ResetTableDisplay();
        for (int seat = 0; seat < 4; ++seat) {
            table.custom[seat].Seat = Bits[seat];
            table.Detail[seat].Dialect = QStringLiteral("27");
            table.Detail[seat].VoiceCode = QStringLiteral("10");
            table.Detail[seat].Sex = 0;
            table.Detail[seat].VoiceSet = 2;
        }
        table.IndicatorImage = Indicator;
        table.IndicatorTile = 0x28;
        state.sound.VoicePath = QStringLiteral("/common/langkmj/");
        pictures.loads.clear();
    }

    // The resource id of tile picture `picture`.
    int TileId(int picture) const { return state.pictureIds.TilePicIds[picture].toInt(); }
    PictureControl& Image(int index) { return *form.table.MJ_Image[index]; }
    QRectF Rect(int index) { return Image(index).exactGeometry(); }
    // Stacking among the table's controls: a higher value lies in front.
    int Depth(int index) { return form.table.Pic1->children().indexOf(&Image(index)); }
    int SlotImage(int seat, int slot) const { return table.custom[seat].Hand[slot].ImageIndex; }

    void Give(uint8_t bit, uint8_t count, std::array<int16_t, 4> tiles = {})
    {
        displays.SpectatorGiveTiles(bit, count, tiles);
    }
    void Draw(uint8_t bit, int16_t tile = 0) { Give(bit, 1, {0, 0, 0, tile}); }
    // The deal of twelve as the dispatcher hands it on: each batch to the
    // watched seat, then right, top and left.
    void DealTwelve(const std::array<std::array<int16_t, 4>, 3>& batches)
    {
        for (const auto& batch : batches) {
            for (uint8_t bit : {WatchedBit, RightBit, TopBit, LeftBit})
                Give(bit, 4, batch);
        }
    }
    void Discard(uint8_t bit, int16_t tile) { displays.SpectatorShowDiscard(bit, tile); }

    PictureLoader& loaderInUse;
    TableState& table = state.table;
    TableDisplay display{form,          state.table,  state.tick,   state.link, state.session,
                         state.scale,   state.launch, propHost,     chatWindow};
    TileImages tiles{form.table, loaderInUse, state.pictureIds};
    FullNamePlayer player;
    TableSpectatorTable spectatorTable{TileFlowParts{.clock = clock,
                                                     .table = form.table,
                                                     .state = state.table,
                                                     .tick = state.tick,
                                                     .tiles = tiles,
                                                     .scale = state.scale,
                                                     .sound = state.sound,
                                                     .player = player}};
    SpectatorTileDisplays displays{SpectatorTileParts{.clock = clock,
                                                      .table = spectatorTable,
                                                      .controls = form.table,
                                                      .scale = state.scale,
                                                      .sound = state.sound,
                                                      .player = player}};
};
