#pragma once

#include "core/seams/table_key_handler.h"
#include "social/table_control_parts.h"

#include <cstdint>

class ChatHistoryWindow;
class LeavingDialogs;
class LobbyContract;
class MainForm;
class PhraseWindow;
class PropPluginSeam;
class QWidget;
struct SessionState;
struct SocialState;

// What the table's keys reach.
struct TableKeyParts {
    MainForm& form;
    SessionState& session;   // BossKey, CountdownStart
    SocialState& social;     // ChatHasFocus, AltCState
    PropPluginSeam& props;   // the plug-in's state, SetKeyDown and its bank
    LobbyContract& lobby;
    QWidget& information;    // Information
    ChatHistoryWindow& talk;
    PhraseWindow& phrases;   // huifu
    QWidget& soundSettings;  // VosSet
    LeavingDialogs& leaveDialogs;
    QWidget& history;        // Hero
    QWidget& scoreBoard;     // Score
};

// The table's keyboard shortcuts: F1 hides the table and the lobby (the boss
// key), F1 to F6 go to the props plug-in, Esc opens or closes the leave
// dialog, Alt and C open the chat history, and typing on the table moves
// the focus to the chat box. Each control that can hold the focus has its
// own handler; they differ in detail.
class TableKeys : public WindowKeys, public TableKeyHandler {
public:
    static constexpr int16_t KeyEscape = 27;
    static constexpr int16_t KeyAlt = 18;
    static constexpr int16_t KeyC = 67;
    static constexpr int16_t F6Key = 117;
    // The plug-in's bank is told when another window opens over it.
    static constexpr int16_t BankOtherWindowOpened = 2;

    explicit TableKeys(const TableKeyParts& parts);

    void Form_KeyDown(int16_t keyCode, int16_t shift) override;
    void Chat_KeyDown(int16_t keyCode, int16_t shift);
    void Pic1_KeyDown(int16_t keyCode, int16_t shift) override;
    void Pic2_KeyDown(int16_t keyCode, int16_t shift);
    void Sysmsg_KeyDown(int index, int16_t keyCode, int16_t shift);
    void Pic1_KeyPress(int keyAscii);

private:
    enum class TableBackground { Pic1, Pic2 };
    void TableKeyDown(TableBackground picture, int16_t keyCode);
    void EscapeKey(TableBackground picture);
    void AltAndC(int16_t keyCode);
    bool PluginLoaded() const;
    // Hides the table and then the lobby.
    void MinimizeBoth();
    // The control handlers' boss key up to the plug-in's F1.
    void StartControlBossKey();
    // Information, Talk, VosSet, frmExit, Hero and Score hidden.
    void HideTableWindows();
    void MoveFocusToChat();

    TableKeyParts m_parts;
};
