#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Who sits where, by relative seat (0 the own seat), as the client tells it.
class TableSeats {
public:
    static constexpr int Seats = 4;

    // False when the seat or the seat bit is no seat; a seat bit moves to
    // its newest relative seat.
    bool Sit(int relativeSeat, uint8_t seatBit, const QString& name);
    void Leave(int relativeSeat);
    void Clear();

    bool Present(int relativeSeat) const;
    uint8_t SeatBit(int relativeSeat) const;
    QString Name(int relativeSeat) const;
    std::optional<int> RelativeSeatOf(uint8_t seatBit) const;

private:
    struct Sitter {
        bool present = false;
        uint8_t seatBit = 0;
        QString name;
    };
    std::array<Sitter, Seats> m_seats;
};
