#include "hand_frames.h"
#include "session_world.h"

#include "doubles/player_frames.h"
#include "results/hand_history.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QListWidget>

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace hand_frames;

constexpr int QuitNotice = 1;
constexpr int CoinsShortNotice = 3;

Frame Notice(int kind, int stillSeated) { return ServerFrame(CmdContinue, {{6, stillSeated}, {11, 0x0F}, {15, kind}}); }

// What a player would see of a notice: the two message lines and the names
// at the table.
QStringList Shown(Session& s)
{
    QStringList shown;
    for (QListWidget* lines : s.form.toolbar.Sysmsg) {
        for (int row = 0; row < lines->count(); ++row)
            shown << lines->item(row)->text();
        shown << QStringLiteral("|");
    }
    for (QLabel* name : s.form.seats.Nid)
        shown << name->text();
    return shown;
}

std::vector<int> SentCommands(Session& s)
{
    std::vector<int> commands;
    for (const QByteArray& frame : s.TakeSent())
        commands.push_back(static_cast<uint8_t>(frame[3]));
    return commands;
}

// Quit and coin-shortage notices that name nobody at the table: before the
// client is seated (its seat bit still 0, so no seat bit means anyone) and,
// seated, about a seat nobody sits in. The player sees no text, the table
// stays open, the line stays up and the program goes on answering.
TEST(NoticesFlow, QuitAndShortageNoticesNamingNobodyAtTheTableChangeNothing)
{
    Session s;
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    s.TakeSent();
    const QStringList unseated = Shown(s);
    // Unseated, bit 1 would read as the own seat and the others as seats
    // whose names are empty.
    for (const Frame& notice : {Notice(QuitNotice, 0x0E), Notice(QuitNotice, 0x07), Notice(CoinsShortNotice, 0x07),
                                Notice(CoinsShortNotice, 0x0B)})
        s.Arrive(notice);
    ASSERT_FALSE(s.world.exit.ended());
    EXPECT_EQ(Shown(s), unseated);
    EXPECT_FALSE(s.state.session.TableClosed);
    EXPECT_EQ(s.world.socket.closes, 0);
    EXPECT_FALSE(s.client.history().isVisible());
    s.world.clock.advanceBy(5000);
    EXPECT_EQ(SentCommands(s), std::vector<int>{CmdKeepAlive}) << "the line is kept alive, nothing else said";

    // Seated at a table whose right seat (bit 8) is empty.
    const char* names[] = {"bob", "carol", "alice", ""};
    for (int server = 0; server < 4; ++server)
        s.Arrive(ServerFrame(CmdSeatName, {{6, 1 << server}}, names[server]));
    for (const PlayerFrameFields& player :
         {PlayerFrameFields{.seat = 15, .account = "alice", .username = "Alice"},
          PlayerFrameFields{.seat = Left, .account = "carol", .username = "Carol"},
          PlayerFrameFields{.seat = Top, .account = "bob", .username = "Bob"}}) {
        Frame frame = PlayerFrame(player);
        frame[260] = 0x12;
        frame[261] = 0x34;
        s.Arrive(frame);
    }
    ASSERT_EQ(s.state.table.custom[3].Seat, Right);
    s.TakeSent();
    const QStringList seated = Shown(s);
    const int16_t othersSeated = s.state.session.OthersSeated;
    s.Arrive(Notice(QuitNotice, 0x07));
    s.Arrive(Notice(CoinsShortNotice, 0x07));
    ASSERT_FALSE(s.world.exit.ended());
    EXPECT_EQ(Shown(s), seated);
    EXPECT_EQ(s.state.session.OthersSeated, othersSeated);
    EXPECT_FALSE(s.state.session.TableClosed);
    EXPECT_EQ(s.world.socket.closes, 0);
    EXPECT_FALSE(s.client.history().isVisible());
    EXPECT_TRUE(SentCommands(s).empty());

    // The next player to sit down there is shown as ever.
    Frame dave = PlayerFrame({.seat = Right, .account = "dave", .username = "Dave"});
    dave[260] = 0x12;
    dave[261] = 0x34;
    s.Arrive(dave);
    EXPECT_TRUE(s.form.seats.Nid[3]->text().endsWith(QStringLiteral("Dave")));
    EXPECT_FALSE(s.world.exit.ended());
}

} // namespace
