#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// One seat of the table, by relative seat (0 = own or watched seat at the bottom).
struct SeatRecord {
    QByteArray Name;   // GBK bytes, as the server sends them
    uint8_t Seat = 0;  // seat bit 1, 2, 4 or 8; 0 while unknown
};

struct TableState {
    std::array<SeatRecord, 4> custom;
};
