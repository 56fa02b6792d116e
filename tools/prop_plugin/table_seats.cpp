/*
 * Maps relative seats 0 to 3 (0 is the own seat) to the seat bit and name the client gave, and
 * maps a seat bit back to its relative seat. Sit keeps each seat bit at only one relative seat. An
 * absent seat answers bit 0, an empty name and no seat.
 */
#include "table_seats.h"

#include "prop_frames.h"

namespace {

bool IsSeat(int relativeSeat)
{
    return relativeSeat >= 0 && relativeSeat < TableSeats::Seats;
}

} // namespace

bool TableSeats::Sit(int relativeSeat, uint8_t seatBit, const QString& name)
{
    if (!IsSeat(relativeSeat) || !prop_frames::IsSeatBit(seatBit))
        return false;
    // Clearing earlier holders of the same bit keeps RelativeSeatOf to one answer: if bit 2 moves
    // from seat 1 to seat 3, seat 1 becomes empty.
    for (Sitter& sitter : m_seats) {
        if (sitter.present && sitter.seatBit == seatBit)
            sitter = Sitter{};
    }
    // Names come from the server: they end at the first NUL.
    const qsizetype nul = name.indexOf(QChar(u'\0'));
    // A name "ab\0cd" is kept as "ab".
    m_seats[relativeSeat] = Sitter{true, seatBit, nul < 0 ? name : name.left(nul)};
    return true;
}

void TableSeats::Leave(int relativeSeat)
{
    if (IsSeat(relativeSeat))
        m_seats[relativeSeat] = Sitter{};
}

void TableSeats::Clear()
{
    m_seats.fill(Sitter{});
}

bool TableSeats::Present(int relativeSeat) const
{
    return IsSeat(relativeSeat) && m_seats[relativeSeat].present;
}

uint8_t TableSeats::SeatBit(int relativeSeat) const
{
    // 0 is never a seat bit, so SeatIndexOfBit gives -1 for an absent seat.
    return Present(relativeSeat) ? m_seats[relativeSeat].seatBit : 0;
}

QString TableSeats::Name(int relativeSeat) const
{
    return Present(relativeSeat) ? m_seats[relativeSeat].name : QString();
}

std::optional<int> TableSeats::RelativeSeatOf(uint8_t seatBit) const
{
    for (int seat = 0; seat < Seats; ++seat) {
        if (m_seats[seat].present && m_seats[seat].seatBit == seatBit)
            return seat;
    }
    return std::nullopt;
}
