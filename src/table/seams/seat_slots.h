#pragma once

#include "protocol/tiles.h"
#include "table/seams/hand_slot.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// The seat records live beside the seams, so the play actions that lay melds
// can be given them; the rest of the table model is in seat_record.h.

// One seat of the table, by relative seat (0 = own or watched seat at the bottom).
struct SeatRecord {
    QByteArray Name;          // GBK bytes, as the server sends them
    double HandCoins = 0;
    uint8_t Seat = 0;         // seat bit 1, 2, 4 or 8; 0 while unknown
    int16_t IsDealer = 0;
    int16_t PoolX = 0;
    int16_t PoolY = 0;
    int16_t PoolOriginX = 0;
    int16_t PoolOriginY = 0;
    int16_t HandX = 0;
    int16_t HandY = 0;
    std::array<HandSlot, HandSlotCount> Hand{};
    int16_t MeldCursor = 0;   // last slot the next meld fills
    int16_t FirstConcealed = 4;
    int16_t ConcealedCount = 0;
    int16_t WildCount = 0;
    int16_t RedKongCount = 0;
    int16_t WildKongCount = 0;
    int16_t IndicatorKongCount = 0;
    int16_t Pizi2KongCount = 0;
};
