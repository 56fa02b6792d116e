/*
 * Turns the server's tile frames into table changes: dealing, discards, draws, melds, the wild and
 * indicator tiles, and the showdown reveal. Each handler sends its tiles to the spectator displays
 * or to the tile flow, depending on SpectatorMode. The non-spectator paths keep
 * TableState.SeenCount up to date through CountSeen. Wall positions are image indices from 0 to
 * 135 that wrap; AnnounceWildTile advances WallHead, and RevealTiles reads both ends of the shared
 * TableState.
 */
#include "dispatch/dispatcher.h"

#include "core/link_state.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/session_state.h"
#include "core/sound_player.h"
#include "core/sound_state.h"
#include "core/zhahu_notice.h"
#include "play/operation_display.h"
#include "protocol/frame_reader.h"
#include "protocol/launch_line.h"
#include "protocol/tiles.h"
#include "protocol/voice_names.h"
#include "social/prop_show_reset.h"
#include "spectator/spectator_displays.h"
#include "table/discard_pool.h"
#include "table/hand_order.h"
#include "table/indicator_tile.h"
#include "table/seat_record.h"
#include "table/tile_flow.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "video/table_video_links.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// The deal frame holds the own tiles as (rank, suit nibble) byte pairs.
constexpr int DealTilesOffset = 16;
constexpr int DealFrameTiles = 12;
constexpr int TilesPerPass = 4;
constexpr int MaxDealPasses = DealFrameTiles / TilesPerPass;

constexpr int SpecialKongModeByte = 16;
constexpr int SecondPiziByte = 22;
constexpr int16_t RedDragonKongMode = 2;
constexpr int16_t IndicatorKongMode = 3;

constexpr int ShowdownTilesOffset = 16;
constexpr int WallImages = 136;

constexpr int16_t OpChow = 4;
constexpr int16_t OpPung = 8;
constexpr int16_t OpExposedKong = 16;
constexpr int16_t OpOneTileKong = 64;

// Passes of four tiles the deal asks for: per-seat tiles / 4, less 1, rounded
// half to even, is the last pass.
int DealPasses(int16_t tilesPerSeat)
{
    // E.g. 13 tiles per seat: 3.25 - 1 = 2.25 rounds to 2, giving 3 passes; 10 tiles: 1.5 rounds
    // to 2, giving 3 passes; 2 tiles: -0.5 rounds to 0, giving 1 pass; 0 tiles: -1, and the max
    // below gives 0 passes.
    const long lastPass = std::lrint(tilesPerSeat / double(TilesPerPass) - 1);
    // Asking for more passes than the 12 frame tiles fill, e.g. 16 per seat asking for 4, is cut
    // to 3.
    if (lastPass + 1 > MaxDealPasses) {
        qWarning("deal frame asks for %d tiles per seat; dealing the %d it holds", tilesPerSeat, DealFrameTiles);
        return MaxDealPasses;
    }
    return static_cast<int>(std::max(lastPass + 1, 0L));
}

} // namespace

void Dispatcher::CountSeen(TileCode tile, int16_t count)
{
    if (!IsTile(tile)) {
        qWarning("tile code %d is no tile; not counted as seen", tile);
        return;
    }
    m_parts.table.SeenCount[SuitIndex(tile)][Rank(tile)] += count;
}

void Dispatcher::PlayTileSound(int slot)
{
    if (!m_parts.sound.SoundOn)
        return;
    m_parts.player.PlaySoundFile(m_parts.sound.SoundFile[slot], false);
    m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
}

void Dispatcher::GiveTilesTo(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles)
{
    if (m_parts.launch.SpectatorMode)
        m_parts.spectator.SpectatorGiveTiles(seatBit, count, tiles);
    else
        m_parts.tileFlow.GiveTiles(seatBit, count, tiles);
}

void Dispatcher::Deal(CommandInfo& info)
{
    TableState& table = m_parts.table;
    m_parts.tableVideo.ConnectTableVideo();
    // The first deal frame of a hand finds the own hand empty.
    if (table.custom[0].ConcealedCount == 0 && m_parts.props.Prop_GameDllState() > 0)
        m_parts.propShow.ResetPropShow();

    const FrameReader frame(m_parts.link.Msg);
    std::array<int16_t, DealFrameTiles> tiles{};
    for (int k = 0; k < DealFrameTiles; ++k) {
        // Each code is the rank plus 16 times the suit nibble, e.g. rank 5 with suit 2 gives 37.
        tiles[k] = static_cast<int16_t>(frame.byte(DealTilesOffset + 2 * k) +
                                        16 * frame.byte(DealTilesOffset + 2 * k + 1));
    }
    table.DiscardTaken = false;

    // info is reused as the outgoing command, so once a pass has run, the caller's Seat and value
    // words hold the last seat and pass after Deal returns.
    const int passes = DealPasses(info.value[1]);
    const int ownIndex = BitToIndex(table.custom[0].Seat);
    for (int p = 0; p < passes; ++p) {
        for (int k = 0; k < TilesPerPass; ++k)
            info.value[k] = tiles[TilesPerPass * p + k];
        // Every seat is handed the own four; only the own seat shows their faces.
        for (int k = 0; k < 4; ++k) {
            // Seats are served starting with the own seat, e.g. own index 2 gives the order 2, 3,
            // 0, 1.
            info.Seat = IndexToBit(static_cast<uint8_t>((k + ownIndex) % 4));
            PlayTileSound(DrawSlot);
            GiveTilesTo(info.Seat, TilesPerPass, info.value);
        }
    }
}

void Dispatcher::Discard(const CommandInfo& info)
{
    m_parts.tableVideo.ConnectTableVideo();
    PlayTileSound(DiscardSlot);
    if (m_parts.session.ZhahuShown) {
        m_parts.zhahu.hide();
        m_parts.session.ZhahuShown = false;
    }
    const int16_t tile = info.value[3];
    // A spectator sees the discard, but it is never counted as seen.
    if (m_parts.launch.SpectatorMode) {
        m_parts.spectator.SpectatorShowDiscard(info.Seat, tile);
        return;
    }
    m_parts.tileFlow.ShowDiscard(info.Seat, tile);
    CountSeen(tile, 1);
}

void Dispatcher::DrawTile(const CommandInfo& info)
{
    // The drawn tile travels in the last value word, where the displays of a
    // single tile read it.
    GiveTilesTo(info.Seat, 1, info.value);
}

void Dispatcher::SeatOperation(const CommandInfo& info)
{
    const int16_t op = info.value[0];
    const std::array<int16_t, 3> tiles{info.value[1], info.value[2], info.value[3]};
    if (m_parts.launch.SpectatorMode) {
        m_parts.spectator.SpectatorShowOperation(op, info.Seat, tiles);
        return;
    }
    switch (op) {
    // Chow and pung count the two tiles in value[1] and value[2]; an exposed kong counts value[3]
    // three times; a one-tile kong counts value[3] once; any other code is shown without counting.
    case OpChow:
    case OpPung:
        // The claimed discard was counted when it was discarded.
        CountSeen(tiles[0], 1);
        CountSeen(tiles[1], 1);
        // A discard a rebuild laid in its pool leaves it for the meld.
        TakeFiledDiscardBack(m_parts.table);
        break;
    case OpExposedKong:
        CountSeen(tiles[2], 3);
        TakeFiledDiscardBack(m_parts.table);
        break;
    case OpOneTileKong:
        CountSeen(tiles[2], 1);
        break;
    default:
        break;
    }
    m_parts.operations.ShowSeatOperation(op, info.Seat, tiles);
}

void Dispatcher::AnnounceWildTile(const CommandInfo& info)
{
    TableState& table = m_parts.table;
    const FrameReader frame(m_parts.link.Msg);
    // Only the low byte of each value word is taken as the tile code.
    table.IndicatorTile = static_cast<TileCode>(info.value[3] & 0xFF);
    table.WildTile = static_cast<TileCode>(info.value[2] & 0xFF);
    table.SpecialKongMode = RedDragonKongMode;
    // The mode stays red-dragon unless frame byte 16 says indicator mode, and only then is
    // SecondPiziTile read from byte 22.
    if (frame.byte(SpecialKongModeByte) == IndicatorKongMode) {
        table.SpecialKongMode = IndicatorKongMode;
        table.SecondPiziTile = frame.byte(SecondPiziByte);
    }

    if (IsTile(table.WildTile)) {
        PictureControl& panel = *m_parts.form.table.CB_Image;
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.TilePicIds[LargeFacePictureIndex(table.WildTile)], panel);
        panel.show();
    } else {
        qWarning("wild tile code %d is no tile; the wild-tile panel stays as it was", table.WildTile);
    }

    table.IndicatorImage = table.WallHead;
    // The indicator takes the head image and the head moves one on with wrapping: head 135 gives
    // indicator image 135 and a new head of 0.
    table.WallHead = static_cast<int16_t>((table.WallHead + 1) % WallImages);
    if (IsTile(table.IndicatorTile))
        ShowIndicatorTile(table, m_parts.tiles, m_parts.scale);
    else
        qWarning("indicator code %d is no tile; the wall shows it face down", table.IndicatorTile);
    if (!m_parts.launch.SpectatorMode)
        SortAndDrawHand(table, m_parts.tiles, 0, table.custom[0].ConcealedCount);
    CountSeen(table.IndicatorTile, 1);
}

void Dispatcher::RevealTiles(const CommandInfo& info)
{
    TableState& table = m_parts.table;
    m_parts.operations.RevealSeatTiles(info.Seat, info.value);
    // The wall tiles of the showdown come with the first reveal of a hand.
    if (table.ShowdownCount != 0)
        return;
    const FrameReader frame(m_parts.link.Msg);
    // Slots holding 0 are stored but not counted.
    for (int k = 0; k < ShowdownSlots; ++k) {
        table.ShowdownTile[k] = frame.byte(ShowdownTilesOffset + k);
        if (table.ShowdownTile[k] != 0)
            ++table.ShowdownCount;
    }
    // The next two replacement draws, then the next draws from the head.
    const int tail = table.WallTail;
    table.ShowdownImage[0] = static_cast<int16_t>(tail);
    // An even tail pairs with the next image and an odd one with the image three back: tail 10
    // gives 11, tail 11 gives 8, and tail 1 wraps to 134.
    table.ShowdownImage[1] = static_cast<int16_t>(tail % 2 == 0 ? (tail + 1) % WallImages
                                                                : (tail - 3 + WallImages) % WallImages);
    // Slots from 2 on take consecutive head images, e.g. k = 2 is WallHead and k = 3 is WallHead +
    // 1; images 0 and 1 are set whatever the count.
    for (int k = 2; k < table.ShowdownCount; ++k)
        table.ShowdownImage[k] = static_cast<int16_t>((table.WallHead + k - 2) % WallImages);
}
