#pragma once

#include "protocol/tiles.h"

#include <QPointF>

#include <array>
#include <cstdint>

class PictureControl;
class SpectatorTable;
struct ScreenScale;

// The face of tile word `word` in a view: 36 x view + 9 x the index of its
// suit bits + its rank - 1, whatever the word holds (a picture outside the
// table is refused where the picture is given); the four-winds set shows its
// set picture of the view.
int SpectatorFacePicture(int view, int16_t word);

// How a seat's tiles stand among the table's pictures once moved.
enum class MeldStacking { Unchanged, ToFront, ToBack };
void Restack(PictureControl& tile, MeldStacking stacking);

// A claim laid out for a spectator: the claimer's first concealed tiles and
// the latest discard (or its newest tile, for a concealed kong) become the
// seat's next meld, face up at the seat's meld places. The seat's slots are
// used as they are: a slot outside 0..17 or a slot or discard without a tile
// control is a RunTimeError.
class SpectatorMeldRegrouping {
public:
    SpectatorMeldRegrouping(SpectatorTable& table, const ScreenScale& scale);

    // op 4 (chow) or 8 (pung); seat: the claimer's relative seat; tiles:
    // value(1..3), the last one the claimed discard.
    void RegroupChowOrPung(int16_t op, int seat, const std::array<int16_t, 3>& tiles);
    // op 16 (exposed kong, on the latest discard) or 32 (concealed kong).
    void RegroupKong(int16_t op, int seat, const std::array<int16_t, 3>& tiles);

private:
    // The latest discard leaves its pool: the discarder's next discard goes
    // where it lay, and the right seat's list forgets it.
    void TakeBackLatestDiscard();
    PictureControl& SlotTile(int seat, int slot);
    QPointF MeldPlace(int seat, int slot);
    // The seat's newest concealed tile, which a claim moved to the end of the
    // run, stands at its hand place again.
    void PutNewestBackInRow(int seat);

    SpectatorTable& m_table;
    const ScreenScale& m_scale;
};
