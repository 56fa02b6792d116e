#pragma once

#include "core/seams/server_message_sink.h"
#include "dispatch/dispatcher_parts.h"

#include "protocol/tiles.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The one handler of every frame the game server sends: it keeps the session
// stamp and runs the command's branch. The frame is the link's Msg, its header
// info. A run-time error in a branch leaves through the caller's guard, which
// restores the lobby and ends the program.
class Dispatcher : public ServerMessageSink {
public:
    explicit Dispatcher(const DispatcherParts& parts);

    void DispatchServerMessage(CommandInfo& info) override;

private:
    // Session: login and reconnection results.
    void LoginResult();
    void LoginAccepted();
    [[noreturn]] void LoginRefused(const char* reason);
    void ReconnectResult();

    // The server ends the session; a player is ready.
    void SessionEnd();
    void PlayerReady(const CommandInfo& info);

    // Seat names and player information fill the table.
    void SeatName();
    void AssignServerSeats();
    void PlayerJoin(CommandInfo& info);
    bool StoreSpectatorFrame();
    int SeatOfNewcomer(const QByteArray& name);
    void ShowSeatPlayer(int k, const QByteArray& name);
    void ResetForComingHand();
    void SeatWindDraw();

    // The props plug-in and seat video at seating.
    void StartPropPluginIfAllowed();
    void ResetRemoteVideoPanels();
    void ReportOwnSeatToPropPlugin();
    void ReportSeatToPropPlugin(int k);
    bool TellPropPlugin(int k, uint8_t seatBit);
    void StartOwnSeatVideo();

    // The table's settings in the player information, and the seats' voices.
    void ShowOwnWealthMultiple();
    void ShowTableRuleLabels(int k);
    void AssignSeatVoices();
    int32_t FrameWealthMultiple() const;

    // A hand starts; the dealer and dice of the coming hand.
    void HandStart(CommandInfo& info);
    // The dealer's wind in Zhuang: seat bit 1 北, 2 西, 4 南, 8 东.
    void ShowDealerWind(uint8_t seatBit);
    void SendParkedPropFrame(Frame& slot, bool armed);
    bool RollDiceFromDealer(CommandInfo& info);
    void ShowDiceDoubling(const CommandInfo& info, bool diceShown);
    void ShowHandMarks();
    void RoundSetup(CommandInfo& info);

    // A hand's tiles: deal, discard, draw, operations, the wild tile, the
    // showdown's reveal.
    void Deal(CommandInfo& info);
    void Discard(const CommandInfo& info);
    void DrawTile(const CommandInfo& info);
    void SeatOperation(const CommandInfo& info);
    void AnnounceWildTile(const CommandInfo& info);
    void RevealTiles(const CommandInfo& info);
    void GiveTilesTo(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles);
    void CountSeen(TileCode tile, int16_t count);
    void PlayTileSound(int slot);

    // Claims offered to the own seat, or another seat's turn.
    void OfferOperations(CommandInfo& info);
    void OfferOwnOperations(const CommandInfo& info);
    void ShowOtherSeatsTurn(CommandInfo& info);
    void ShowWatchedSeatsTurn();
    void OfferClaim(int button);
    int16_t TurnCountdownSeconds() const;
    void StartTurnCountdown(double left, double top);

    // The 跑 prompt.
    void PaoPrompt();

    // A hand ends: each seat's coins, the board of a drawn hand, the score
    // details and settlement of a won one.
    void HandResult(CommandInfo& info);
    bool IsDrawnHand() const;
    void DrawnHandEnd();
    void ScoreDetail(CommandInfo& info);
    void WaitForWinAnimation();
    QString ScoreDetailText() const;

    // The notices of command 16 between hands and at a game's end: the next
    // hand, a player quit, the next dealer, players short of coins.
    void ContinueNotice(CommandInfo& info);
    void NextHand();
    void PrepareSeatChange(bool shuffleTable, bool startNow);
    void NextDealer(CommandInfo& info);
    // True when one of the seat bits is a seat with a player, as the seated
    // client sees the table; never before it is seated.
    bool NamesAPlayer(uint8_t seatMask) const;
    void PlayerQuit(const CommandInfo& info);
    void CoinsShort(const CommandInfo& info);
    void LeaveForLackOfCoins(bool changeRooms);
    [[noreturn]] void EndSpectating();

    // Seats emptied by a quit, a shortage of coins or a player leaving:
    // marks, portrait, labels, the name and most of the player's details.
    void EmptySeat(int k);
    // The local time as H:M:S without leading zeros.
    QString TimeOfDayText() const;

    // A player leaves the table: by account name, the own player ends the
    // program; another's seat is emptied and the ready countdown may start.
    void PlayerLeave();
    QByteArray LeaveName() const;
    void EmptyLeavingSeat(int k);
    void RefreshPropSeats();
    void StartReadyAfterLeave();

    // Coins changed outside a hand's settlement.
    void CoinDelta();
    void CoinDeltaByName();
    double CoinAmount() const;
    void ShowCoins(int seat, double amount);

    // A running hand rebuilt from the server's snapshot, one seat a frame.
    void TableSnapshotFrame(const CommandInfo& info);

    // Frames for the props plug-in.
    void PropRelay();
    void PropResult();
    void PassToPropPlugin();

    DispatcherParts m_parts;
};
