#pragma once

#include "table/seams/seat_players.h"
#include "table/seams/seat_slots.h"

#include <array>

class HandRecordFile;
class HandWins;
class Hero;
class PictureLoader;
class PropScoreSeam;
class QWidget;
class Score;
struct ClaimControls;
struct CountdownState;
struct PictureIdTables;
struct ResultState;
struct SeatPanels;
struct SessionState;
struct TableControls;
struct ToolbarControls;

// What the hand's result screens read and write.
struct SettlementParts {
    ResultState& results;
    SessionState& session;
    CountdownState& countdown;
    std::array<SeatRecord, 4>& custom;
    std::array<PlayerDetail, 4>& Detail;
    const std::array<ScoreSeat, 4>& ScoreSeatInfo;
    HandWins& wins;
    const bool& spectatorMode;
    Score& board;
    Hero& history;
    HandRecordFile& records;
    QWidget& mainWindow;
    SeatPanels& seats;
    ClaimControls& claims;
    ToolbarControls& toolbar;
    TableControls& table;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    PropScoreSeam& propScore;
};

// The end of a hand on the score board and in the history: the settlement
// sheet of a won hand, the board of a drawn one; each is saved as the hand's
// record and followed by the continue prompt and the ready countdown.
class Settlement {
public:
    explicit Settlement(const SettlementParts& parts);

    // A won hand, once its four score-detail frames are in.
    void ShowSettlement();
    // A drawn hand: "黄庄" for every seat, nobody's coins change.
    void ShowDrawnHandBoard();
    // A drawn hand whose results came from the props plug-in: its result
    // lines and coins join the board, the balances and the history.
    void ShowFinalScoreWithProps();
    // The seats' portraits and names on the board.
    void ShowBoardSeats();

private:
    void ContinuePrompt();
    void StartReadyCountdown(int16_t seconds);

    SettlementParts m_parts;
};
