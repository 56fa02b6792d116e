/*
 * Converts between seat bits and seat indices, and maps tile codes to picture indices.
 */
#include "protocol/tiles.h"

#include "protocol/run_time_error.h"

uint8_t BitToIndex(uint8_t flag)
{
    uint8_t index = 0;
    // A value that is not a power of two gives its floor log2: 6 gives 2.
    while (flag > 1) {
        flag /= 2;
        ++index;
    }
    return index;
}

uint8_t IndexToBit(uint8_t index)
{
    if (index > 7)
        throw RunTimeError("seat index out of range");
    return static_cast<uint8_t>(1u << index);
}

int RelativeSeat(uint8_t ownSeatBit, uint8_t seatBit)
{
    // Own bit 1 is index 0, and seat bit 8 is index 3: (0 + 4 - 3) & 3 = 1, the left seat.
    return (BitToIndex(ownSeatBit) + 4 - BitToIndex(seatBit)) & 3;
}

int TilePictureIndex(int view, TileCode code)
{
    if (code == FourWindsSetCode)
        return FourWindsPictures + view;
    // View 1, bamboo 5 (0x25, suit index 1): 36 + 9 + 5 - 1 = 49.
    return PicturesPerView * view + 9 * SuitIndex(code) + Rank(code) - 1;
}

int LargeFacePictureIndex(TileCode code)
{
    return LargeFacePictures + 9 * SuitIndex(code) + Rank(code) - 1;
}

bool IsTile(TileCode code)
{
    const int suit = SuitBit(code);
    const int rank = Rank(code);
    return (suit == 1 || suit == 2 || suit == 4 || suit == 8) && rank >= 1 && rank <= 9;
}
