#include "play/win_display_steps.h"

#include "protocol/operation_codes.h"
#include "protocol/tiles.h"
#include "results/seams/score_names.h"
#include "table/seams/hand_wins.h"
#include "table/seams/meld_tiles.h"
#include "ui/picture_control.h"

#include <QColor>
#include <QRectF>

namespace {

// The score sheet's name colours: every seat once a hand has a winner, and
// the first winner.
const QColor SeatColour(0, 255, 0);
const QColor FirstWinnerColour(255, 0, 0);

int KindOf(const std::array<int16_t, 3>& tiles)
{
    return tiles[2] & 0xFF;
}

} // namespace

WinDisplaySteps::WinDisplaySteps(const WinDisplayParts& parts)
    : m_parts(parts)
    , m_animation(parts.clock, parts.table, parts.scale)
{
}

void WinDisplaySteps::SetExpectedWinners(const std::array<int16_t, 3>& tiles)
{
    switch (KindOf(tiles)) {
    case WinKind::WinTwoWinners: m_parts.wins.SetExpectedWinners(2); break;
    case WinKind::WinThreeWinners: m_parts.wins.SetExpectedWinners(3); break;
    default: m_parts.wins.SetExpectedWinners(0); break;
    }
}

void WinDisplaySteps::PlayWinAnimations(int16_t op, const std::array<int16_t, 3>& tiles)
{
    if (op == Operation::Win && KindOf(tiles) == WinKind::WinRobbedKong)
        m_animation.Play(RobbedKongPicture);
    // Any later operation of the hand replays it while the counts stay equal.
    const int16_t expected = m_parts.wins.ExpectedWinners();
    if (expected >= 1 && m_parts.wins.WinsThisHand() == expected)
        m_animation.Play(SeveralWinnersBase + expected);
}

void WinDisplaySteps::ShowWin(int seat)
{
    if (m_parts.wins.WinnerSeat() >= 0)
        return;
    for (int other = 0; other < 4; ++other)
        m_parts.scoreNames.SetNameColour(other, SeatColour);
    m_parts.wins.SetWinnerSeat(static_cast<int16_t>(seat));
    m_parts.scoreNames.SetNameColour(seat, FirstWinnerColour);
    if (seat == 0)
        TakeWinningTile();
}

void WinDisplaySteps::TakeWinningTile()
{
    MeldTiles& tiles = m_parts.tiles;
    tiles.SetDesignTileSize(0, OwnTileWidth, OwnTileHeight);
    const SeatRecord& own = tiles.Seat(0);
    // A self-drawn win holds 3n + 2 tiles; anything else won on another
    // seat's discard or robbed kong, which stays at LastDiscardImage.
    if ((own.ConcealedCount - 2) % 3 == 0)
        return;
    const int last = tiles.Slot(0, own.FirstConcealed + own.ConcealedCount - 1).ImageIndex;
    const double left = tiles.Tile(last).exactGeometry().left() + tiles.TileWidth(0);
    const int image = tiles.LastDiscardImage();
    tiles.Tile(image).setExactGeometry(QRectF(left, own.HandY, tiles.TileWidth(0), tiles.TileHeight(0)));
    const TileCode tile = tiles.LastDiscardTile();
    tiles.SetTileImage(image, 9 * SuitIndex(tile) + Rank(tile) - 1);
}
