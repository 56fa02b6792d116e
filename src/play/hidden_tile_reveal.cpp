#include "play/hidden_tile_reveal.h"

#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "table/seams/showdown_tiles.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"
#include "ui/table_controls.h"

#include <QRectF>
#include <QtGlobal>

namespace {

constexpr int WallImages = TableControls::TileCount;
// The wall side x / 34 a control stands on; side 2 is the one at the top,
// whose lower tiles show in front of the upper ones.
constexpr int TilesPerWallSide = 34;
constexpr int TopWallSide = 2;

// The row of revealed wall tiles in the table's centre, design pixels.
constexpr double RowLeft = 400;
constexpr double RowTop = 340;
constexpr double RowTileWidth = 45;
constexpr double RowTileHeight = 60;

// The reveal is a courtesy: a step that cannot be done is left out and the
// next one still runs.
template <typename Step>
void Ignoring(Step&& step)
{
    try {
        step();
    } catch (const RunTimeError& error) {
        qWarning("a reveal step was skipped: %s", error.what());
    }
}

bool OnTopWall(int image)
{
    return image / TilesPerWallSide == TopWallSide;
}

int FacePicture(int view, TileCode code)
{
    return PicturesPerView * view + 9 * SuitIndex(code) + Rank(code) - 1;
}

} // namespace

HiddenTileReveal::HiddenTileReveal(ShowdownTiles& tiles, const ScreenScale& scale)
    : m_tiles(tiles)
    , m_scale(scale)
{
}

void HiddenTileReveal::RevealClickedTile(int index)
{
    const int winner = m_tiles.WinnerSeat();
    if (winner < 0 || winner > 3)
        return;
    if (RevealKongTile(index))
        return;
    RevealWallTile(index);
}

bool HiddenTileReveal::RevealKongTile(int index)
{
    int entry = -1;
    Ignoring([&] {
        for (int i = 0; i < m_tiles.HandPickCount(); ++i) {
            if (m_tiles.HandPickA(i) == index) {
                entry = i;
                break;
            }
        }
    });
    if (entry < 0)
        return false;
    // In place and in the kong owner's view, as its meld lies.
    Ignoring([&] { m_tiles.SetTileImage(index, FacePicture(m_tiles.HandPickFlag(entry), m_tiles.HandPickB(entry))); });
    Ignoring([&] { m_tiles.SetHandPickA(entry, -1); });
    return true;
}

void HiddenTileReveal::RevealWallTile(int index)
{
    int entry = -1;
    Ignoring([&] {
        for (int i = 0; i < m_tiles.ShowdownCount(); ++i) {
            if (m_tiles.ShowdownImage(i) == index) {
                entry = i;
                break;
            }
        }
    });
    if (entry < 0)
        return;
    CloseWallGap(entry, index);
    Ignoring([&] { m_tiles.SetTileImage(index, FacePicture(0, m_tiles.ShowdownTile(entry))); });
    // The row keeps the order the server listed the tiles in, whatever order
    // they are clicked in.
    Ignoring([&] {
        const double sx = m_scale.ScaleX;
        const double sy = m_scale.ScaleY;
        m_tiles.Tile(index).setExactGeometry(
            QRectF((RowLeft + RowTileWidth * entry) * sx, RowTop * sy, RowTileWidth * sx, RowTileHeight * sy));
    });
    Ignoring([&] { m_tiles.SetShowdownImage(entry, -1); });
}

// Entries 0 and 1 are the replacement draws at the wall's tail, where the
// indicator tile lies on top; the others are the next draws at its head. An
// odd control is the lower tile of its stack, under x - 1.
void HiddenTileReveal::CloseWallGap(int entry, int index)
{
    const int tail = m_tiles.WallTail();
    const int indicator = m_tiles.IndicatorImage();
    const int above = (index + WallImages - 1) % WallImages;
    const bool tailOdd = tail % 2 != 0;
    if (index % 2 == 0) {
        if (!tailOdd && entry < 2)
            Ignoring([&] { MoveOnto(indicator, tail); });
        return;
    }
    if (entry >= 2) {
        if (index != m_tiles.WallHead() && m_tiles.ShowdownImage(entry - 1) > 0) {
            Ignoring([&] { MoveOnto(above, index); });
            if (OnTopWall(index))
                Ignoring([&] { SendToBack(above); });
        }
        return;
    }
    if (tailOdd) {
        Ignoring([&] { MoveOnto(indicator, tail); });
        if (OnTopWall(tail))
            Ignoring([&] { SendToBack(indicator); });
    } else if (m_tiles.ShowdownImage(0) > 0) {
        Ignoring([&] { MoveOnto(indicator, tail); });
        Ignoring([&] { MoveOnto(tail, (tail + 1) % WallImages); });
        if (OnTopWall(tail))
            Ignoring([&] { SendToBack(tail); });
    } else {
        Ignoring([&] { MoveOnto(indicator, index); });
        if (OnTopWall(index))
            Ignoring([&] { SendToBack(indicator); });
    }
}

void HiddenTileReveal::MoveOnto(int moved, int target)
{
    const QPointF at = m_tiles.Tile(target).exactGeometry().topLeft();
    m_tiles.Tile(moved).moveExact(at.x(), at.y());
}

void HiddenTileReveal::SendToBack(int image)
{
    m_tiles.Tile(image).lower();
}
