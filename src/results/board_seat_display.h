#pragma once

#include "results/seams/board_seats.h"

#include <array>

class Hero;
class PictureControl;
class PictureLoader;
class QLabel;
class Score;
struct PictureIdTables;

// The seating's names and portraits on the two boards.
class BoardSeatDisplay : public BoardSeats {
public:
    BoardSeatDisplay(Score& board, Hero& history, PictureLoader& pictures, const PictureIdTables& ids);

    // A seat outside 0..3 is a RunTimeError; an unusable portrait is left as it was.
    void ShowHistorySeat(int seat, const QString& name, int portrait) override;
    void ShowScoreBoardSeat(int seat, const QString& name, int portrait) override;

private:
    void Show(const std::array<QLabel*, 4>& names, const std::array<PictureControl*, 4>& portraits, int seat,
              const QString& name, int portrait);

    Score& m_board;
    Hero& m_history;
    PictureLoader& m_pictures;
    const PictureIdTables& m_ids;
};
