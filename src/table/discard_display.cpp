#include "table/discard_display.h"

#include "core/sound_player.h"
#include "core/sound_state.h"
#include "core/tick_state.h"
#include "platform/waits.h"
#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "protocol/voice_names.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"
#include "ui/table_controls.h"

namespace {

constexpr float DiscardPause = 0.05f;

// Centre tile sizes of the left, top and right seats' discards, design pixels.
constexpr std::array<std::array<float, 2>, 4> CentreSizes = {{{0, 0}, {48, 35}, {30, 36}, {48, 35}}};

} // namespace

DiscardDisplay::DiscardDisplay(TileFlowParts parts)
    : m_parts(parts)
{
}

void DiscardDisplay::ShowDiscard(uint8_t seatBit, int16_t tile)
{
    TableState& table = m_parts.state;
    SleepSeconds(m_parts.clock, DiscardPause);
    table.LastDiscardTile = tile;
    // A tile just discarded is in the centre, whatever kept the previous
    // latest discard out of the pools (a kong, or a rebuild that laid it).
    table.DiscardTaken = false;
    table.DiscardFiled = false;
    const int seat = RelativeSeat(table.custom[0].Seat, seatBit);
    SayTile(seat, tile);
    table.LastDiscardSeat = static_cast<uint8_t>(seat);
    if (seat != 0)
        TurnIntoCentre(seat, tile);
    m_parts.tiles.Tile(table.IndicatorImage).raise();
}

// A voice that cannot be played is simply not heard.
void DiscardDisplay::SayTile(int seat, int16_t tile)
{
    if (!m_parts.sound.SoundOn)
        return;
    const PlayerDetail& detail = m_parts.state.Detail[seat];
    const VoiceFields voice{detail.Dialect, detail.VoiceCode, detail.Sex, detail.VoiceSet};
    m_parts.player.PlaySoundFile(VoiceFileName(m_parts.sound.VoicePath, voice, TileVoiceEnding(tile)), false);
    m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
}

void DiscardDisplay::TurnIntoCentre(int seat, int16_t tile)
{
    TableState& table = m_parts.state;
    SeatRecord& record = table.custom[seat];
    const int16_t w = RoundHalfEven(CentreSizes[seat][0] * m_parts.scale.ScaleX);
    const int16_t h = RoundHalfEven(CentreSizes[seat][1] * m_parts.scale.ScaleY);
    table.TileWidth[seat] = w;
    table.TileHeight[seat] = h;

    const int last = record.FirstConcealed + record.ConcealedCount - 1;
    if (record.ConcealedCount <= 0 || last < 0 || last >= HandSlotCount)
        throw RunTimeError("discarding seat holds no concealed tile");
    const int16_t image = record.Hand[last].ImageIndex;
    m_parts.tick.LastDiscardImage = image;
    // A code that is no tile has no face: the tile goes to the centre as it is.
    if (IsTile(tile))
        m_parts.tiles.SetTileImage(image, TilePictureIndex(seat, tile));
    else
        qWarning("discard code %d is no tile; shown without its face", tile);

    // Centred by its size in the hand, so the wider centre tile sits a
    // little right of (and above) the exact centre.
    PictureControl& control = m_parts.tiles.Tile(image);
    const QRectF handSize = control.exactGeometry();
    const PictureControl& picture = *m_parts.table.Pic1;
    control.setExactGeometry(QRectF((picture.width() - handSize.width()) / 2,
                                    (picture.height() - handSize.height()) / 2, w, h));
    if (seat == 3)
        control.lower();
    else
        control.raise();
    --record.ConcealedCount;
}
