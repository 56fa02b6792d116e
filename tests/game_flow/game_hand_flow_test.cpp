#include "app/session_world.h"

#include "protocol/frame_codec.h"
#include "protocol/ini_file.h"
#include "results/hand_history.h"
#include "table_server/game_table.h"
#include "ui/picture_control.h"

#include <QDir>
#include <QListWidget>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// The client plays a whole hand of the game mode on its own clicks: a win
// when offered, a pung when offered, else a pass, and the newest tile on its
// turn. Every frame it sends goes to the game, which must refuse none; the
// board is kept in info.cb and listed in the history.
TEST(GameHandFlow, AHandPlayedByClicksIsAcceptedAndRecorded)
{
    // Both drawn, every hand shown at the end: with four claims, and with
    // none (the opponents pung and chow too).
    const struct {
        uint32_t seed;
        int discards;
        int claims;
        int opponentChows;
        int reveals;
    } cases[] = {{13, 20, 4, 3, 9}, {7, 18, 0, 3, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        GameOptions options;
        options.seed = c.seed;
        // Long turns: the time-out move never plays for the player here.
        options.turnSeconds = 60;
        QStringList refusals;
        options.log = [&](const QString& line) { refusals << line; };
        GameTable table(options);
        Session s;

        int opponentChows = 0;
        int reveals = 0;
        // The other seats' hidden tiles left when the results begin.
        std::vector<int> hiddenAtEnd;
        auto arrive = [&](const std::vector<Frame>& frames) {
            for (const Frame& frame : frames) {
                opponentChows += frame[3] == CmdOperation && frame[9] == 4 ? 1 : 0;
                reveals += frame[3] == CmdRevealTiles ? 1 : 0;
                if (frame[3] == CmdHandResult && hiddenAtEnd.empty()) {
                    for (int seat = 1; seat <= 3; ++seat)
                        hiddenAtEnd.push_back(s.state.table.custom[seat].ConcealedCount);
                }
                s.Arrive(frame);
            }
        };
        int ownDiscards = 0;
        int claims = 0;
        // Hands what the client sent to the game and its answers back; false
        // when the client sent nothing.
        auto exchange = [&] {
            const QList<QByteArray> sent = s.TakeSent();
            for (const QByteArray& bytes : sent) {
                Frame frame{};
                std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), FrameSize), frame.begin());
                ownDiscards += frame[3] == CmdDiscard ? 1 : 0;
                claims += frame[3] == CmdOperation && frame[9] != 1 ? 1 : 0;
                arrive(table.onClientFrame(frame));
            }
            return !sent.isEmpty();
        };
        // The first visible button of the order given (0 chow, 1 pung, 2 kong,
        // 3 win, 4 pass).
        auto clickFirst = [&](std::initializer_list<int> order) {
            for (int index : order) {
                if (!s.form.claims.Operation[index]->isHidden() && s.form.claims.Operation[index]->isEnabled()) {
                    emit s.form.claims.Operation[index]->clicked();
                    return true;
                }
            }
            return false;
        };

        const std::optional<Frame> login = BuildLoginFrame(u"alice", u"k3y");
        ASSERT_TRUE(login);
        arrive(table.onClientFrame(*login));
        ASSERT_EQ(table.handNumber(), 1);

        // A click the client does not answer at once is a control that shows
        // an offer it does not take.
        int unanswered = 0;
        bool clicked = false;
        for (int step = 0; step < 20000 && table.handNumber() == 1; ++step) {
            const bool answered = exchange();
            unanswered += clicked && !answered ? 1 : 0;
            clicked = false;
            if (answered)
                continue;
            if (table.phase() == GameTable::Phase::Claim) {
                clicked = clickFirst({3, 1, 4});
            } else if (table.phase() == GameTable::Phase::Discard) {
                clicked = clickFirst({3});
                if (!clicked) {
                    const SeatRecord& own = s.state.table.custom[0];
                    if (own.ConcealedCount > 0) {
                        const int newest = own.Hand[own.FirstConcealed + own.ConcealedCount - 1].ImageIndex;
                        emit s.form.table.MJ_Image[newest]->mousePressed(Qt::LeftButton);
                        clicked = true;
                    }
                }
            }
            // Between clicks, and through the board's ready countdown at the end.
            s.world.clock.advanceBy(clicked ? 100 : 500);
        }
        ASSERT_EQ(table.handNumber(), 2) << "the hand did not end with the ready reply";
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
        EXPECT_EQ(unanswered, 0);
        EXPECT_EQ(ownDiscards, c.discards);
        EXPECT_EQ(claims, c.claims);
        EXPECT_EQ(opponentChows, c.opponentChows);
        EXPECT_EQ(reveals, c.reveals) << "up to four hidden tiles a frame";
        // Every hidden tile of the other seats was shown before the results.
        EXPECT_EQ(hiddenAtEnd, (std::vector<int>{0, 0, 0}));

        classIniFile records;
        records.setINIFileName(QDir(s.world.folder.path()).filePath(u"info.cb"_s));
        EXPECT_EQ(records.GetIniKey("juNum:1", "count( 0 )"), u"1"_s);
        EXPECT_EQ(records.GetIniKey("juNum:1", "count( 3 )( 0 )"), u"黄  庄"_s) << "a drawn hand";
        Hero& history = s.client.history();
        history.ShowOnTable();
        EXPECT_EQ(history.Num->count(), 1);
        EXPECT_FALSE(s.world.exit.ended());
    }
}

} // namespace
