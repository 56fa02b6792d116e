#pragma once

#include "core/seams/toolbar_actions.h"
#include "social/table_control_parts.h"

#include <QObject>

#include <array>
#include <cstdint>

class ChatHistoryWindow;
class ChatInput;
class FrameSender;
class HandlerGuard;
class LeavingDialogs;
class LobbyContract;
class MainForm;
class PhraseWindow;
class PictureLoader;
class ProcessExit;
class PropPluginSeam;
class ScoreBoardWindows;
class ShuffleDisplay;
class TableLeave;
class TableSeam;
class UrlOpener;
class VosSet;
struct PictureIdTables;
struct SessionState;

// What the toolbar's buttons reach.
struct TableToolbarParts {
    MainForm& form;
    SessionState& session;
    const bool& spectatorMode;  // the ready button only hides the boards
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    FrameSender& sender;
    TableSeam& table;
    TableLeave& leave;
    LobbyContract& lobby;
    ProcessExit& exit;
    ChatInput& chat;
    ChatHistoryWindow& talk;    // Talk
    PhraseWindow& phrases;      // huifu
    VosSet& soundSettings;
    ScoreBoardWindows& boards;  // Score and Hero
    LeavingDialogs& leaveDialogs; // frmExit
    PropPluginSeam& props;
    WindowKeys& keys;
    ShuffleDisplay& shuffle;
    UrlOpener& urlOpener;
    HandlerGuard& guard;
};

// The nine picture buttons AnNiu(0..8) along the table: send the chat line,
// the chat history, ready (or back to the lobby once the table closed),
// sound settings, minimise, this hand's score sheet, the history of all
// hands, the rules page and the exit dialog; each with a hover picture and a
// tooltip.
class TableToolbar : public QObject, public ToolbarActions, public ToolbarHovers {
public:
    static constexpr int16_t SendButton = 0;
    static constexpr int16_t ChatHistoryButton = 1;
    static constexpr int16_t ReadyButton = 2;
    static constexpr int16_t ScoreSheetButton = 5;
    static constexpr int16_t HistoryButton = 6;
    static constexpr int16_t RulesButton = 7;
    static constexpr int Buttons = 9;

    explicit TableToolbar(const TableToolbarParts& parts);

    void AnNiu_Click(int16_t index) override;
    void AnNiu_MouseMove(int16_t index);
    void ResetButtonHovers() override;

    // The rules page on the maker's site.
    static QString RulesPageAddress();

private:
    void ReadyOrLeave();
    void LeaveClosedTable();
    void ToggleSoundSettings();
    void Minimize();
    void ToggleScoreSheet();
    void ToggleExitDialog();
    void TellPluginAWindowOpened();
    // The ButtonPicIds entry button index shows, normal or hovered.
    int PictureEntry(int16_t index, bool hovered) const;

    TableToolbarParts m_parts;
};
