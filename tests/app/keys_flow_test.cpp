#include "core/exit_dialog.h"
#include "doubles/prop_plugin_doubles.h"
#include "protocol/lobby_messages.h"
#include "session_world.h"
#include "social/prop_host_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The attended launch line with the props switch on.
const QString PropsLaunchLine = QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$1$$");

// The client with a props component that the seating loads, noting into the
// world's journal beside the lobby's records.
struct KeysSession {
    explicit KeysSession(bool withPlugin)
        : platform{world.clock,  world.exit,   world.notice, world.screen,   world.instance, world.lobbyLink,
                   world.videoComponent, world.pictures, world.socket, world.audio, loader, world.webViews,
                   world.folder.path(), world.urlOpener, world.windowListeners}
    {
        auto made = std::make_unique<RecordingPropComponent>();
        component = made.get();
        component->journal = &world.journal;
        loader.component = std::move(made);
        world.screen = FixedScreenInfo(QSize(1024, 768));
        world.socket.state = GameSocket::StateClosed;
        EXPECT_TRUE(client.Form_Load(withPlugin ? PropsLaunchLine : SessionLaunchLine));
        world.socket.state = GameSocket::StateConnected;
        world.clock.advanceBy(200);
        SeatTableAndStartHand();
        EXPECT_EQ(state.propHost.Prop_GameDllState > 0, withPlugin);
        form.activateWindow();
        QCoreApplication::processEvents();
        form.table.Pic1->setFocus();
        world.journal.clear();
        world.lobbyLink.messages.clear();
    }
    void Arrive(const Frame& frame)
    {
        world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize));
        world.clock.advanceBy(200);
    }
    void SeatTableAndStartHand()
    {
        Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
        const char* names[] = {"bob", "carol", "alice", "dave"};
        for (int server = 0; server < 4; ++server)
            Arrive(ServerFrame(CmdSeatName, {{6, 1 << server}}, names[server]));
        const PlayerFrameFields players[] = {
            {.seat = 15, .account = "alice", .username = QStringLiteral("爱丽丝"), .showId = "10086", .faceId = "w2"},
            {.seat = 2, .account = "carol", .username = "Carol", .showId = "10087", .faceId = "w5"},
            {.seat = 1, .account = "bob", .username = QStringLiteral("鲍勃"), .showId = "10088", .faceId = "m7"},
            {.seat = 8, .account = "dave", .username = "Dave", .showId = "10089", .faceId = "m10"},
        };
        for (const PlayerFrameFields& player : players) {
            Frame frame = PlayerFrame(player);
            frame[260] = 0x12;
            frame[261] = 0x34;
            Arrive(frame);
        }
        Arrive(ServerFrame(CmdHandStart, {{6, 1}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
    }

    // A key as the keyboard gives it: to the control with the focus, or to
    // the window when none has it.
    void Press(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &form)
            target = form.focusWidget() ? form.focusWidget() : &form;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    // Every window the boss key may close, open.
    void OpenPopups()
    {
        client.information().show();
        client.phrases().imgword1_Click();
        client.chatHistory().Lbchat_Click();
        client.soundSettings().show();
        client.leaveDialogs().ToggleExitDialog();
        client.history().show();
        client.scoreBoard().show();
        ASSERT_TRUE(client.phrases().IsVisible());
        ASSERT_TRUE(client.chatHistory().IsVisible());
        ASSERT_TRUE(client.leaveDialogs().ExitDialogVisible());
    }

    int LobbyMinimizeRecords() const
    {
        int count = 0;
        for (const FakeLobbyLink::Message& m : world.lobbyLink.messages)
            count += m.sent && m.message == WmSysCommand && m.wParam == ScMinimize;
        return count;
    }
    // The plug-in's keys and the lobby's records, in order.
    QStringList KeysAndLobby() const
    {
        QStringList entries;
        for (const QString& entry : world.journal) {
            if (entry.startsWith(QStringLiteral("SetKeyDown")) || entry.startsWith(QStringLiteral("lobby")))
                entries << entry;
        }
        return entries;
    }

    PlatformWorld world;
    OnePropComponentLoader loader;
    RecordingPropComponent* component = nullptr;
    PlatformServices platform;
    TableClient client{platform};
    ClientState& state = client.state();
    MainForm& form = client.form();
};

const QString LobbyMinimize = QStringLiteral("lobby 274 f020");

TEST(KeysFlow, TheBossKeyOnTheTableHidesTheTableAndThenTheLobby)
{
    KeysSession s(false);
    s.OpenPopups();
    ASSERT_EQ(s.form.focusWidget(), s.form.table.Pic1);
    bool tableHiddenFirst = false;
    s.world.lobbyLink.onSend = [&] { tableHiddenFirst = s.form.isMinimized(); };

    s.Press(Qt::Key_F1);

    EXPECT_FALSE(s.client.information().isVisible());
    EXPECT_FALSE(s.client.chatHistory().IsVisible());
    EXPECT_FALSE(s.client.soundSettings().isVisible());
    EXPECT_FALSE(s.client.leaveDialogs().ExitDialogVisible());
    EXPECT_FALSE(s.client.history().isVisible());
    EXPECT_FALSE(s.client.scoreBoard().isVisible());
    // Without the plug-in the window's own handler does not see the key.
    EXPECT_TRUE(s.client.phrases().IsVisible());
    EXPECT_EQ(s.state.session.CountdownStart, 0);
    EXPECT_TRUE(s.state.session.BossKey);
    EXPECT_TRUE(s.form.isMinimized());
    EXPECT_TRUE(tableHiddenFirst);
    EXPECT_EQ(s.LobbyMinimizeRecords(), 1);

    // Shown again, the countdown starts from its full time.
    s.world.lobbyLink.onSend = nullptr;
    s.form.showNormal();
    EXPECT_FALSE(s.state.session.BossKey);
    EXPECT_EQ(s.state.session.CountdownStart, 8);
}

// With the plug-in loaded the window sees every key first: F1 runs its boss
// key, then the focused control's.
TEST(KeysFlow, WithThePluginTheWindowsBossKeyRunsBeforeTheControls)
{
    for (const bool inChatBox : {false, true}) {
        SCOPED_TRACE(inChatBox ? "chat box" : "table");
        KeysSession s(true);
        s.OpenPopups();
        if (inChatBox) {
            s.form.chat.Chat->setFocus();
            ASSERT_EQ(s.form.focusWidget(), s.form.chat.Chat);
        }

        s.Press(Qt::Key_F1);

        EXPECT_EQ(s.KeysAndLobby(),
                  (QStringList{"SetKeyDown 112", LobbyMinimize, "SetKeyDown 112", LobbyMinimize}));
        EXPECT_FALSE(s.client.phrases().IsVisible());
        EXPECT_FALSE(s.client.chatHistory().IsVisible());
        EXPECT_FALSE(s.client.leaveDialogs().ExitDialogVisible());
        EXPECT_FALSE(s.client.scoreBoard().isVisible());
        EXPECT_EQ(s.state.session.CountdownStart, 0);
        EXPECT_TRUE(s.form.isMinimized());
    }
}

TEST(KeysFlow, F2OnTheTableReachesThePluginOnce)
{
    KeysSession s(true);
    const int16_t countdownStart = s.state.session.CountdownStart;
    s.Press(Qt::Key_F2);
    EXPECT_EQ(s.KeysAndLobby(), QStringList{"SetKeyDown 113"});
    EXPECT_FALSE(s.form.isMinimized());
    EXPECT_EQ(s.state.session.CountdownStart, countdownStart);
}

TEST(KeysFlow, F1InASystemMessageLineClosesThePhrasesAndUnloadsTheLeaveDialog)
{
    KeysSession s(false);
    s.OpenPopups();
    s.form.toolbar.Sysmsg[1]->setFocus();
    ASSERT_EQ(s.form.focusWidget(), s.form.toolbar.Sysmsg[1]);

    s.Press(Qt::Key_F1);

    EXPECT_FALSE(s.client.phrases().IsVisible());
    ASSERT_NE(s.client.leaveDialogs().exitDialog(), nullptr);
    EXPECT_FALSE(s.client.leaveDialogs().exitDialog()->IsLoaded());
    EXPECT_FALSE(s.client.information().isVisible());
    EXPECT_EQ(s.state.session.CountdownStart, 0);
    EXPECT_TRUE(s.form.isMinimized());
    EXPECT_EQ(s.LobbyMinimizeRecords(), 1);
}

TEST(KeysFlow, EscOpensTheLeaveDialogCentredAndClosesIt)
{
    KeysSession s(false);
    s.Press(Qt::Key_Escape, QStringLiteral("\x1b"));
    const ExitDialog* dialog = s.client.leaveDialogs().exitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->geometry().center(), s.form.frameGeometry().center());
    // A seated player in a game is warned of the penalty.
    EXPECT_TRUE(dialog->Label2->isVisibleTo(dialog));
    // Esc gives no character: the focus stays on the table.
    EXPECT_EQ(s.form.focusWidget(), s.form.table.Pic1);

    s.Press(Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST(KeysFlow, AltThenCOnTheTableOpensTheChatHistory)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Qt::Key, QString>> keys;
        bool opens;
    };
    const Case cases[] = {
        {"Alt, C", {{Qt::Key_Alt, {}}, {Qt::Key_C, "c"}}, true},
        {"Alt, Shift, C", {{Qt::Key_Alt, {}}, {Qt::Key_Shift, {}}, {Qt::Key_C, "c"}}, false},
        {"C alone", {{Qt::Key_C, "c"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysSession s(false);
        for (const auto& [key, text] : c.keys)
            s.Press(key, text);
        EXPECT_EQ(s.client.chatHistory().IsVisible(), c.opens);
    }
}

// The chat box takes over from the table's first character; its own keys
// (Enter sends the line) still work after the table's handling.
TEST(KeysFlow, ALetterTypedOnTheTableMovesTheFocusToTheChatBoxWithoutTheLetter)
{
    KeysSession s(false);
    QLineEdit& chat = *s.form.chat.Chat;
    chat.setText(QStringLiteral("你好"));
    s.form.table.Pic1->setFocus();

    s.Press(Qt::Key_H, QStringLiteral("h"));
    EXPECT_EQ(s.form.focusWidget(), &chat);
    EXPECT_EQ(chat.text(), QStringLiteral("你好"));
    EXPECT_EQ(chat.cursorPosition(), 2);
    EXPECT_TRUE(s.state.social.ChatHasFocus);

    s.Press(Qt::Key_I, QStringLiteral("i"));
    EXPECT_EQ(chat.text(), QStringLiteral("你好i"));
    s.world.socket.sent.clear();
    s.Press(Qt::Key_Return, QStringLiteral("\r"));
    s.world.clock.advanceBy(200);
    int chatLines = 0;
    for (const QByteArray& frame : s.world.socket.sent)
        chatLines += frame.size() > 3 && static_cast<uint8_t>(frame[3]) == CmdChat;
    EXPECT_EQ(chatLines, 1);
}

// The plug-in presses keys on the table; a number that is no key code is
// not a key: it used to reach the table and clear the Alt and C flags.
TEST(KeysFlow, ThePluginsKeyRequestsOutsideTheKeyCodesDoNothing)
{
    KeysSession s(true);
    RecordingPropComponent& component = *s.component;
    for (const char* key : {"67", "256", "-1", "70000", "18"})
        component.queued.emplace_back(int16_t{4}, QString::fromLatin1(key));
    s.world.clock.advanceBy(200);
    EXPECT_TRUE(s.client.chatHistory().IsVisible());

    component.queued.emplace_back(int16_t{4}, QStringLiteral("27"));
    s.world.clock.advanceBy(200);
    EXPECT_TRUE(s.client.leaveDialogs().ExitDialogVisible());

    component.queued.emplace_back(int16_t{4}, QStringLiteral("112"));
    s.world.clock.advanceBy(200);
    EXPECT_TRUE(s.form.isMinimized());
    EXPECT_EQ(s.LobbyMinimizeRecords(), 1);
    EXPECT_FALSE(s.client.leaveDialogs().ExitDialogVisible());
}

// A key as the keyboard gives it: to the table window, whose system hands it
// to the control holding the window's focus; QTest presses Alt before a
// chord with it, and gives Alt+C the text "c", as the keyboard does.
void WindowKey(MainForm& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

// A table filled by players arriving one by one after the own login, the
// window shown and nothing clicked.
struct ArrivalsSession : Session {
    ArrivalsSession()
    {
        form.show();
        Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
        Frame own = PlayerFrame({.seat = 15, .account = "alice", .username = QStringLiteral("爱丽丝"), .faceId = "w2"});
        own[260] = 0x12;
        own[261] = 0x34;
        Arrive(own);
        for (const char* name : {"bob", "carol", "dave"}) {
            Frame frame = PlayerFrame({.seat = 0, .account = name, .username = QString::fromLatin1(name), .faceId = "m3"});
            frame[260] = 0x12;
            frame[261] = 0x34;
            Arrive(frame);
        }
        EXPECT_EQ(state.session.OthersSeated, 3);
        world.lobbyLink.messages.clear();
    }
    int LobbyMinimizeRecords() const
    {
        int count = 0;
        for (const FakeLobbyLink::Message& m : world.lobbyLink.messages)
            count += m.sent && m.message == WmSysCommand && m.wParam == ScMinimize;
        return count;
    }
};

// The window the client itself brings forward takes keys at once: Esc, Alt
// and C, and the boss key reach the table without a click on it, after the
// table fills by arrivals and after a next-dealer notice restores the window.
TEST(KeysFlow, KeysWorkWithoutAClickWhenTheClientBringsTheWindowForward)
{
    enum class Key { Escape, AltC, F1 };
    for (const bool nextDealer : {false, true}) {
        for (const Key key : {Key::Escape, Key::AltC, Key::F1}) {
            SCOPED_TRACE(testing::Message() << (nextDealer ? "next dealer" : "arrivals") << " key " << int(key));
            ArrivalsSession s;
            if (nextDealer) {
                s.form.showMinimized();
                s.Arrive(ServerFrame(CmdContinue, {{6, 1}, {15, 2}}));
                ASSERT_FALSE(s.form.isMinimized());
                // The window shown again sends the lobby away as well.
                QCoreApplication::processEvents();
                s.world.lobbyLink.messages.clear();
            }
            switch (key) {
            case Key::Escape:
                WindowKey(s.form, Qt::Key_Escape);
                EXPECT_TRUE(s.client.leaveDialogs().ExitDialogVisible());
                break;
            case Key::AltC:
                WindowKey(s.form, Qt::Key_C, Qt::AltModifier);
                EXPECT_TRUE(s.client.chatHistory().IsVisible());
                break;
            case Key::F1:
                WindowKey(s.form, Qt::Key_F1);
                EXPECT_TRUE(s.form.isMinimized());
                EXPECT_EQ(s.LobbyMinimizeRecords(), 1);
                break;
            }
        }
    }
}

// Alt+C opens the chat history and types nothing: the table keeps the
// keyboard, so Esc then opens the leave dialog.
TEST(KeysFlow, AltCKeepsTheKeyboardOnTheTable)
{
    KeysSession s(false);
    WindowKey(s.form, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(s.client.chatHistory().IsVisible());
    EXPECT_EQ(s.form.focusWidget(), s.form.table.Pic1);
    WindowKey(s.form, Qt::Key_Escape);
    EXPECT_TRUE(s.client.leaveDialogs().ExitDialogVisible());
    EXPECT_TRUE(s.form.chat.Chat->text().isEmpty());
}

} // namespace
