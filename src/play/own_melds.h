#pragma once

#include <array>
#include <cstdint>

// The own seat's melds as the operation display lays them when the server
// confirms a claim; tiles are the operation's tile list.
class OwnMelds {
public:
    virtual ~OwnMelds() = default;
    // slotA < slotB: the two partner slots of the chow.
    virtual void ShowOwnChow(int slotA, int slotB, const std::array<int16_t, 3>& tiles) = 0;
    virtual void ShowOwnPung(const std::array<int16_t, 3>& tiles) = 0;
    // slot: the first of the three concealed tiles of a kong of a discard.
    virtual void ShowOwnKong(int slot, const std::array<int16_t, 3>& tiles) = 0;
    // slot: the first of the four equal concealed tiles, or 88 for the winds.
    virtual void ShowOwnConcealedKong(int slot, const std::array<int16_t, 3>& tiles) = 0;
    // slot: the own hand slot of the one-tile kong's tile.
    virtual void ShowOwnOneTileKong(int slot) = 0;
};
