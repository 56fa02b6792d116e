#pragma once

#include "table/seams/seat_players.h"

#include <QString>

#include <array>
#include <cstdint>

class PictureLoader;
class Score;
struct PictureIdTables;

// info.cb in the program's folder: the score board of every hand played at
// the table, one section "juNum:N" per hand.
class HandRecordFile {
public:
    HandRecordFile(QString path, Score& board, const std::array<ScoreSeat, 4>& seats, PictureLoader& pictures,
                   const PictureIdTables& ids);

    const QString& path() const { return m_path; }

    // The board as it stands, with the seats' names and portraits, as hand handNo.
    void SaveHandRecord(int16_t handNo);
    // Hand handNo back on the board, which stays as it is shown or hidden.
    void LoadHandRecord(int16_t handNo);

private:
    QString m_path;
    Score& m_board;
    const std::array<ScoreSeat, 4>& m_seats;
    PictureLoader& m_pictures;
    const PictureIdTables& m_ids;
};
