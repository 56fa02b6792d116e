#include "social/table_toolbar.h"

#include "chat_windows_world.h"
#include "core/exit_dialog.h"
#include "doubles/key_typing.h"
#include "doubles/web_view_doubles.h"
#include "results/seams/score_board_windows.h"
#include "social/chat_input.h"
#include "social/seat_change_show.h"
#include "social/web_panels.h"
#include "ui/picture_control.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

class RecordingBoards : public ScoreBoardWindows, public Recorder {
public:
    void ToggleScoreSheet(int16_t handNo) override { note(u"ToggleScoreSheet %1"_s.arg(handNo)); }
    void ToggleHandHistory() override { note(u"ToggleHandHistory"_s); }
    void HideScoreBoards() override { note(u"HideScoreBoards"_s); }
};

class RecordingWindowKeys : public WindowKeys, public Recorder {
public:
    void Form_KeyDown(int16_t keyCode, int16_t shift) override { note(u"Form_KeyDown %1 %2"_s.arg(keyCode).arg(shift)); }
};

// The toolbar over the chat windows' world, with the real chat box, sound
// settings, exit dialog and seat change show; the score boards, the
// window's keys and the table on recorders, all noting into one journal.
struct ToolbarWorld : ChatWindowsWorld {
    explicit ToolbarWorld(float scale = 1.0f)
        : ChatWindowsWorld(scale)
    {
        boards.journal = &journal;
        keys.journal = &journal;
        lobby.LobbyCaption = u"游戏大厅"_s;
        state.social.ShuffleUrl = u"http://ad.example/table.gamead"_s;
        tableSeam.ownSeat = 4;
        for (int i = 0; i < 4; ++i)
            state.table.custom[i].Seat = static_cast<uint8_t>(1 << i);
        // Between hands, ready not yet sent.
        state.session.ButtonLatched[TableToolbar::ReadyButton] = false;
        form.claims.Time_Img->show();
        form.claims.Number->show();
        state.session.ReadyCountdownOn = true;
    }

    // A click as the mouse gives it: press and release inside the button.
    void ClickButton(int index)
    {
        QWidget& target = *form.toolbar.AnNiu[index];
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPoint at(2, 2);
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent event(type, at, target.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(&target, &event);
        }
    }
    int Picture(int entry) const { return state.pictureIds.ButtonPicIds[entry].toInt(); }
    int Shown(int index) const { return form.toolbar.AnNiu[index]->resourceId(); }
    std::vector<CommandInfo> Commands(int16_t cmd) const
    {
        std::vector<CommandInfo> found;
        for (const ChatTextSender::Sent& sent : chatSender.sent)
            if (sent.record.cmd == cmd)
                found.push_back(sent.record);
        return found;
    }

    RecordingBoards boards;
    RecordingWindowKeys keys;
    ChatInput chatInput{ChatInputParts{.box = *form.chat.Chat,
                                       .avatars = form.seats.Tou,
                                       .session = state.session,
                                       .social = state.social,
                                       .chatText = state.link.ChatText,
                                       .custom = state.table.custom,
                                       .Detail = state.table.Detail,
                                       .spectatorMode = state.launch.SpectatorMode,
                                       .sender = chatSender,
                                       .history = talk,
                                       .clock = clock,
                                       .guard = fatal}};
    WebPanels panels{form.chat, state.social, webViews, fatal};
    SeatChangeShow seatChange{state.session, state.social, state.table.custom, form.table, panels, clock};
    TableToolbar toolbar{TableToolbarParts{.form = form,
                                           .session = state.session,
                                           .spectatorMode = state.launch.SpectatorMode,
                                           .pictures = pictures,
                                           .pictureIds = state.pictureIds,
                                           .sender = chatSender,
                                           .table = tableSeam,
                                           .leave = leave,
                                           .lobby = lobby,
                                           .exit = exit,
                                           .chat = chatInput,
                                           .talk = talk,
                                           .phrases = phrases,
                                           .soundSettings = soundSettings,
                                           .boards = boards,
                                           .leaveDialogs = dialogs,
                                           .props = propPlugin,
                                           .keys = keys,
                                           .shuffle = seatChange,
                                           .urlOpener = urlOpener,
                                           .guard = fatal}};
};

// The player may click ready as often as he likes: the server hears one
// ready for the hand, and the table shows the own ready mark at once.
TEST(TableToolbar, ReadyTwiceInAHandSendsOneContinueAndShowsTheReadyMark)
{
    ToolbarWorld w;
    w.ClickButton(TableToolbar::ReadyButton);
    w.ClickButton(TableToolbar::ReadyButton);

    const std::vector<CommandInfo> ready = w.Commands(CmdContinue);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].Seat, 4);
    EXPECT_EQ(ready[0].Reserved, 0);
    EXPECT_EQ(ready[0].Count, 0);
    EXPECT_EQ(ready[0].value, (std::array<int16_t, 4>{0, 0, 0, 1}));
    EXPECT_TRUE(w.form.seats.OK[0]->isVisibleTo(&w.form));
    EXPECT_EQ(w.Shown(TableToolbar::ReadyButton), w.Picture(6));
    EXPECT_TRUE(w.state.session.ButtonLatched[TableToolbar::ReadyButton]);
    EXPECT_FALSE(w.state.session.FirstStart);
    EXPECT_FALSE(w.state.session.ReadyCountdownOn);
    EXPECT_FALSE(w.form.claims.Time_Img->isVisibleTo(&w.form));
    EXPECT_FALSE(w.form.claims.Number->isVisibleTo(&w.form));
    EXPECT_EQ(w.state.session.TableReset, -1);
    EXPECT_EQ(w.journal.filter(QRegularExpression(u"Toggle|Hide|Clear|Reset|SendCommand"_s)),
              (QStringList{u"HideScoreBoards"_s, u"ClearHandDisplay"_s, u"ResetTableDisplay"_s, u"ResetHandState"_s,
                           u"SendCommand 16"_s, u"HideScoreBoards"_s}));
    EXPECT_FALSE(w.state.session.Shuffling) << "no seat change was announced";
}

// A table already reset for the coming hand is not reset again.
TEST(TableToolbar, ReadyAfterTheTableWasResetOnlySends)
{
    ToolbarWorld w;
    w.state.session.TableReset = -1;
    w.toolbar.AnNiu_Click(TableToolbar::ReadyButton);
    EXPECT_EQ(w.journal.filter(QRegularExpression(u"Display|HandState|SendCommand"_s)), QStringList{u"SendCommand 16"_s});
}

// Once the table closed, ready leads back to the lobby: the client steps
// aside and the lobby comes back; without a lobby the client ends.
TEST(TableToolbar, ReadyAfterTheTableClosedReturnsToTheLobbyOrEnds)
{
    for (const bool lobbyPresent : {true, false}) {
        SCOPED_TRACE(lobbyPresent);
        ToolbarWorld w;
        w.form.show();
        w.state.session.TableClosed = true;
        w.state.session.TableReset = -1;
        w.lobbyLink.lobbyPresent = lobbyPresent;
        const bool ended = EndsProgram([&] { w.toolbar.AnNiu_Click(TableToolbar::ReadyButton); });

        EXPECT_EQ(ended, !lobbyPresent);
        EXPECT_TRUE(w.Commands(CmdContinue).empty());
        EXPECT_EQ(w.state.session.TableReset, 0);
        const QStringList steps{u"HideScoreBoards"_s, u"ResetTableAfterLeave"_s, u"ResetHandState"_s,
                                u"ResetTableDisplay"_s};
        if (lobbyPresent) {
            EXPECT_EQ(w.journal, steps + QStringList{u"lobby 274 f120"_s});
            EXPECT_TRUE(w.form.windowState() & Qt::WindowMinimized);
        } else {
            EXPECT_EQ(w.journal, steps);
            EXPECT_FALSE(w.form.windowState() & Qt::WindowMinimized);
        }
    }
}

// During a hand its own sheet is not written yet, so the button shows the
// last finished hand; between hands that is the current number.
TEST(TableToolbar, ScoreSheetShowsTheLastFinishedHand)
{
    struct Case {
        bool handActive;
        int16_t handNumber;
        int16_t shown;
    };
    for (const Case c : {Case{true, 3, 2}, Case{false, 3, 3}, Case{true, 1, 0}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.handNumber);
        ToolbarWorld w;
        w.state.session.HandActive = c.handActive;
        w.state.session.HandNumber = c.handNumber;
        w.ClickButton(TableToolbar::ScoreSheetButton);
        EXPECT_EQ(w.journal, QStringList{u"ToggleScoreSheet %1"_s.arg(c.shown)});
    }
}

// Buttons that open a window over the table tell a loaded props plug-in so,
// after the window; the exit button tells it first. Without a plug-in it
// hears nothing.
TEST(TableToolbar, WindowButtonsTellALoadedPluginItsBankIsCovered)
{
    struct Case {
        int16_t button;
        QString window;
    };
    const Case cases[] = {{3, u"sound settings"_s},
                          {TableToolbar::ScoreSheetButton, u"ToggleScoreSheet 0"_s},
                          {TableToolbar::HistoryButton, u"ToggleHandHistory"_s},
                          {ToolbarActions::ExitButton, u"exit dialog"_s}};
    for (const int16_t pluginState : {int16_t{1}, int16_t{2}, int16_t{0}, int16_t{-1}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(u"button %1 plug-in %2"_s.arg(c.button).arg(pluginState).toStdString());
            ToolbarWorld w;
            w.propPlugin.state = pluginState;
            w.ClickButton(c.button);
            QStringList heard = w.journal.filter(QRegularExpression(u"setbankstate|Toggle"_s));
            if (c.button == 3)
                heard.append(w.soundSettings.isVisible() ? c.window : QString());
            if (c.button == ToolbarActions::ExitButton)
                heard.append(w.dialogs.ExitDialogVisible() ? c.window : QString());
            QStringList expected{c.window};
            if (pluginState > 0) {
                if (c.button == ToolbarActions::ExitButton)
                    expected.prepend(u"setbankstate 2"_s);
                else
                    expected.insert(c.button == 3 ? 0 : 1, u"setbankstate 2"_s);
            }
            EXPECT_EQ(heard, expected);
        }
    }
}

// Where a window stands when it is first shown.
class ShownPlace : public QObject {
public:
    explicit ShownPlace(QWidget& window) { window.installEventFilter(this); }
    std::optional<QPoint> place;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !place)
            place = static_cast<QWidget*>(watched)->pos();
        return false;
    }
};

// The sound settings open in the table picture's lower right corner, placed
// there before they show (a real desktop would flash them elsewhere first),
// and close at the next click.
TEST(TableToolbar, SoundSettingsOpenInTheTablesCornerAndCloseAgain)
{
    ToolbarWorld w;
    ShownPlace shown(w.soundSettings);
    w.ClickButton(ToolbarActions::SettingsButton);
    ASSERT_TRUE(w.soundSettings.isVisible());
    const QRect table = w.form.table.Pic1->geometry();
    const QSize size = w.soundSettings.size();
    const QPoint expected(int((100 + table.left() + table.width() - 1.1 * size.width()) * 15) / 15,
                          int((50 + table.top() + table.height() - 1.35 * size.height()) * 15) / 15);
    EXPECT_EQ(w.soundSettings.pos(), expected);
    EXPECT_EQ(shown.place, expected);
    w.ClickButton(ToolbarActions::SettingsButton);
    EXPECT_FALSE(w.soundSettings.isVisible());
}

// The exit button opens the leave dialog over the middle of the table
// picture, with its warning only for a player in a game, and closes it
// again without unloading it.
TEST(TableToolbar, ExitButtonOpensTheLeaveDialogOverTheTableAndClosesIt)
{
    struct Case {
        bool inGame;
        bool spectator;
        bool warned;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(u"in game %1, spectator %2"_s.arg(c.inGame).arg(c.spectator).toStdString());
        ToolbarWorld w;
        w.state.session.InGame = c.inGame;
        w.state.launch.SpectatorMode = c.spectator;
        w.ClickButton(ToolbarActions::ExitButton);
        ExitDialog* dialog = w.dialogs.exitDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        const QRect table = w.form.table.Pic1->geometry();
        const QPoint expected(int(std::lrint(w.form.x() + (table.width() - dialog->width()) / 2.0)),
                              int(std::lrint(w.form.y() + (table.height() - dialog->height()) / 2.0)));
        EXPECT_EQ(dialog->pos(), expected);
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(dialog->Label2->isVisibleTo(dialog), c.warned);
        w.ClickButton(ToolbarActions::ExitButton);
        EXPECT_FALSE(w.dialogs.ExitDialogVisible());
        EXPECT_EQ(w.dialogs.exitDialog(), dialog);
        EXPECT_EQ(dialog->pos(), expected);
    }
}

// The send button sends what the player typed even right after Enter sent
// a line: it has no 800 ms gate.
TEST(TableToolbar, SendButtonSendsWithin800MsOfTheLastLine)
{
    ToolbarWorld w;
    QLineEdit& box = *w.form.chat.Chat;
    TypeInto(box, u"你好"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    w.clock.advanceBy(100);
    TypeInto(box, u"还在吗"_s);
    w.ClickButton(TableToolbar::SendButton);

    QStringList texts;
    for (const ChatTextSender::Sent& sent : w.chatSender.sent)
        texts.append(sent.text);
    EXPECT_EQ(texts, (QStringList{u"张三说道: 你好"_s, u"张三说道: 还在吗"_s}));
    EXPECT_EQ(w.chatSender.sent.back().record.cmd, CmdChat);
    EXPECT_TRUE(box.text().isEmpty());
}

// The chat history button opens the history over the table and closes it.
TEST(TableToolbar, ChatHistoryButtonOpensAndClosesTheHistory)
{
    ToolbarWorld w;
    w.ClickButton(TableToolbar::ChatHistoryButton);
    EXPECT_TRUE(w.talk.IsVisible());
    w.ClickButton(TableToolbar::ChatHistoryButton);
    EXPECT_FALSE(w.talk.IsVisible());
}

// Minimise hides the window and every window over the table, then runs the
// boss key as the window's own F1 does.
TEST(TableToolbar, MinimiseHidesTheWindowsThenRunsTheBossKey)
{
    ToolbarWorld w;
    w.form.show();
    w.talk.Lbchat_Click();
    w.soundSettings.Toggle(w.form, *w.form.table.Pic1);
    w.WritePhraseFile(u"[Phrase1]\nnum=1\n1=大家好\n[Phrase2]\nnum=1\n1=你好\n"_s);
    w.phrases.imgword1_Click();
    ASSERT_TRUE(w.phrases.IsVisible());
    w.journal.clear();

    w.ClickButton(ToolbarActions::MinimizeButton);
    EXPECT_TRUE(w.form.windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(w.talk.IsVisible());
    EXPECT_FALSE(w.soundSettings.isVisible());
    EXPECT_FALSE(w.phrases.IsVisible());
    EXPECT_EQ(w.journal.filter(QRegularExpression(u"HideScoreBoards|Form_KeyDown"_s)),
              (QStringList{u"HideScoreBoards"_s, u"Form_KeyDown 112 0"_s}));
}

// The rules page opens in the desktop's browser.
TEST(TableToolbar, RulesButtonOpensTheRulesPageInTheBrowser)
{
    ToolbarWorld w;
    w.ClickButton(TableToolbar::RulesButton);
    EXPECT_EQ(w.urlOpener.opened, QStringList{u"http://www.langang-mj.cn/gameinfo/lgkmj/index.php"_s});
}

// Each button's hover picture and tooltip; the ready button shows its
// "start" pictures until the first hand, "continue" afterwards. A move over
// the bare table puts every hovered button back.
TEST(TableToolbar, HoverPicturesAndTooltips)
{
    struct Case {
        int16_t button;
        int hover;
        int normal;
        const char* tooltip;
    };
    const Case cases[] = {
        {0, 1, 0, "发送信息，快捷键为回车键"},
        {1, 3, 2, "点击打开聊天窗口"},
        {2, 5, 4, "点击开始新一局游戏"},
        {3, 9, 8, "游戏的基本设置"},
        {4, 11, 10, "最小化窗口，快捷键为F1"},
        {5, 13, 12, "可以查看当前牌局详细结果"},
        {6, 15, 14, "可以查看本次游戏的所有牌局详细结果"},
        {7, 17, 16, "点击这里了解游戏规则"},
        {8, 19, 18, "退出游戏"},
    };
    for (const float scale : {1.0f, TableWorld::SmallScale}) {
        ToolbarWorld w(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            w.toolbar.AnNiu_MouseMove(c.button);
            EXPECT_TRUE(w.state.session.ButtonHover[c.button]);
            EXPECT_EQ(w.Shown(c.button), w.Picture(c.hover));
            EXPECT_EQ(w.form.toolbar.AnNiu[c.button]->toolTip(), QString::fromUtf8(c.tooltip));
        }
        const std::size_t loads = w.pictures.loads.size();
        w.toolbar.AnNiu_MouseMove(8);
        EXPECT_EQ(w.pictures.loads.size(), loads) << "a hovered button keeps its picture";

        w.toolbar.ResetButtonHovers();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            EXPECT_FALSE(w.state.session.ButtonHover[c.button]);
            EXPECT_EQ(w.Shown(c.button), w.Picture(c.normal));
        }
        const std::size_t reset = w.pictures.loads.size();
        w.toolbar.ResetButtonHovers();
        EXPECT_EQ(w.pictures.loads.size(), reset) << "buttons not hovered are left alone";
    }
}

TEST(TableToolbar, ReadyButtonHoverShowsStartBeforeTheFirstHandAndContinueAfter)
{
    struct Case {
        int16_t handNumber;
        bool firstStart;
        int hover;
        int normal;
    };
    for (const Case c : {Case{0, true, 5, 4}, Case{1, true, 7, 6}, Case{0, false, 7, 6}, Case{4, false, 7, 6}}) {
        SCOPED_TRACE(c.handNumber * 10 + c.firstStart);
        ToolbarWorld w;
        w.state.session.HandNumber = c.handNumber;
        w.state.session.FirstStart = c.firstStart;
        w.toolbar.AnNiu_MouseMove(TableToolbar::ReadyButton);
        EXPECT_EQ(w.Shown(TableToolbar::ReadyButton), w.Picture(c.hover));
        w.toolbar.ResetButtonHovers();
        EXPECT_EQ(w.Shown(TableToolbar::ReadyButton), w.Picture(c.normal));
    }
}

// Ready for a hand that changes seats: the seats lose their bits, the banner
// shows its captions every 300 ms (the first tick shows the first again) and
// panel 2 shows the seat change page.
TEST(TableToolbar, ReadyStartsTheSeatChangeShowWhenOneWasAnnounced)
{
    ToolbarWorld w;
    w.state.session.ShuffleRequested = true;
    w.state.session.ShuffleEnabled = true;
    w.ClickButton(TableToolbar::ReadyButton);

    ASSERT_EQ(w.Commands(CmdContinue).size(), 1u);
    for (const SeatRecord& seat : w.state.table.custom)
        EXPECT_EQ(seat.Seat, 0);
    EXPECT_FALSE(w.state.session.ShuffleRequested);
    EXPECT_TRUE(w.state.session.Shuffling);
    EXPECT_TRUE(w.form.table.ImgShuffle->isVisibleTo(&w.form));
    ASSERT_EQ(w.webViews.views.size(), 1u);
    EXPECT_EQ(w.webViews.views[0]->navigated, QStringList{u"http://ad.example/table.gamead"_s});
    EXPECT_TRUE(w.form.chat.WebBrowser2->isVisibleTo(&w.form));

    const QStringList captions{u"正在随机换座中.."_s, u"正在随机换座中.."_s, u"正在随机换座中..."_s,
                               u"正在随机换座中...."_s, u"正在随机换座中....."_s};
    QStringList shown{w.form.table.LblShuffle->text()};
    for (int at = 300; at <= 1200; at += 300) {
        w.clock.advanceBy(300);
        shown.append(w.form.table.LblShuffle->text());
    }
    EXPECT_EQ(shown, captions);

    // Announced but not switched on for this table: no show.
    ToolbarWorld off;
    off.state.session.ShuffleRequested = true;
    off.ClickButton(TableToolbar::ReadyButton);
    EXPECT_FALSE(off.state.session.Shuffling);
    EXPECT_TRUE(off.state.session.ShuffleRequested);
    EXPECT_EQ(off.state.table.custom[2].Seat, 4);
}

} // namespace
