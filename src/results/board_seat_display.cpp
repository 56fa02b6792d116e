/*
 * Writes one seat's name and portrait onto either the history board or the score board. Both
 * public calls hand that board's label and portrait arrays to Show, which checks the seat before
 * writing. The boards, loader and id tables are held by reference and must outlive this object.
 */
#include "results/board_seat_display.h"

#include "protocol/run_time_error.h"
#include "results/hand_history.h"
#include "results/portraits.h"
#include "results/score_board.h"

#include <QLabel>

BoardSeatDisplay::BoardSeatDisplay(Score& board, Hero& history, PictureLoader& pictures, const PictureIdTables& ids)
    : m_board(board)
    , m_history(history)
    , m_pictures(pictures)
    , m_ids(ids)
{
}

void BoardSeatDisplay::ShowHistorySeat(int seat, const QString& name, int portrait)
{
    Show(m_history.ID, m_history.Tou, seat, name, portrait);
}

void BoardSeatDisplay::ShowScoreBoardSeat(int seat, const QString& name, int portrait)
{
    Show(m_board.ID, m_board.Tou, seat, name, portrait);
}

void BoardSeatDisplay::Show(const std::array<QLabel*, 4>& names, const std::array<PictureControl*, 4>& portraits,
                            int seat, const QString& name, int portrait)
{
    // Checked before either array is indexed, so a bad seat never touches a label.
    if (seat < 0 || seat >= int(names.size()))
        throw RunTimeError("board seat out of range");
    names[seat]->setText(name);
    // The portrait number goes to ShowPortrait as decimal text, together with the loader and id
    // tables.
    ShowPortrait(m_pictures, m_ids, QString::number(portrait), *portraits[seat]);
}
