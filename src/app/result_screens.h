#pragma once

#include "core/seams/leave_extras.h"
#include "results/hand_history.h"
#include "results/score_board.h"
#include "results/settlement.h"
#include "social/chat_parts.h"
#include "social/prop_result_screens.h"
#include "social/seat_change_show.h"
#include "social/treasure_chests.h"

// The screens the props plug-in host leads to at a hand's end: the results
// folder's and the treasure chests.
class ResultScreens : public PropResultScreens {
public:
    ResultScreens(Settlement& settlement, TreasureChests& chests)
        : m_settlement(settlement)
        , m_chests(chests)
    {
    }
    void ShowSettlement() override { m_settlement.ShowSettlement(); }
    void ShowFinalScoreWithProps() override { m_settlement.ShowFinalScoreWithProps(); }
    void PrepareTreasureChests() override { m_chests.PrepareChestImages(); }
    void ShowTreasureChests() override { m_chests.ShowTreasureChests(); }
    void RunChestCountdown() override { m_chests.RunChestCountdown(); }
    void RemoveTreasureChests() override { m_chests.RemoveTreasureChests(); }

private:
    Settlement& m_settlement;
    TreasureChests& m_chests;
};

// What leaving the table clears above the core: the seat change show, the
// score boards and the chat history.
class TableLeaveExtras : public LeaveExtras {
public:
    TableLeaveExtras(SeatChangeShow& seatChange, Score& board, Hero& history, ChatHistory& chat)
        : m_seatChange(seatChange)
        , m_board(board)
        , m_history(history)
        , m_chat(chat)
    {
    }
    void StopShuffleDisplay() override { m_seatChange.StopShuffleDisplay(); }
    void HideSecondWebPanel() override { m_seatChange.HideSecondWebPanel(); }
    void EmptyScoreBoards() override
    {
        m_history.Empty();
        m_board.Empty();
    }
    void ClearChatHistory() override { m_chat.Clear(); }

private:
    SeatChangeShow& m_seatChange;
    Score& m_board;
    Hero& m_history;
    ChatHistory& m_chat;
};
