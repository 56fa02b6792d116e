#pragma once

#include "core/core_services.h"

#include <QtGlobal>

#include <cstdint>
#include <optional>

class Clock;
class FrameSender;
class PictureLoader;
class PropPluginSeam;
class QWidget;
class ShuffleDisplay;
class SoundPlayer;
class TableSeam;
class TurnMoves;
struct ClaimControls;
struct CountdownState;
struct PictureIdTables;
struct SessionState;
struct SoundState;
struct ToolbarControls;

// What the countdowns read, show and call.
struct CountdownParts {
    Clock& clock;
    SessionState& session;
    CountdownState& countdown;
    const SoundState& sound;
    SoundPlayer& player;
    ClaimControls& claims;
    ToolbarControls& toolbar;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    TableSeam& table;
    FrameSender& sender;
    TurnMoves& moves;
    PropPluginSeam& props;
    QWidget& zhahu;  // frmZhahu, the not-enough-fan notice
    ShuffleDisplay& shuffle;
    const bool& spectatorMode;  // a spectator's turn runs out without a move
};

// The main tick's time-limited decisions: the turn countdown moves for the
// player when time runs out, the ready countdown declares the player ready
// for the next hand, the "跑" countdown declines the side stake. The turn and
// ready countdowns count whole seconds of the clock, however late a tick
// comes; the "跑" countdown counts ticks.
class Countdowns : public TickJobs {
public:
    static constexpr int16_t TurnExpired = 3;
    static constexpr int16_t F1Key = 112;
    // Number's fore colours: green above LastSeconds, red from there on.
    static constexpr int16_t LastSeconds = 5;

    explicit Countdowns(CountdownParts parts);

    void RunCountdowns() override;
    bool PollPropPlugin() override;

private:
    // True, stamping the clock, once a second has passed since the stamp.
    bool SecondPassed(std::optional<qint64>& stamp);
    void TurnCountdown();
    void TurnExpiredOnOwnSeat();
    void ReadyCountdown();
    void ReadyForNextHand();
    void PaoCountdown();
    void ShowSecondsLeft();
    void HideClock();

    CountdownParts m_parts;
};
