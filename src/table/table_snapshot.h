#pragma once

#include "protocol/tiles.h"
#include "table/tile_flow_parts.h"

#include <QPointF>
#include <QSize>

#include <optional>
#include <vector>

class PictureLoader;
struct PictureIdTables;

// One seat's tiles as a snapshot frame lists them: exposed in frame order
// (melds and the one-tile kongs of the red dragon and the wild tile), and
// the concealed ones in frame order.
struct SnapshotLists {
    std::vector<TileCode> exposed;
    std::vector<TileCode> concealed;
};

// Where one seat's tiles go, worked out before any control moves, so that a
// seat the table cannot hold leaves the table as it was.
struct SnapshotSeatPlan {
    int seat = 0;
    // The one-tile kongs in list order: true for the red-dragon column,
    // false for the wild column.
    std::vector<bool> specials;
    std::vector<TileCode> melds;     // sorted, a kong's fourth tile included
    std::vector<TileCode> concealed;
    int slotsUsed = 0;               // meld slots; a kong's fourth tile has none
    int images = 0;                  // wall images the seat takes
};

// A running hand put on the table from the server's snapshot: each seat's
// tiles, the indicator and the face-down discards on the wall images the
// hand has used (those it took from the head, then those its replacement
// draws took from the tail), and the wall that is left.
class TableSnapshot {
public:
    // A spectator's watched seat lays its melds as the spectator's claims
    // do; a player's own seat as the player's own claims do.
    TableSnapshot(TileFlowParts parts, PictureLoader& pictures, const PictureIdTables& ids, bool forSpectator);

    // The seat's plan when the rebuild's images from restoreIndex on and the
    // seat's 18 slots hold its tiles; otherwise nothing.
    std::optional<SnapshotSeatPlan> PlanSeat(int seat, const SnapshotLists& lists, int restoreIndex) const;
    // Lays the seat's special tiles, melds and face-down hand.
    void LaySeat(const SnapshotSeatPlan& plan);

    // The completion needs the wall's ends in range and an image left for
    // the indicator after restoreIndex.
    bool CanComplete(int restoreIndex) const;
    // The wild tile's panel, the wall that is left, the indicator, the
    // face-down discards and the new wall head; the view goes live.
    void Complete();

private:
    // The image of the restored tile number `index`; firstTail is the tail
    // the dice gave.
    int RestoreImage(int index, int16_t firstTail) const;
    int TakeImage(int16_t firstTail);
    int TailDraws() const;
    void SetSizes(bool concealed);
    void LaySpecial(int seat, bool red);
    void LayMelds(const SnapshotSeatPlan& plan);
    QSize MeldTileSize(int seat) const;
    QPointF MeldPlace(int seat, int slot, QSize meldTile) const;
    void LayConcealed(int seat, TileCode tile);
    void StackLeftSeat();
    void StackRightSeat();
    void ShowWildPanel();
    void RestoreWall();
    void ShowIndicator(int16_t firstTail);
    void LayFaceDownDiscards(int16_t firstTail);

    TileFlowParts m_parts;
    PictureLoader& m_pictures;
    const PictureIdTables& m_ids;
    bool m_forSpectator;
};
