/*
 * Tests the table's keyboard handling by driving TableKeys over a ChatWindowsWorld. It covers the
 * F1 boss key, function keys passed to a loaded props plug-in, Esc toggling the leave dialog, the
 * Alt and C pair opening the chat history, and typing on the table moving the focus to the chat
 * box. Every test builds a fresh KeysWorld. It then calls a handler directly or sends real Qt key
 * events through a KeyPreviewFilter. Last it checks which pop-ups are still visible, the session
 * flags, and the plug-in, lobby and bank-state lines in the journal.
 */
#include "social/table_keys.h"

#include "chat_windows_world.h"
#include "core/exit_dialog.h"
#include "core/information_popup.h"
#include "social/key_preview_filter.h"
#include "social/popup_placement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

// The table's keys over the chat windows' world, with a lobby to minimise
// and every pop-up window open.
struct KeysWorld : ChatWindowsWorld {
    // The countdown of 8 is a marker: the boss-key cases expect each handler either to keep it at
    // 8 or to set it to 0.
    KeysWorld()
    {
        lobby.LobbyCaption = QStringLiteral("大厅");
        state.session.CountdownStart = 8;
        // The form and chat box are shown so the isVisible, isMinimized and focus checks act on
        // real, shown widgets.
        form.show();
        form.chat.Chat->show();
    }
    // Opens all seven windows that OpenWindows reports, then clears the journal so that later
    // checks see only what the key press logged.
    void OpenPopups()
    {
        information.show();
        phrases.imgword1_Click();
        talk.Lbchat_Click();
        soundSettings.show();
        dialogs.ToggleExitDialog();
        history.show();
        scoreBoard.show();
        journal.clear();
    }
    // With state 1 the handlers pass keys on to the plug-in, which shows up as SetKeyDown lines in
    // the journal.
    void LoadPlugin() { propPlugin.state = 1; }
    // Which pop-up windows are still up, by name.
    QStringList OpenWindows() const
    {
        // Names are added in a fixed order, so the expected lists in the tests must follow the
        // same order: Information, Talk, huifu, VosSet, frmExit, Hero, Score.
        QStringList open;
        if (information.isVisible())
            open << "Information";
        if (talk.IsVisible())
            open << "Talk";
        if (phrases.IsVisible())
            open << "huifu";
        if (soundSettings.isVisible())
            open << "VosSet";
        if (dialogs.ExitDialogVisible())
            open << "frmExit";
        if (history.isVisible())
            open << "Hero";
        if (scoreBoard.isVisible())
            open << "Score";
        return open;
    }
    QStringList PluginAndLobby() const
    {
        QStringList entries;
        // Keeps the SetKeyDown, lobby and setbankstate lines in the order they were logged, so
        // other notes in the journal don't disturb the comparisons.
        for (const QString& entry : journal) {
            if (entry.startsWith(QStringLiteral("SetKeyDown")) || entry.startsWith(QStringLiteral("lobby")) ||
                entry.startsWith(QStringLiteral("setbankstate")))
                entries << entry;
        }
        return entries;
    }

    // Declared before keys because members are built in declaration order, and keys is given this
    // object.
    Information information{&form};
    // Designated initialisers must follow the order in which TableKeyParts declares its fields.
    TableKeys keys{TableKeyParts{.form = form,
                                 .session = state.session,
                                 .social = state.social,
                                 .props = propPlugin,
                                 .lobby = lobby,
                                 .information = information,
                                 .talk = talk,
                                 .phrases = phrases,
                                 .soundSettings = soundSettings,
                                 .leaveDialogs = dialogs,
                                 .history = history,
                                 .scoreBoard = scoreBoard}};
};

// The lobby line that every boss key is expected to log, compared word for word.
const QString LobbyMinimize = QStringLiteral("lobby 274 f020");
// Windows key code for F1; the codes 113 to 118 used below are F2 to F7.
constexpr int16_t F1 = 112;

// Each handler's boss key closes its own set of windows and sets the
// countdown its own way; every one ends with the table and then the lobby
// minimised.
TEST(TableKeys, EachHandlersBossKeyClosesItsOwnWindows)
{
    struct Case {
        const char* name;
        std::function<void(TableKeys&)> press;
        QStringList stillOpen;
        int16_t countdownStart;
        bool exitDialogLoaded;
    };
    // The window's F1 leaves sound settings, exit dialog, history and score open and keeps the
    // countdown at 8. The chat box, table and background leave only the phrase window and set the
    // countdown to 0. The message line closes all seven windows and unloads the exit dialog.
    const Case cases[] = {
        {"window", [](TableKeys& k) { k.Form_KeyDown(F1, 0); }, {"VosSet", "frmExit", "Hero", "Score"}, 8, true},
        {"chat box", [](TableKeys& k) { k.Chat_KeyDown(F1, 0); }, {"huifu"}, 0, true},
        {"table", [](TableKeys& k) { k.Pic1_KeyDown(F1, 0); }, {"huifu"}, 0, true},
        {"background", [](TableKeys& k) { k.Pic2_KeyDown(F1, 0); }, {"huifu"}, 0, true},
        {"system message line", [](TableKeys& k) { k.Sysmsg_KeyDown(0, F1, 0); }, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The only expected difference with the plug-in loaded is a leading SetKeyDown 112 before
        // the lobby line.
        for (const bool plugin : {false, true}) {
            SCOPED_TRACE(plugin ? "plug-in loaded" : "no plug-in");
            KeysWorld w;
            if (plugin)
                w.LoadPlugin();
            w.OpenPopups();
            c.press(w.keys);
            EXPECT_EQ(w.OpenWindows(), c.stillOpen);
            EXPECT_EQ(w.state.session.CountdownStart, c.countdownStart);
            EXPECT_TRUE(w.state.session.BossKey);
            EXPECT_TRUE(w.form.isMinimized());
            // exitDialog() is non-null here because OpenPopups toggled the dialog open.
            EXPECT_EQ(w.dialogs.exitDialog()->IsLoaded(), c.exitDialogLoaded);
            QStringList expected{LobbyMinimize};
            // prepend because the plug-in hears F1 before the lobby is minimised.
            if (plugin)
                expected.prepend(QStringLiteral("SetKeyDown 112"));
            EXPECT_EQ(w.PluginAndLobby(), expected);
        }
    }
}

// F2 to F6 reach the plug-in through the chat box, or through the window
// while the chat box lacks the focus; the table pictures pass on F1 only.
TEST(TableKeys, FunctionKeysReachALoadedPlugin)
{
    struct Case {
        const char* name;
        std::function<void(TableKeys&)> press;
        bool chatHasFocus;
        bool plugin;
        QStringList passed;
    };
    // Only F2 to F6 pass (118, F7, does not). The window passes them only while ChatHasFocus is
    // false, the table pictures and message lines never pass them, and nothing passes without the
    // plug-in.
    const Case cases[] = {
        {"F2 to the window", [](TableKeys& k) { k.Form_KeyDown(113, 0); }, false, true, {"SetKeyDown 113"}},
        {"F6 to the window", [](TableKeys& k) { k.Form_KeyDown(117, 0); }, false, true, {"SetKeyDown 117"}},
        {"F2 to the window, chat box focused", [](TableKeys& k) { k.Form_KeyDown(113, 0); }, true, true, {}},
        {"F7 to the window", [](TableKeys& k) { k.Form_KeyDown(118, 0); }, false, true, {}},
        {"F2 in the chat box", [](TableKeys& k) { k.Chat_KeyDown(113, 0); }, true, true, {"SetKeyDown 113"}},
        {"F2 on the table", [](TableKeys& k) { k.Pic1_KeyDown(113, 0); }, false, true, {}},
        {"F2 in a message line", [](TableKeys& k) { k.Sysmsg_KeyDown(1, 113, 0); }, false, true, {}},
        {"F2 without the plug-in", [](TableKeys& k) { k.Form_KeyDown(113, 0); }, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysWorld w;
        if (c.plugin)
            w.LoadPlugin();
        // The focus is given through the state flag, not by moving Qt focus.
        w.state.social.ChatHasFocus = c.chatHasFocus;
        c.press(w.keys);
        EXPECT_EQ(w.PluginAndLobby(), c.passed);
        // None of these keys is F1, so nothing may minimise the window or set BossKey.
        EXPECT_FALSE(w.form.isMinimized());
        EXPECT_FALSE(w.state.session.BossKey);
    }
}

// Esc opens the leave dialog centred on the window, and closes it again; the
// penalty warning shows only to a seated player while a game runs.
TEST(TableKeys, EscOpensAndClosesTheLeaveDialog)
{
    struct Case {
        const char* name;
        bool inGame;
        bool spectator;
        bool warning;
    };
    const Case cases[] = {
        {"seated in a game", true, false, true},
        {"spectator in a game", true, true, false},
        {"seated between games", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysWorld w;
        // With the plug-in loaded, each opening of the dialog also logs setbankstate 2.
        w.LoadPlugin();
        w.state.session.InGame = c.inGame;
        w.state.launch.SpectatorMode = c.spectator;
        w.keys.Pic1_KeyDown(TableKeys::KeyEscape, 0);
        const ExitDialog& dialog = *w.dialogs.exitDialog();
        EXPECT_TRUE(dialog.isVisible());
        // Compared with frameGeometry, so the dialog centres on the window including its frame.
        EXPECT_EQ(dialog.geometry().center(), w.form.frameGeometry().center());
        EXPECT_EQ(dialog.Label2->isVisibleTo(&dialog), c.warning);
        EXPECT_EQ(w.PluginAndLobby(), QStringList{"setbankstate 2"});

        // The second Esc hides the same dialog, so the dialog reference taken above stays valid.
        w.keys.Pic1_KeyDown(TableKeys::KeyEscape, 0);
        EXPECT_FALSE(dialog.isVisible());
        // Hidden, not unloaded: a game that starts meanwhile shows its warning.
        w.state.session.InGame = true;
        // Pic2's Esc reopens it, and the warning is worked out again: shown now unless spectating.
        w.keys.Pic2_KeyDown(TableKeys::KeyEscape, 0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Label2->isVisibleTo(&dialog), !c.spectator);
        // Only the two openings log setbankstate; the closing press adds nothing.
        EXPECT_EQ(w.PluginAndLobby(), (QStringList{"setbankstate 2", "setbankstate 2"}));
    }
}

TEST(TableKeys, AltAndCOneAfterTheOtherOpenTheChatHistory)
{
    constexpr int16_t Alt = TableKeys::KeyAlt;
    constexpr int16_t C = TableKeys::KeyC;
    // Windows key code for Shift; any key pressed between Alt and C breaks the pair.
    constexpr int16_t Shift = 16;
    struct Case {
        const char* name;
        std::vector<int16_t> keys;
        bool opens;
    };
    // Order within the pair doesn't matter, but Alt pressed twice does not count as the pair.
    const Case cases[] = {
        {"Alt, C", {Alt, C}, true},
        {"C, Alt", {C, Alt}, true},
        {"Alt, Shift, C", {Alt, Shift, C}, false},
        {"F1 between", {Alt, F1, C}, false},
        {"Alt, Alt", {Alt, Alt}, false},
    };
    for (const bool background : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            KeysWorld w;
            for (const int16_t key : c.keys) {
                if (background)
                    w.keys.Pic2_KeyDown(key, 0);
                else
                    w.keys.Pic1_KeyDown(key, 0);
            }
            EXPECT_EQ(w.talk.IsVisible(), c.opens);
            if (c.opens) {
                // After opening, both flags of the pair are back to false.
                EXPECT_EQ(w.state.social.AltCState, (std::array<bool, 2>{}));
                // Placed against Pic1 even when the keys came through Pic2.
                EXPECT_EQ(w.talk.form().pos(), PopupPlace(w.form, *w.form.table.Pic1, false));
            }
        }
    }
    // Open already, it is shown again rather than closed.
    KeysWorld w;
    // Opened first by the label click; the pair must then leave it visible instead of toggling it
    // off.
    w.talk.Lbchat_Click();
    w.keys.Pic1_KeyDown(Alt, 0);
    w.keys.Pic1_KeyDown(C, 0);
    EXPECT_TRUE(w.talk.IsVisible());
}

// A key sent to the focused control, as the keyboard sends it.
void Press(QWidget& target, Qt::Key key, const QString& text = {})
{
    // sendEvent delivers the press and the release at once, so filters and widgets have handled
    // both before Press returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &release);
}

// The window's handler sees a key when no control has the focus, or before
// the focused control's handler while the plug-in asked for key preview.
TEST(KeyPreviewFilter, TheWindowSeesKeysWithoutAFocusOrWithKeyPreview)
{
    {
        SCOPED_TRACE("no control has the focus");
        KeysWorld w;
        KeyPreviewFilter filter(KeyPreviewParts{w.form, w.state.propHost, w.keys, w.fatal});
        // With Pic1's focus cleared the form has no focus widget, so the window's own handler
        // takes the key.
        w.form.table.Pic1->clearFocus();
        ASSERT_EQ(w.form.focusWidget(), nullptr);
        w.OpenPopups();
        Press(w.form, Qt::Key_F1);
        // Same outcome as calling Form_KeyDown with F1 directly: four windows stay open and the
        // countdown keeps its 8.
        EXPECT_EQ(w.OpenWindows(), (QStringList{"VosSet", "frmExit", "Hero", "Score"}));
        EXPECT_EQ(w.state.session.CountdownStart, 8);
    }
    {
        SCOPED_TRACE("the table has the focus, no key preview");
        KeysWorld w;
        KeyPreviewFilter filter(KeyPreviewParts{w.form, w.state.propHost, w.keys, w.fatal});
        ASSERT_EQ(w.form.focusWidget(), w.form.table.Pic1);
        w.OpenPopups();
        // Without key preview only Pic1's handler runs, leaving just the phrase window and one
        // lobby line.
        Press(*w.form.table.Pic1, Qt::Key_F1);
        EXPECT_EQ(w.OpenWindows(), QStringList{"huifu"});
        EXPECT_EQ(w.PluginAndLobby(), QStringList{LobbyMinimize});
    }
    {
        SCOPED_TRACE("the chat box has the focus, key preview on");
        KeysWorld w;
        w.LoadPlugin();
        w.state.propHost.KeyPreview = true;
        KeyPreviewFilter filter(KeyPreviewParts{w.form, w.state.propHost, w.keys, w.fatal});
        w.form.chat.Chat->setFocus();
        w.OpenPopups();
        Press(*w.form.chat.Chat, Qt::Key_F1);
        EXPECT_EQ(w.OpenWindows(), QStringList{});
        // The window's handler and the chat box's handler both run, so F1 is passed on and the
        // lobby minimised twice, and every window ends up closed.
        EXPECT_EQ(w.PluginAndLobby(),
                  (QStringList{"SetKeyDown 112", LobbyMinimize, "SetKeyDown 112", LobbyMinimize}));
    }
}

// A key another window's control gets is not the table's.
TEST(KeyPreviewFilter, KeysOfOtherWindowsAreLeftAlone)
{
    KeysWorld w;
    KeyPreviewFilter filter(KeyPreviewParts{w.form, w.state.propHost, w.keys, w.fatal});
    // A separate top-level control outside the table window; its keys must reach no table handler.
    QLineEdit elsewhere;
    elsewhere.show();
    Press(elsewhere, Qt::Key_F1);
    Press(elsewhere, Qt::Key_Escape);
    EXPECT_FALSE(w.form.isMinimized());
    // The exit dialog was never created, so the Esc reached no handler.
    EXPECT_EQ(w.dialogs.exitDialog(), nullptr);
    EXPECT_TRUE(w.journal.filter(QStringLiteral("lobby")).isEmpty());
}

TEST(TableKeys, TypingOnTheTableMovesTheFocusToTheChatBoxOnlyInTheNormalWindow)
{
    KeysWorld w;
    QLineEdit& chat = *w.form.chat.Chat;
    chat.setText(QStringLiteral("ab"));
    chat.setCursorPosition(0);
    w.form.table.Pic1->setFocus();
    // Esc is not typed text, so the focus stays on the table.
    w.keys.Pic1_KeyPress(TableKeys::KeyEscape);
    EXPECT_EQ(w.form.focusWidget(), w.form.table.Pic1);
    // A printable key moves the focus to the chat box with the cursor at the end (2 for "ab") and
    // does not insert the character.
    w.keys.Pic1_KeyPress('x');
    EXPECT_EQ(w.form.focusWidget(), &chat);
    EXPECT_EQ(chat.cursorPosition(), 2);
    EXPECT_EQ(chat.text(), QStringLiteral("ab"));

    w.form.table.Pic1->setFocus();
    // Maximised, the same key leaves the focus on the table.
    w.form.showMaximized();
    w.keys.Pic1_KeyPress('x');
    EXPECT_EQ(w.form.focusWidget(), w.form.table.Pic1);
}

} // namespace
