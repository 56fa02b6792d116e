#include "session_world.h"

#include "doubles/screenshot.h"
#include "doubles/web_view_doubles.h"
#include "protocol/frame_codec.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

constexpr int ReadyButton = 2;

void ClickButton(Session& s, int index)
{
    QTest::mouseClick(s.form.toolbar.AnNiu[index], Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
}

QList<QByteArray> SentWithCommand(const QList<QByteArray>& sent, int command)
{
    QList<QByteArray> found;
    for (const QByteArray& frame : sent)
        if (frame.size() == FrameSize && static_cast<uint8_t>(frame[3]) == command)
            found.append(frame);
    return found;
}

// The server hears one ready from the player, in its own seat with value(3)
// 1, however often the player clicks; the table shows the own ready mark and
// the "continue" picture.
TEST(ToolbarFlow, ReadyClickedTwiceInAHandSendsOneContinue)
{
    Session s;
    SeatTableAndStartHand(s);
    s.state.session.ButtonLatched[ReadyButton] = false;
    s.TakeSent();
    ClickButton(s, ReadyButton);
    ClickButton(s, ReadyButton);
    s.world.clock.advanceBy(200);

    const QList<QByteArray> ready = SentWithCommand(s.TakeSent(), CmdContinue);
    ASSERT_EQ(ready.size(), 1);
    CommandInfo expected;
    expected.cmd = CmdContinue;
    expected.Seat = 4;
    expected.value[3] = 1;
    QString noText;
    const std::optional<Frame> frame = BuildCommandFrame(expected, {0x12, 0x34}, noText);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(ready[0], QByteArray(reinterpret_cast<const char*>(frame->data()), FrameSize));
    EXPECT_EQ(static_cast<uint8_t>(ready[0][6]), 4);
    EXPECT_EQ(static_cast<uint8_t>(ready[0][15]), 1);
    EXPECT_TRUE(s.form.seats.OK[0]->isVisibleTo(&s.form));
    EXPECT_EQ(s.form.toolbar.AnNiu[ReadyButton]->resourceId(), s.state.pictureIds.ButtonPicIds[6].toInt());
}

// After the table closed the ready button leads back to the lobby: with the
// lobby there the client minimises and the lobby is restored; without it the
// client ends.
TEST(ToolbarFlow, ReadyAfterTheTableClosedGoesBackToTheLobby)
{
    for (const bool lobbyPresent : {true, false}) {
        SCOPED_TRACE(lobbyPresent);
        Session s;
        SeatTableAndStartHand(s);
        s.client.lobby().LobbyCaption = u"游戏大厅"_s;
        s.world.lobbyLink.lobbyPresent = lobbyPresent;
        s.world.lobbyLink.messages.clear();
        s.state.session.TableClosed = true;
        s.TakeSent();
        ClickButton(s, ReadyButton);

        EXPECT_TRUE(SentWithCommand(s.TakeSent(), CmdContinue).isEmpty());
        EXPECT_EQ(s.world.exit.ended(), !lobbyPresent);
        if (lobbyPresent) {
            EXPECT_TRUE(s.form.windowState() & Qt::WindowMinimized);
            ASSERT_FALSE(s.world.lobbyLink.messages.empty());
            EXPECT_EQ(s.world.lobbyLink.messages.back().wParam, 0xF120);
        }
    }
}

// The title bar's minimise is the toolbar's: the window goes and the lobby
// is told to minimise too.
TEST(ToolbarFlow, MinimiseButtonMinimisesTheTableAndTheLobby)
{
    Session s;
    SeatTableAndStartHand(s);
    s.client.lobby().LobbyCaption = u"游戏大厅"_s;
    s.world.lobbyLink.messages.clear();
    ClickButton(s, 4);
    EXPECT_TRUE(s.form.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(s.state.session.BossKey);
    ASSERT_EQ(s.world.lobbyLink.messages.size(), 1u);
    EXPECT_EQ(s.world.lobbyLink.messages[0].wParam, 0xF020);
}

// The rules page opens through the desktop's browser.
TEST(ToolbarFlow, RulesButtonOpensTheRulesPage)
{
    Session s;
    ClickButton(s, 7);
    EXPECT_EQ(s.world.urlOpener.opened, QStringList{u"http://www.langang-mj.cn/gameinfo/lgkmj/index.php"_s});
}

// Hovering the ready button before the first hand shows the "start" hover
// picture, after it the "continue" one.
TEST(ToolbarFlow, ReadyHoverPictureBeforeAndAfterTheFirstHand)
{
    Session s;
    s.client.toolbar().AnNiu_MouseMove(ReadyButton);
    EXPECT_EQ(s.form.toolbar.AnNiu[ReadyButton]->resourceId(), s.state.pictureIds.ButtonPicIds[5].toInt());
    EXPECT_EQ(s.form.toolbar.AnNiu[ReadyButton]->toolTip(), u"点击开始新一局游戏"_s);
    s.client.toolbar().ResetButtonHovers();
    SeatTableAndStartHand(s);
    s.client.toolbar().AnNiu_MouseMove(ReadyButton);
    EXPECT_EQ(s.form.toolbar.AnNiu[ReadyButton]->resourceId(), s.state.pictureIds.ButtonPicIds[7].toInt());
}

// The seat change announced between hands plays when the player declares
// ready: the captions every 300 ms (the first tick shows the first again)
// and panel 2 on the login's address with ".gamead".
TEST(ToolbarFlow, ReadyPlaysTheAnnouncedSeatChangeShow)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        SeatTableAndStartHand(s, "http://ad.example/t1");
        s.world.clock.advanceBy(20000);
        // The next dealer arms the seating change; the continue notice
        // announces the random seat change for the coming hand.
        s.Arrive(ServerFrame(CmdContinue, {{6, 8}, {15, 2}}));
        s.Arrive(ServerFrame(CmdContinue, {{11, 1}, {13, 0}, {15, 0}}));
        ASSERT_TRUE(s.state.session.ShuffleRequested);
        s.state.session.ButtonLatched[ReadyButton] = false;
        s.TakeSent();

        ClickButton(s, ReadyButton);
        EXPECT_TRUE(s.state.session.Shuffling);
        for (const SeatRecord& seat : s.state.table.custom)
            EXPECT_EQ(seat.Seat, 0);
        EXPECT_TRUE(s.form.table.ImgShuffle->isVisibleTo(&s.form));
        ASSERT_FALSE(s.world.webViews.views.empty());
        EXPECT_EQ(s.world.webViews.views.back()->navigated.back(), u"http://ad.example/t1.gamead"_s);
        EXPECT_TRUE(s.form.chat.WebBrowser2->isVisibleTo(&s.form));

        QStringList shown{s.form.table.LblShuffle->text()};
        for (int at = 300; at <= 1200; at += 300) {
            s.world.clock.advanceBy(300);
            shown.append(s.form.table.LblShuffle->text());
        }
        EXPECT_EQ(shown, (QStringList{u"正在随机换座中.."_s, u"正在随机换座中.."_s, u"正在随机换座中..."_s,
                                      u"正在随机换座中...."_s, u"正在随机换座中....."_s}));
        EXPECT_EQ(SentWithCommand(s.TakeSent(), CmdContinue).size(), 1);

        KeepScreenshot(s.form.grab().toImage(), u"seat-change-show-%1x%2.png"_s.arg(screen.width()).arg(screen.height()));
        ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
        const QLabel& caption = *s.form.table.LblShuffle;
        const QFontMetrics metrics(caption.font());
        EXPECT_LE(metrics.horizontalAdvance(caption.text()), caption.width());
        EXPECT_LE(metrics.height(), caption.height());
        EXPECT_TRUE(s.form.table.ImgShuffle->geometry().contains(s.form.table.LblShuffle->geometry().center()));
        EXPECT_FALSE(s.world.exit.ended());
    }
}

} // namespace
