/*
 * Drives the end-of-hand screens. It gathers the result rows, seat coins, props scores and session
 * multipliers into facts and balances, lets the sheet builders compute the text, then writes the
 * lines, colours, balances and titles into the score board, the hand history and the seat panels.
 * Each path then saves the hand record and shows the continue prompt, and outside spectator mode
 * it starts the ready countdown. The paths that take props scores end the props step after saving.
 */
#include "results/settlement.h"

#include "core/countdown_state.h"
#include "core/ready_countdown.h"
#include "core/session_state.h"
#include "protocol/text_helpers.h"
#include "results/hand_history.h"
#include "results/hand_record_file.h"
#include "results/portraits.h"
#include "results/result_state.h"
#include "results/score_board.h"
#include "results/settlement_sheet.h"
#include "social/seams/prop_score_seam.h"
#include "table/seams/hand_wins.h"
#include "ui/seat_panels.h"
#include "ui/table_controls.h"
#include "ui/toolbar_controls.h"

#include <QLabel>
#include <QListWidget>

namespace {

// Index of the start button in session.ButtonLatched.
constexpr int StartButton = 2;
constexpr int16_t ReadySeconds = 15;
// A trustee gets a three-second ready countdown instead of fifteen.
constexpr int16_t TrusteeReadySeconds = 3;
constexpr int HistoryNumberWidth = 12;
constexpr int HistoryGradeWidth = 9;
const char* const DrawnHandLine = "      黄  庄";
const char* const DrawnHandFinal = "最终分：0金币";
const char* const CoinsWord = "金币";
const char* const ContinueLine = "请点击【继续】按钮继续游戏！";
const char* const StartsSoonLine = "游戏将在15秒内开始";

// Replaces whatever the list held with this single line.
void SetOnlyLine(QListWidget& list, const QString& text)
{
    list.clear();
    list.addItem(text);
}

} // namespace

Settlement::Settlement(const SettlementParts& parts)
    : m_parts(parts)
{
}

void Settlement::ShowSettlement()
{
    ResultState& results = m_parts.results;
    SettlementFacts facts;
    facts.rows = results.ResultData;
    for (int i = 0; i < 4; ++i) {
        facts.handCoins[i] = m_parts.custom[i].HandCoins;
        facts.seatBits[i] = m_parts.custom[i].Seat;
        // The props seam is asked once per seat, and each answer's name and coins feed the seat's
        // final lines.
        const PropScoreSeam::SeatScore props = m_parts.propScore.TakePropScore(i);
        facts.propScoreName[i] = props.name;
        facts.propScoreCoins[i] = props.coins;
    }
    facts.winnerSeat = m_parts.wins.WinnerSeat();
    facts.wealthMultiple = m_parts.session.WealthMultiple;
    facts.wealthText = m_parts.session.WealthText;
    facts.diceMultiple = m_parts.session.DiceMultiple;
    // The caption is the label's text as shown. The builder counts it as a dice multiple only when
    // it parses as a whole number.
    facts.diceCaption = m_parts.table.lblDifen->text();
    facts.resultNoStake = results.ResultNoStake;
    facts.resultText = results.ResultText;
    facts.handNumber = m_parts.session.HandNumber;

    SettlementBalances balances;
    for (int i = 0; i < 4; ++i) {
        balances.points[i] = m_parts.Detail[i].Points;
        balances.ucoin[i] = m_parts.Detail[i].ucoin;
    }
    balances.totalScore = results.TotalScore;

    // The builder updates balances in place, adding hand gains and props coins into points, coins
    // and totals; they are copied back below.
    const SettlementSheet sheet = BuildSettlementSheet(facts, balances);

    results.HandGain = sheet.handGain;
    results.TotalScore = balances.totalScore;
    // A winner the win display already reported is kept. Only when none was reported is the
    // sheet's choice, the last seat with a positive gain, recorded.
    if (facts.winnerSeat < 0 && sheet.winnerSeat >= 0)
        m_parts.wins.SetWinnerSeat(sheet.winnerSeat);
    Score& board = m_parts.board;
    Hero& history = m_parts.history;
    history.Num->addItem(sheet.historyNumber);
    for (int i = 0; i < 4; ++i) {
        PlayerDetail& detail = m_parts.Detail[i];
        detail.Points = balances.points[i];
        detail.ucoin = balances.ucoin[i];
        detail.LevelTitle = sheet.levelTitle[i];
        m_parts.seats.Level[i]->setText(sheet.levelTitle[i]);
        board.State[i]->addItems(sheet.lines[i]);
        // The colour comes from the last props piece that carries a valid colour, and is 0
        // otherwise.
        board.SetForeColor(i, sheet.foreColor[i]);
        board.State[4 + i]->addItem(sheet.finalLine[i]);
        m_parts.seats.Cash[i]->setText(sheet.cash[i]);
        history.Grade[i]->addItem(sheet.historyGrade[i]);
        history.sumScore[i]->setText(sheet.sumScore[i]);
    }

    ShowBoardSeats();
    // When the main window is minimised, the board stays hidden even though its lists are filled.
    if (!m_parts.mainWindow.isMinimized())
        board.ShowOnTable();
    ContinuePrompt();
    if (!m_parts.spectatorMode)
        StartReadyCountdown(m_parts.session.Trustee ? TrusteeReadySeconds : ReadySeconds);
    // Saved after the board is filled, so the record holds this hand's lines.
    m_parts.records.SaveHandRecord(m_parts.session.HandNumber);
    m_parts.propScore.EndPropScoreStep();
}

void Settlement::ShowDrawnHandBoard()
{
    SessionState& session = m_parts.session;
    Score& board = m_parts.board;
    Hero& history = m_parts.history;
    ShowBoardSeats();
    session.InGame = false;
    // Padded to 12 characters, the same width the won-hand path uses.
    history.Num->addItem(PadRight(QString::number(session.HandNumber), HistoryNumberWidth));
    for (int i = 0; i < 4; ++i) {
        board.State[i]->addItem(QString::fromUtf8(DrawnHandLine));
        board.State[4 + i]->addItem(QString::fromUtf8(DrawnHandFinal));
        // Every seat's history entry reads a zero gain in coins.
        history.Grade[i]->addItem(PadRight(QStringLiteral("0"), HistoryGradeWidth) + QString::fromUtf8(CoinsWord));
    }
    board.CentreOnTable();
    // With BossKey set, the board is centred but not shown.
    if (!session.BossKey) {
        board.show();
        board.raise();
    }
    m_parts.records.SaveHandRecord(session.HandNumber);
    ContinuePrompt();
    if (!m_parts.spectatorMode)
        StartReadyCountdown(ReadySeconds);
}

void Settlement::ShowFinalScoreWithProps()
{
    SessionState& session = m_parts.session;
    ResultState& results = m_parts.results;
    session.InGame = false;
    std::array<QString, 4> names;
    std::array<double, 4> coins{};
    for (int i = 0; i < 4; ++i) {
        const PropScoreSeam::SeatScore props = m_parts.propScore.TakePropScore(i);
        names[i] = props.name;
        coins[i] = props.coins;
    }
    SettlementBalances balances;
    for (int i = 0; i < 4; ++i)
        balances.ucoin[i] = m_parts.Detail[i].ucoin;
    balances.totalScore = results.TotalScore;
    // Only coins and totals are filled in here; points are neither read nor written back on this
    // path.
    const SettlementSheet sheet = BuildPropDrawnHandSheet(names, coins, session.HandNumber, balances);

    Score& board = m_parts.board;
    Hero& history = m_parts.history;
    history.Num->addItem(sheet.historyNumber);
    results.HandGain = sheet.handGain;
    results.TotalScore = balances.totalScore;
    for (int i = 0; i < 4; ++i) {
        m_parts.Detail[i].ucoin = balances.ucoin[i];
        board.State[i]->addItems(sheet.lines[i]);
        board.SetForeColor(i, sheet.foreColor[i]);
        m_parts.seats.Cash[i]->setText(sheet.cash[i]);
        board.State[4 + i]->addItem(sheet.finalLine[i]);
        history.Grade[i]->addItem(sheet.historyGrade[i]);
        history.sumScore[i]->setText(sheet.sumScore[i]);
    }
    board.CentreOnTable();
    if (!session.BossKey) {
        board.show();
        board.raise();
    }
    m_parts.records.SaveHandRecord(session.HandNumber);
    m_parts.propScore.EndPropScoreStep();
    ContinuePrompt();
    if (!m_parts.spectatorMode)
        StartReadyCountdown(ReadySeconds);
}

void Settlement::ShowBoardSeats()
{
    for (int i = 0; i < 4; ++i) {
        const ScoreSeat& seat = m_parts.ScoreSeatInfo[i];
        // Each seat's portrait is looked up by its PicIndex in the picture tables and drawn into
        // the board's portrait control.
        ShowPortrait(m_parts.pictures, m_parts.pictureIds, seat.PicIndex, *m_parts.board.Tou[i]);
        m_parts.board.ID[i]->setText(seat.Name);
    }
}

void Settlement::ContinuePrompt()
{
    SessionState& session = m_parts.session;
    SetOnlyLine(*m_parts.toolbar.Sysmsg[0], QString::fromUtf8(ContinueLine));
    // Unlatches the start button so the player can press continue.
    session.ButtonLatched[StartButton] = false;
    session.InGame = false;
    session.TableReset = 0;
    SetOnlyLine(*m_parts.toolbar.Sysmsg[1], QString::fromUtf8(StartsSoonLine));
    session.HoldPlayerLeave = false;
}

// Forwards to the free function of the same name, passing the session, the countdown state and the
// claim controls; the :: prefix reaches it past this member.
void Settlement::StartReadyCountdown(int16_t seconds)
{
    ::StartReadyCountdown(m_parts.session, m_parts.countdown, m_parts.claims, seconds);
}
