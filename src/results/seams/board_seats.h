#pragma once

#include <QString>

// The seats' names and portraits on the score board and the hand history,
// as the seating shows them; seat is the relative seat, portrait 0..19.
class BoardSeats {
public:
    virtual ~BoardSeats() = default;
    virtual void ShowHistorySeat(int seat, const QString& name, int portrait) = 0;
    virtual void ShowScoreBoardSeat(int seat, const QString& name, int portrait) = 0;
};
