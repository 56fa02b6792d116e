/*
 * Shows an operation that the server reports for a seat. It turns the seat bit into a relative
 * seat, sets the meld tile sizes and counts the operation. For another seat it also shows the
 * speech bubble and word picture, plays the slap and the call, and starts the bubble timer in the
 * tick state. It then runs the win animations, lays out the meld, one-tile kong or win, and
 * restacks the side seats. RevealSeatTiles goes straight to Showdown.
 */
#include "play/seat_operation_display.h"

#include "core/sound_player.h"
#include "core/sound_state.h"
#include "core/tick_state.h"
#include "play/one_tile_kongs.h"
#include "play/showdown.h"
#include "play/win_display.h"
#include "protocol/operation_codes.h"
#include "protocol/tiles.h"
#include "protocol/voice_names.h"
#include "table/seams/meld_places.h"
#include "table/seams/seat_melds.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"
#include "ui/seat_panels.h"

#include <QRectF>

#include <cmath>

namespace {

// Entries of ActionPicIds.
constexpr int ChowWords = 0;
constexpr int PungWords = 1;
constexpr int KongWords = 2;
constexpr int ConcealedKongWords = 3;
constexpr int WildKongWords = 5;
constexpr int OneTileKongWords = 6;
constexpr int WinWords = 7;
constexpr int PiziKongWords = 8;

// Where the side seats' bubbles stand, design pixels.
constexpr int SideBubbleTop = 330;
constexpr int LeftBubbleLeft = 8;
constexpr int RightBubbleLeft = 936;

// Rounds to nearest with the current rounding mode, so 48 at a scale of 1.25 gives 60, then
// narrows to int16_t.
int16_t Scaled(int design, float factor)
{
    return static_cast<int16_t>(std::nearbyint(design * factor));
}

} // namespace

SeatOperationDisplay::SeatOperationDisplay(const OperationDisplayParts& parts)
    : m_parts(parts)
    , m_melds(parts)
{
}

void SeatOperationDisplay::ShowSeatOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles)
{
    // Sizes are set first on every operation because the meld layouts read TileWidth and
    // TileHeight.
    SetMeldTileSizes();
    const int seat = RelativeSeat(m_parts.seats.OwnSeat(), seatBit);
    m_parts.seats.CountOperation(op == Operation::Win);
    if (seat != 0) {
        // Only codes above 1 get a bubble; the slap and the call are reached either way.
        if (op > 1)
            ShowBubble(seat);
        if (m_parts.sound.SoundOn)
            m_parts.player.PlaySoundFile(m_parts.sound.SoundFile[DiscardSlot], false);
        Announce(op, seat, tiles);
        TickState& tick = m_parts.tick;
        tick.BubbleShown = true;
        tick.BubbleTicks = 0;
        // BubbleSeat counts from zero, so seats 1..3 map to 0..2, the same as the index into
        // Speak.
        tick.BubbleSeat = seat - 1;
        // The other seats' bubbles are hidden so only this one shows.
        for (int other = 1; other <= 3; ++other) {
            if (other != seat)
                m_parts.panels.Speak[other - 1]->hide();
        }
    }
    // This runs for every operation and for the own seat too; the method gets op and decides
    // itself.
    m_parts.wins.PlayWinAnimations(op, tiles);
    ShowMeld(op, seat, tiles);
    RestoreSideStacking(seat);
}

void SeatOperationDisplay::RevealSeatTiles(uint8_t seatBit, const std::array<int16_t, 4>& tiles)
{
    m_parts.showdown.RevealSeatTiles(seatBit, tiles);
}

void SeatOperationDisplay::SetMeldTileSizes()
{
    for (int view = 0; view < 4; ++view)
        m_parts.seats.SetTileSize(view, Scaled(MeldTileWidths[view], m_parts.scale.ScaleX),
                                  Scaled(OwnMeldTileHeights[view], m_parts.scale.ScaleY));
}

void SeatOperationDisplay::ShowBubble(int seat)
{
    const double sx = m_parts.scale.ScaleX;
    const double sy = m_parts.scale.ScaleY;
    PictureControl& bubble = *m_parts.panels.Speak[seat - 1];
    bubble.resizeExact(SpeakBubbleWidth * sx, SpeakBubbleHeight * sy);
    if (seat == 2) {
        // The top seat's bubble is set from Tou[2]'s geometry; the side seats use the fixed design
        // spots above.
        const QRectF head = m_parts.panels.Tou[2]->exactGeometry();
        bubble.moveExact(head.left() + 0.8 * head.width() - 60 * sx, head.top() + 0.8 * head.height() + 65 * sy);
    } else {
        bubble.moveExact((seat == 1 ? LeftBubbleLeft : RightBubbleLeft) * sx, SideBubbleTop * sy);
    }
    const QRectF at = bubble.exactGeometry();
    PictureControl& words = *m_parts.panels.Words;
    // The words sit 17% in and 24% down inside the bubble.
    words.moveExact(at.left() + 0.17 * at.width(), at.top() + 0.24 * at.height());
    bubble.show();
    words.show();
    // Both are raised after they are shown so they stand over the tiles.
    bubble.raise();
    words.raise();
}

void SeatOperationDisplay::Announce(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    const Call call = CallOf(op, seat, tiles);
    // A picture of -1 loads nothing.
    if (call.picture >= 0)
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.ActionPicIds[call.picture], *m_parts.panels.Words);
    // Expected winners are set even when the sound is off.
    if (op == Operation::Win)
        m_parts.wins.SetExpectedWinners(tiles);
    if (!m_parts.sound.SoundOn || call.ending.isEmpty())
        return;
    const QString voice = VoiceFileName(m_parts.sound.VoicePath, m_parts.seats.SeatVoice(seat), call.ending);
    m_parts.player.PlaySoundFile(voice, false);
    // The volume is set to full after playback has started.
    m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
}

SeatOperationDisplay::Call SeatOperationDisplay::CallOf(int16_t op, int seat,
                                                         const std::array<int16_t, 3>& tiles) const
{
    switch (op) {
    case Operation::Chow: return {ChowWords, ChowVoice};
    case Operation::Pung: return {PungWords, PungVoice};
    case Operation::ExposedKong: return {KongWords, KongVoice};
    case Operation::ConcealedKong: return {ConcealedKongWords, KongVoice};
    case Operation::Win: return {WinWords, WinVoice};
    case Operation::OneTileKong: break;
    // Any other code gives the default Call: no picture and an empty ending, so nothing is shown
    // or heard.
    default: return {};
    }
    // A special tile laid alone is called by whether the seat has claimed
    // before; the red dragon is called as an ordinary one-tile kong.
    const SpecialKongTiles special = m_parts.seats.SpecialTiles();
    const bool exposed = m_parts.seats.HasExposedMeld(seat);
    const TileCode tile = tiles[2];
    // The pizi check applies only in mode 3 and comes before the wild check. The voice depends on
    // whether the seat has already made an exposed meld.
    if (special.SpecialKongMode == 3 && (tile == special.IndicatorTile || tile == special.SecondPiziTile))
        return {PiziKongWords, exposed ? SpecialKongVoice : SpecialKongConcealedVoice};
    if (tile == special.WildTile)
        return {WildKongWords, exposed ? WildKongVoice : SpecialKongConcealedVoice};
    return {OneTileKongWords, KongVoice};
}

void SeatOperationDisplay::ShowMeld(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    switch (op) {
    case Operation::Chow:
    case Operation::Pung:
        m_melds.ShowChowOrPung(op, seat, tiles);
        break;
    case Operation::ExposedKong:
    case Operation::ConcealedKong:
        m_melds.ShowKong(op, seat, tiles);
        break;
    case Operation::OneTileKong:
        m_parts.oneTileKongs.ShowOneTileKong(seat, tiles);
        break;
    case Operation::Win:
        m_parts.wins.ShowWin(seat);
        break;
    default:
        break;
    }
}

void SeatOperationDisplay::RestoreSideStacking(int seat)
{
    if (seat != 1 && seat != 3)
        return;
    SeatMelds& seats = m_parts.seats;
    const MeldCounters counters = seats.Counters(seat);
    // Raising in slot order puts each later left-seat tile over the one before, and lowering puts
    // each later right-seat tile under it.
    for (int k = counters.FirstConcealed; k < counters.FirstConcealed + counters.ConcealedCount; ++k) {
        PictureControl& tile = seats.Tile(seats.Slot(seat, k).ImageIndex);
        if (seat == 1)
            tile.raise();
        else
            tile.lower();
    }
    PictureControl& bubble = *m_parts.panels.Speak[seat - 1];
    // A visible bubble is raised again since the restacked tiles may now cover it.
    if (!bubble.isHidden()) {
        bubble.raise();
        m_parts.panels.Words->raise();
    }
}
