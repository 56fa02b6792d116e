/*
 * Checks the dispatcher's handling of CmdContinue, whose byte 15 picks one of four notices: next
 * hand, quit, next dealer or coins short. NoticeWorld seats four named players with 500 coins at
 * bits 4, 2, 1 and 8, own seat first. It marks the table in game with the ready countdown on and
 * routes socket calls into the journal. For quit and shortage notices the FrameSeat byte is a mask
 * of seats still seated, so a cleared bit names a seat that left or is short; for the next dealer
 * it carries the dealer's bit. Each test sends one or two notices and checks message lines,
 * dialogs, seat records, session flags, the wealth label, sent frames and whether the program
 * ended.
 */
#include "dispatch_world.h"

#include "results/hand_history.h"
#include "results/score_board.h"
#include "social/prop_host_state.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Notice overwrites this byte after ServerFrame has filled the rest, so any byte 15 entry in the
// list is lost.
constexpr int NoticeByte = 15;
// The four notice kinds, as values written to NoticeByte.
constexpr int NextHand = 0;
constexpr int Quit = 1;
constexpr int NextDealer = 2;
constexpr int CoinsShort = 3;

// Own seat C at bit 4, the others by relative seat at 2, 1, 8.
constexpr uint8_t SeatBits[4] = {4, 2, 1, 8};
// Names by seat index, with Cc as the own seat. Each name is set as the record's name, its
// username and its label.
const char* const Names[4] = {"Cc", "Bb", "Aa", "Dd"};

// Row texts from top to bottom, for comparing a message list with a QStringList.
QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

// The top-left that centres form within window's frame, using integer halving. A 300-wide form
// over a frame at x 100 that is 1040 wide goes to x 100 + 370 = 470.
QPoint CentredOver(const QWidget& form, const QWidget& window)
{
    const QRect area = window.frameGeometry();
    return {area.left() + (area.width() - form.width()) / 2, area.top() + (area.height() - form.height()) / 2};
}

struct NoticeWorld : DispatchWorld {
    explicit NoticeWorld(float scale = 1.0f)
        : DispatchWorld(scale)
    {
        // Routes socket actions such as close into the journal, so tests can check their order
        // among the other calls.
        socket.journal = &journal;
        for (int k = 0; k < 4; ++k) {
            state.table.custom[k].Seat = SeatBits[k];
            state.table.custom[k].Name = Names[k];
            state.table.Detail[k].username = QString::fromLatin1(Names[k]);
            state.table.Detail[k].ucoin = 500;
            form.seats.Nid[k]->setText(QString::fromLatin1(Names[k]));
            form.seats.OK[k]->show();
        }
        state.session.OthersSeated = 3;
        state.session.InGame = true;
        state.session.ReadyCountdownOn = true;
        // Set to -1 so that a notice's reset to 0 is visible.
        state.session.TableReset = -1;
        // A window away from the origin, so the centring checks depend on its frame.
        form.move(100, 50);
    }
    void Notice(int kind, std::initializer_list<std::pair<int, int>> bytes = {})
    {
        Frame frame = ServerFrame(CmdContinue, bytes);
        frame[NoticeByte] = static_cast<uint8_t>(kind);
        Receive(frame);
    }
    // True when every other seat's label, ready mark, names and coins are cleared while its seat
    // bit is kept, and the own label still reads Cc.
    bool SeatsEmptied() const
    {
        for (int k = 1; k < 4; ++k) {
            if (!form.seats.Nid[k]->text().isEmpty() || !form.seats.OK[k]->isHidden()
                || !state.table.custom[k].Name.isEmpty() || !state.table.Detail[k].username.isEmpty()
                || state.table.Detail[k].ucoin != 0 || state.table.custom[k].Seat != SeatBits[k])
                return false;
        }
        return form.seats.Nid[0]->text() == u"Cc"_s;
    }
    // The journal entries matching pattern, in order.
    QStringList Calls(const char* pattern) const { return journal.filter(QRegularExpression(pattern)); }
};

TEST(ContinueNotices, CommandSixteenNoLongerWaitsForALaterBranch)
{
    NoticeWorld w;
    // All seats still seated (0x0F), for each kind except the shortage.
    for (int kind : {NextHand, Quit, NextDealer})
        w.Notice(kind, {{FrameSeat, 0x0F}});
    // No entry starts with later, and there is no PassToPropPlugin or Rec_MSG call.
    EXPECT_TRUE(w.Calls("^later").isEmpty());
    EXPECT_TRUE(w.Calls("^PassToPropPlugin|Rec_MSG").isEmpty());
}

TEST(NextDealerNotice, ShowsTheWindMarksTheDealerAndKeepsTheTicket)
{
    struct Case {
        int seatBit;
        const char* wind;
        int dealer;
    };
    // Seat bits 8, 1, 2 and 4 map to dealer indexes 3, 2, 1 and 0 through the custom records'
    // bits, each with its own wind text.
    for (const Case& c : {Case{8, "东", 3}, Case{1, "北", 2}, Case{2, "西", 1}, Case{4, "南", 0}}) {
        SCOPED_TRACE(c.seatBit);
        NoticeWorld w;
        for (QWidget* shown : {static_cast<QWidget*>(w.form.table.ImgShuffle), static_cast<QWidget*>(w.form.table.LblShuffle),
                               w.form.chat.WebBrowser2})
            shown->show();
        w.state.session.Shuffling = true;
        // The 0x30 above the seat bit is ignored. Bytes 268 to 271 are the reconnect ticket, kept
        // in order.
        w.Notice(NextDealer, {{FrameSeat, 0x30 | c.seatBit}, {268, 0x78}, {269, 0x56}, {270, 0x34}, {271, 0x12}});

        EXPECT_EQ(w.form.table.Zhuang->text(), QString::fromUtf8(c.wind));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(w.state.table.custom[k].IsDealer, k == c.dealer ? -1 : 0) << k;
        EXPECT_EQ(w.state.link.ReconnectTicket, (std::array<uint8_t, 4>{0x78, 0x56, 0x34, 0x12}));
        EXPECT_TRUE(w.state.session.SeatingChanged);
        EXPECT_TRUE(w.form.table.ImgShuffle->isHidden());
        EXPECT_TRUE(w.form.table.LblShuffle->isHidden());
        EXPECT_TRUE(w.form.chat.WebBrowser2->isHidden());
        EXPECT_TRUE(w.state.session.Shuffling) << "the caption timer's flag is not the notice's to clear";
        // The notice sends no reply.
        EXPECT_TRUE(w.socket.sent.isEmpty());
    }
}

TEST(NextDealerNotice, ATicketWithItsTopBitSetIsKeptAsItCame)
{
    NoticeWorld w;
    w.Notice(NextDealer, {{FrameSeat, 8}, {271, 0x80}});
    EXPECT_FALSE(w.exit.ended());
    EXPECT_EQ(w.state.link.ReconnectTicket, (std::array<uint8_t, 4>{0, 0, 0, 0x80}));
}

TEST(NextDealerNotice, AnUnknownSeatMarksNoDealer)
{
    NoticeWorld w;
    // No record holds bit 8 now, yet the wind text still follows the bit.
    w.state.table.custom[3].Seat = 0;
    w.Notice(NextDealer, {{FrameSeat, 8}});
    EXPECT_EQ(w.form.table.Zhuang->text(), u"东"_s);
    for (const SeatRecord& seat : w.state.table.custom)
        EXPECT_EQ(seat.IsDealer, 0);
}

TEST(NextDealerNotice, RestoresTheMinimisedWindowUnlessTheBossKeyHidIt)
{
    for (bool bossKey : {false, true}) {
        SCOPED_TRACE(bossKey);
        NoticeWorld w;
        w.lobbyLink.lobbyPresent = true;
        w.state.session.BossKey = bossKey;
        w.form.setWindowState(Qt::WindowMinimized);
        w.Notice(NextDealer, {{FrameSeat, 8}});
        // The window is restored only without the boss key, and the lobby message goes only with
        // the restore.
        EXPECT_EQ(w.form.isMinimized(), bossKey);
        EXPECT_EQ(w.Calls("^lobby"), bossKey ? QStringList{} : QStringList{"lobby 274 f020"});
    }
}

// The countdown sits under the wealth picture at (40, 287) design pixels.
struct NextHandWorld : NoticeWorld {
    explicit NextHandWorld(float scale = 1.0f)
        : NoticeWorld(scale)
    {
        form.table.Imgwealth->moveExact(40 * scale, 287 * scale);
        // Set so that the first next-hand notice takes the seating-change path. The multiple of 5
        // lets the wealth number show.
        state.session.SeatingChanged = true;
        state.session.WealthMultiple = 5;
    }
};

TEST(NextHandNotice, FirstAfterASeatingChangePlacesTheSeatChangeAndCountdown)
{
    struct Case {
        float scale;
        QRectF banner;
        QPoint caption;
        QRect web;
        QRectF clock;
        QPoint number;
    };
    // The small-scale row is the first row times 0.78125: 136 becomes 106.25 and 520 becomes
    // 406.25. The web top 406.25 + 46.875 = 453.125 rounds to 453. The clock y is (287 + 200) ·
    // 0.78125 = 380.46875, and the number lands at qRound(31.25 + 37.5, 380.46875 + 3.90625) =
    // (69, 384).
    const Case cases[] = {
        {1.0f, {136, 520, 752, 60}, {136, 526}, {136, 580, 752, 120}, {40, 487, 0, 0}, {88, 492}},
        {TableWorld::SmallScale, {106.25, 406.25, 587.5, 46.875}, {106, 411}, {106, 453, 588, 94},
         {31.25, 380.46875, 0, 0}, {69, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        NextHandWorld w(c.scale);
        // Byte 11 requests the seat change, and byte 16 carries the wealth of 100.
        w.Notice(NextHand, {{11, 1}, {16, 0x64}});

        const SessionState& session = w.state.session;
        EXPECT_FALSE(session.SeatingChanged);
        EXPECT_FALSE(session.InGame);
        EXPECT_TRUE(session.ShuffleEnabled);
        EXPECT_TRUE(session.ShuffleRequested);
        EXPECT_EQ(w.form.table.ImgShuffle->exactGeometry(), c.banner);
        EXPECT_EQ(w.form.table.LblShuffle->pos(), c.caption);
        EXPECT_EQ(w.form.chat.WebBrowser2->geometry(), c.web);
        EXPECT_EQ(w.form.claims.Time_Img->exactGeometry().topLeft(), c.clock.topLeft());
        EXPECT_EQ(w.form.claims.Number->pos(), c.number);
        // The banner and its neighbours are placed but stay hidden, and nothing starts the show
        // yet.
        EXPECT_TRUE(w.form.table.ImgShuffle->isHidden());
        EXPECT_TRUE(w.Calls("^StartShuffle").isEmpty());
        EXPECT_EQ(w.form.table.lbwealth->text(), u"100"_s);
    }
}

TEST(NextHandNotice, WealthNumberIsReadLeastSignificantByteFirstAndPlacedBySize)
{
    struct Case {
        std::array<int, 4> bytes;
        const char* text;
        int points;
        QPoint at;
    };
    // Bytes 16 to 19 form a signed 32-bit value, least significant first: 00 01 00 00 is 256 and
    // FF FF FF FF is −1. Three characters get 13 points at (54, 292); two characters, including
    // -1, get 18 points at (56, 289).
    for (const Case& c : {Case{{0x64, 0, 0, 0}, "100", 13, {54, 292}}, Case{{0x63, 0, 0, 0}, "99", 18, {56, 289}},
                          Case{{0x00, 0x01, 0, 0}, "256", 13, {54, 292}},
                          Case{{0xFF, 0xFF, 0xFF, 0xFF}, "-1", 18, {56, 289}}}) {
        SCOPED_TRACE(c.text);
        NextHandWorld w;
        w.Notice(NextHand, {{16, c.bytes[0]}, {17, c.bytes[1]}, {18, c.bytes[2]}, {19, c.bytes[3]}});
        EXPECT_FALSE(w.exit.ended());
        EXPECT_EQ(w.state.session.WealthMultiple, QString::fromLatin1(c.text).toInt());
        EXPECT_EQ(w.form.table.lbwealth->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(w.form.table.lbwealth->font().pointSize(), c.points);
        EXPECT_EQ(w.form.table.lbwealth->pos(), c.at);
        EXPECT_FALSE(w.form.table.lbwealth->isHidden());
        EXPECT_FALSE(w.form.table.Imgwealth->isHidden());
    }
}

TEST(NextHandNotice, ASecondNoticeOnlyRefreshesTheWealthNumber)
{
    NextHandWorld w;
    w.Notice(NextHand, {{16, 0x64}});
    w.state.session.InGame = true;
    w.state.session.ShuffleRequested = false;
    w.form.claims.Time_Img->moveExact(1, 1);
    w.form.table.ImgShuffle->moveExact(2, 2);

    // Byte 11 is set again, but the first notice cleared SeatingChanged, so only the wealth text
    // changes.
    w.Notice(NextHand, {{11, 1}, {16, 0x63}});
    EXPECT_TRUE(w.state.session.InGame);
    EXPECT_FALSE(w.state.session.ShuffleRequested);
    EXPECT_EQ(w.form.claims.Time_Img->exactGeometry().topLeft(), QPointF(1, 1));
    EXPECT_EQ(w.form.table.ImgShuffle->exactGeometry().topLeft(), QPointF(2, 2));
    EXPECT_EQ(w.form.table.lbwealth->text(), u"99"_s);
}

TEST(NextHandNotice, SeatChangeStartingNowLeavesTheWealthNumber)
{
    NextHandWorld w;
    w.form.table.lbwealth->setText(u"7"_s);
    // Byte 13 starts the seat-change show now, and the wealth bytes are then ignored.
    w.Notice(NextHand, {{13, 1}, {16, 0x64}});
    EXPECT_EQ(w.form.table.ImgShuffle->exactGeometry().topLeft(), QPointF(136, 520));
    EXPECT_EQ(w.Calls("^StartShuffle"), QStringList{"StartShuffleShow"});
    EXPECT_EQ(w.form.table.lbwealth->text(), u"7"_s);
    EXPECT_EQ(w.state.session.WealthMultiple, 5);

    // Without a seating change in between, the same notice does nothing.
    w.form.table.ImgShuffle->moveExact(2, 2);
    // InGame is set again to show that the repeated notice leaves it alone.
    w.state.session.InGame = true;
    w.Notice(NextHand, {{13, 1}, {16, 0x64}});
    EXPECT_EQ(w.Calls("^StartShuffle").size(), 1);
    EXPECT_EQ(w.form.table.ImgShuffle->exactGeometry().topLeft(), QPointF(2, 2));
    EXPECT_TRUE(w.state.session.InGame);
    EXPECT_EQ(w.state.session.WealthMultiple, 5);
}

TEST(NextHandNotice, ATableWithoutMultiplierKeepsTheWealthHidden)
{
    NextHandWorld w;
    w.state.session.WealthMultiple = 0;
    w.form.table.Imgwealth->show();
    w.form.table.lbwealth->show();
    // Byte 16 still says 100, but a zero multiple keeps both wealth controls hidden.
    w.Notice(NextHand, {{16, 0x64}});
    EXPECT_EQ(w.state.session.WealthMultiple, 0);
    EXPECT_TRUE(w.form.table.Imgwealth->isHidden());
    EXPECT_TRUE(w.form.table.lbwealth->isHidden());
}

TEST(NextHandNotice, ASpectatorOnlyClearsTheSeatingChangeAndTheGame)
{
    NextHandWorld w;
    w.state.launch.SpectatorMode = true;
    // Bytes 11 and 13 are ignored, and the banner stays at the origin.
    w.Notice(NextHand, {{11, 1}, {13, 1}});
    const SessionState& session = w.state.session;
    EXPECT_FALSE(session.SeatingChanged);
    EXPECT_FALSE(session.InGame);
    EXPECT_FALSE(session.ShuffleEnabled);
    EXPECT_FALSE(session.ShuffleRequested);
    EXPECT_TRUE(w.Calls("^StartShuffle").isEmpty());
    EXPECT_EQ(w.form.table.ImgShuffle->exactGeometry().topLeft(), QPointF(0, 0));
}

TEST(QuitNotice, AnotherPlayerQuittingEndsTheGameAndLeaves)
{
    struct Case {
        int stillSeated;
        const char* names;
        int othersLeft;
    };
    // Names follow ascending seat bit, each with a trailing comma. 0x06 lacks bits 1 and 8, so Aa
    // comes before Dd; 0x03 lacks bits 4 and 8, so Cc comes before Dd. OthersSeated drops by the
    // number of names.
    const Case cases[] = {
        {0x07, "Dd,", 2},
        {0x06, "Aa,Dd,", 1},
        // The own seat among them, but not the highest: the names include it.
        {0x03, "Cc,Dd,", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stillSeated);
        NoticeWorld w;
        // Moves the clock so that the time stamp ending the first line is a known value.
        w.clock.advanceBy(65'000);
        // A loaded plug-in is not exited when another player quits.
        w.propPlugin.state = 1;
        w.Notice(Quit, {{FrameSeat, c.stillSeated}});

        const QString names = QString::fromLatin1(c.names);
        EXPECT_EQ(Lines(*w.form.toolbar.Sysmsg[0]), QStringList{names + u"退出了游戏！ 12:1:5"_s});
        EXPECT_EQ(Lines(*w.form.toolbar.Sysmsg[1]), QStringList{names + u"请退出重新开始游戏."_s});
        EXPECT_EQ(w.leaveDialogs.otherExitText, u"玩家"_s + names + u"退出了游戏！游戏结束！"_s);
        EXPECT_TRUE(w.history.isVisible());
        EXPECT_EQ(w.history.pos(), CentredOver(w.history, w.form));
        // All other seats are emptied, even when only Dd quit.
        EXPECT_TRUE(w.SeatsEmptied());
        const SessionState& session = w.state.session;
        EXPECT_EQ(session.OthersSeated, c.othersLeft);
        EXPECT_TRUE(session.TableClosed);
        EXPECT_FALSE(session.InGame);
        EXPECT_FALSE(session.ReadyCountdownOn);
        EXPECT_EQ(session.TableReset, 0);
        // The dialog comes before the socket close and LeaveGame.
        EXPECT_EQ(w.Calls("^(ShowOtherExit|close|LeaveGame|ExitPropPlugin)"),
                  (QStringList{"ShowOtherExit", "close", "LeaveGame"}));
        EXPECT_TRUE(w.socket.sent.isEmpty());
        EXPECT_FALSE(w.exit.ended());
        EXPECT_TRUE(w.notice.shown().empty());
    }
}

TEST(QuitNotice, TheOwnSeatQuittingEndsTheProgramWithoutAWord)
{
    for (int16_t plugin : {0, 1}) {
        SCOPED_TRACE(plugin);
        NoticeWorld w;
        w.propPlugin.state = plugin;
        // Bit 4 is the highest seat that quit.
        EXPECT_TRUE(EndsProgram([&] { w.Notice(Quit, {{FrameSeat, 0x0B}}); }));
        // The plug-in, if loaded, is exited before the close. No dialog, lines or seat changes
        // follow, and OthersSeated stays 3.
        EXPECT_EQ(w.Calls("^(ExitPropPlugin|close|ShowOtherExit|LeaveGame)"),
                  plugin > 0 ? (QStringList{"ExitPropPlugin 0", "close"}) : QStringList{"close"});
        EXPECT_EQ(w.form.toolbar.Sysmsg[0]->count(), 0);
        EXPECT_FALSE(w.history.isVisible());
        EXPECT_EQ(w.state.session.OthersSeated, 3);
        EXPECT_TRUE(w.state.session.TableClosed);
    }
}

TEST(QuitNotice, NobodyMissingChangesNothing)
{
    NoticeWorld w;
    w.Notice(Quit, {{FrameSeat, 0x0F}});
    // All four bits are set, so nobody quit and not even the journal changes.
    EXPECT_TRUE(w.journal.isEmpty());
    EXPECT_TRUE(w.state.session.InGame);
    EXPECT_FALSE(w.state.session.TableClosed);
    EXPECT_EQ(w.form.toolbar.Sysmsg[0]->count(), 0);
    EXPECT_FALSE(w.exit.ended());
}

TEST(QuitNotice, ASpectatorIsToldWatchingEndedThenTheProgramEnds)
{
    NoticeWorld w;
    w.state.launch.SpectatorMode = true;
    EXPECT_TRUE(EndsProgram([&] { w.Notice(Quit, {{FrameSeat, 0x07}}); }));
    // The same three steps as a player's quit run, then the notice box shows before the end.
    EXPECT_EQ(w.Calls("^(ShowOtherExit|close|LeaveGame)"), (QStringList{"ShowOtherExit", "close", "LeaveGame"}));
    ASSERT_EQ(w.notice.shown().size(), 1u);
    EXPECT_EQ(w.notice.shown()[0].text, u"有用户退出，旁观结束！"_s);
    EXPECT_EQ(w.notice.shown()[0].title, u"岚港麻将"_s);
}

// What a quit or shortage notice could change: texts, dialogs, seats, the
// game's flags, the line to the server and the program's life.
struct NoticeEffects {
    // Compared as a whole through the defaulted ==, so any one changed field fails the check.
    QStringList lines0, lines1, names;
    bool history, scoreBoard, inGame, tableClosed, readyCountdown;
    int16_t othersSeated, tableReset;
    int closes;
    bool ended;
    bool operator==(const NoticeEffects&) const = default;
};

// A snapshot of everything a stale notice must leave alone. names holds each seat's label and then
// its username, eight entries in all.
NoticeEffects Effects(const NoticeWorld& w)
{
    NoticeEffects seen{.lines0 = Lines(*w.form.toolbar.Sysmsg[0]),
                       .lines1 = Lines(*w.form.toolbar.Sysmsg[1]),
                       .names = {},
                       .history = w.history.isVisible(),
                       .scoreBoard = w.scoreBoard.isVisible(),
                       .inGame = w.state.session.InGame,
                       .tableClosed = w.state.session.TableClosed,
                       .readyCountdown = w.state.session.ReadyCountdownOn,
                       .othersSeated = w.state.session.OthersSeated,
                       .tableReset = w.state.session.TableReset,
                       .closes = w.socket.closes,
                       .ended = w.exit.ended()};
    for (int k = 0; k < 4; ++k)
        seen.names << w.form.seats.Nid[k]->text() << w.state.table.Detail[k].username;
    return seen;
}

// Before the client is seated (own seat bit 0, as after a player left) the
// seat bits mean nobody; seated, a seat whose player is gone has no name.
// A notice about such seats alone is stale: nothing is said, closed or ended,
// for a player or a spectator.
TEST(QuitAndShortageNotices, NamingNobodySeatedChangesNothing)
{
    struct Case {
        const char* what;
        bool seated;
        int kind;
        int stillSeated;
    };
    // When unseated, every record's bit is 0, so no mask bit finds a record. When seated, 0x07
    // lacks bit 8 and 0x05 lacks bits 2 and 8, and all of those seats are emptied below.
    const Case cases[] = {
        {"unseated, quit of bit 1 (read as the own seat)", false, Quit, 0x0E},
        {"unseated, quit of bit 8", false, Quit, 0x07},
        {"unseated, everybody quit", false, Quit, 0x00},
        {"unseated, shortage of bit 8", false, CoinsShort, 0x07},
        {"unseated, shortage of bit 4", false, CoinsShort, 0x0B},
        {"seated, quit of the empty right seat", true, Quit, 0x07},
        {"seated, quit of both empty seats", true, Quit, 0x05},
        {"seated, shortage of the empty right seat", true, CoinsShort, 0x07},
        {"seated, shortage of both empty seats", true, CoinsShort, 0x05},
    };
    for (bool spectator : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(spectator ? "spectator" : "player");
            SCOPED_TRACE(c.what);
            NoticeWorld w;
            w.state.launch.SpectatorMode = spectator;
            if (c.seated) {
                // The left seat (bit 2) and the right seat (bit 8) are empty.
                for (int k : {1, 3}) {
                    w.state.table.custom[k].Name.clear();
                    w.state.table.Detail[k].username.clear();
                    w.form.seats.Nid[k]->clear();
                }
                // Only Aa, at bit 1, remains beside the own seat.
                w.state.session.OthersSeated = 1;
            } else {
                for (SeatRecord& seat : w.state.table.custom)
                    seat.Seat = 0;
            }
            const NoticeEffects before = Effects(w);

            // Byte 11 is set as well, so even a full mask there does not wake a stale notice.
            EXPECT_FALSE(EndsProgram([&] { w.Notice(c.kind, {{FrameSeat, c.stillSeated}, {11, 0x0F}}); }));
            EXPECT_EQ(Effects(w), before);
            EXPECT_TRUE(w.journal.isEmpty()) << w.journal.join(u", "_s).toStdString();
            EXPECT_TRUE(w.socket.sent.isEmpty());
            EXPECT_TRUE(w.notice.shown().empty());
        }
    }
}

// One seated player among the empty seats is enough for the notice to act;
// a shortage notice naming nobody at all keeps its line, seated or not.
TEST(QuitAndShortageNotices, APlayerAmongEmptySeatsOrAnEmptyShortageMaskStillActs)
{
    for (int kind : {Quit, CoinsShort}) {
        SCOPED_TRACE(kind);
        NoticeWorld w;
        w.state.table.custom[3].Name.clear();
        w.state.table.Detail[3].username.clear();
        // The empty right seat (bit 8) and Bb's left seat (bit 2).
        w.Notice(kind, {{FrameSeat, 0x05}});
        // Bb's seat is enough: one line is written and the game ends. Only the quit closes the
        // table.
        EXPECT_EQ(w.form.toolbar.Sysmsg[0]->count(), 1);
        EXPECT_FALSE(w.state.session.InGame);
        EXPECT_EQ(w.state.session.TableClosed, kind == Quit);
    }

    NoticeWorld unseated;
    for (SeatRecord& seat : unseated.state.table.custom)
        seat.Seat = 0;
    // 0x0F names nobody, yet the shortage line without names is still written while unseated.
    unseated.Notice(CoinsShort, {{FrameSeat, 0x0F}});
    EXPECT_EQ(Lines(*unseated.form.toolbar.Sysmsg[0]), QStringList{u"金币不够，退出游戏！"_s});
    EXPECT_FALSE(unseated.state.session.InGame);
    EXPECT_FALSE(unseated.state.session.TableClosed);
}

TEST(CoinsShortNotice, OthersShortAreNamedAndTheTableStays)
{
    struct Case {
        int stillSeated;
        const char* line;
    };
    // 0x06 lacks bits 1 and 8, so Aa and Dd are named. 0x0D lacks bit 2, so Bb is named. 0x0F
    // lacks none, and the line names nobody.
    for (const Case& c : {Case{0x06, "玩家Aa，Dd金币不够，退出游戏！"}, Case{0x0D, "玩家Bb金币不够，退出游戏！"},
                          Case{0x0F, "金币不够，退出游戏！"}}) {
        SCOPED_TRACE(c.line);
        NoticeWorld w;
        w.state.session.ShuffleRequested = true;
        w.state.session.Shuffling = true;
        w.form.table.ImgShuffle->show();
        w.form.chat.WebBrowser2->show();
        w.Notice(CoinsShort, {{FrameSeat, c.stillSeated}});

        EXPECT_EQ(Lines(*w.form.toolbar.Sysmsg[0]), QStringList{QString::fromUtf8(c.line)});
        // The score board shows, centred over the window.
        EXPECT_TRUE(w.scoreBoard.isVisible());
        EXPECT_EQ(w.scoreBoard.pos(), CentredOver(w.scoreBoard, w.form));
        const SessionState& session = w.state.session;
        EXPECT_FALSE(session.InGame);
        EXPECT_FALSE(session.ReadyCountdownOn);
        EXPECT_FALSE(session.ShuffleRequested);
        EXPECT_FALSE(session.Shuffling);
        EXPECT_EQ(session.TableReset, 0);
        // Others being short does not close the table, drop anyone from OthersSeated, close the
        // socket or empty Dd's seat.
        EXPECT_EQ(session.OthersSeated, 3);
        EXPECT_FALSE(session.TableClosed);
        EXPECT_TRUE(w.form.table.ImgShuffle->isHidden());
        EXPECT_TRUE(w.form.chat.WebBrowser2->isHidden());
        EXPECT_EQ(w.socket.closes, 0);
        EXPECT_TRUE(w.Calls("^(ShowOtherExit|LeaveGame|ExitPropPlugin|CloseSeatVideo)").isEmpty());
        EXPECT_EQ(w.form.seats.Nid[3]->text(), u"Dd"_s);
    }
}

TEST(CoinsShortNotice, TheScoreSheetStaysAwayFromAMinimisedWindow)
{
    NoticeWorld w;
    w.form.setWindowState(Qt::WindowMinimized);
    // 0x0B leaves the own player short. The score board is skipped while the window is minimised,
    // but the exit dialog still shows.
    w.Notice(CoinsShort, {{FrameSeat, 0x0B}, {11, 4}});
    EXPECT_FALSE(w.scoreBoard.isVisible());
    EXPECT_EQ(w.Calls("^ShowOtherExit"), QStringList{"ShowOtherExit"});
}

TEST(CoinsShortNotice, TheOwnPlayerShortLeavesTheClosedTable)
{
    struct Case {
        int changeRoomsBits;
        const char* advice;
    };
    // Only the own bit 4 in byte 11 picks the first advice; 0x00 and 0x0B, which lack it, give the
    // second.
    for (const Case& c : {Case{0x04, "您的金币不够，请更换房间或充值后继续游戏！"},
                          Case{0x00, "您的金币不够，请领取低保或充值后继续游戏！"},
                          Case{0x0B, "您的金币不够，请领取低保或充值后继续游戏！"}}) {
        SCOPED_TRACE(c.changeRoomsBits);
        NoticeWorld w;
        w.propPlugin.state = 1;
        w.state.session.g_bCanRecon = true;
        w.state.tick.ConnectPending = true;
        w.state.tick.ConnectionWatch = true;
        w.timers.TimerBong.setEnabled(true);
        w.timers.TimerKeepAlive.setEnabled(true);
        // 0x0B lacks only bit 4, so the own player alone is short.
        w.Notice(CoinsShort, {{FrameSeat, 0x0B}, {11, c.changeRoomsBits}});

        EXPECT_EQ(w.leaveDialogs.otherExitText, QString::fromUtf8(c.advice));
        EXPECT_EQ(w.form.toolbar.Sysmsg[0]->count(), 0) << "the line goes while the seats are emptied";
        const SessionState& session = w.state.session;
        EXPECT_TRUE(session.TableClosed);
        EXPECT_FALSE(session.g_bCanRecon);
        EXPECT_FALSE(w.state.tick.ConnectPending);
        EXPECT_FALSE(w.state.tick.ConnectionWatch);
        EXPECT_FALSE(w.timers.TimerBong.isEnabled());
        EXPECT_FALSE(w.timers.TimerKeepAlive.isEnabled());
        EXPECT_EQ(session.OthersSeated, 0);
        EXPECT_EQ(session.TableReset, 0);
        EXPECT_FALSE(session.InGame);
        EXPECT_TRUE(w.SeatsEmptied());
        // The dialog, the plug-in exit and the socket close come first. Then each other seat from
        // 1 to 3 is cleared and its video closed, and LeaveGame comes last.
        EXPECT_EQ(w.Calls("^(ShowOtherExit|ExitPropPlugin|close|ClearUser|CloseSeatVideo|LeaveGame)"),
                  (QStringList{"ShowOtherExit", "ExitPropPlugin 0", "close", "ClearUser 1", "CloseSeatVideo 1",
                               "ClearUser 2", "CloseSeatVideo 2", "ClearUser 3", "CloseSeatVideo 3", "LeaveGame"}));
        EXPECT_TRUE(w.socket.sent.isEmpty());
        EXPECT_FALSE(w.exit.ended());
    }
}

TEST(CoinsShortNotice, TheOwnPlayerIsNamedLastThenTheLineGoes)
{
    struct Case {
        int stillSeated;
        const char* line;
    };
    // 0x02 lacks bits 1, 4 and 8: the others, Aa and Dd, are named, with the own Cc last. When
    // only the own seat is short, the name has no prefix.
    for (const Case& c : {Case{0x02, "玩家Aa，Dd，Cc金币不够，退出游戏！"}, Case{0x0B, "Cc金币不够，退出游戏！"}}) {
        SCOPED_TRACE(c.line);
        NoticeWorld w;
        QListWidget& line = *w.form.toolbar.Sysmsg[0];
        QStringList added;
        // Catches each row as it is inserted, since the line is removed again before the notice
        // returns.
        QObject::connect(line.model(), &QAbstractItemModel::rowsInserted, &line,
                         [&](const QModelIndex&, int first, int) { added << line.item(first)->text(); });
        w.Notice(CoinsShort, {{FrameSeat, c.stillSeated}});
        EXPECT_EQ(added, QStringList{QString::fromUtf8(c.line)});
        EXPECT_EQ(line.count(), 0);
        EXPECT_EQ(w.leaveDialogs.otherExitText, u"您的金币不够，请领取低保或充值后继续游戏！"_s);
    }
}

TEST(CoinsShortNotice, TheWealthNumberFallsBackToTheOwnRateInTheEmptiedSeatsSize)
{
    struct Case {
        float scale;
        int32_t ownRate;
        const char* text;
        int points;
    };
    // Three digits get 12 points and two digits get 16 at scale 1, one point less each at the
    // small scale.
    const Case cases[] = {
        {1.0f, 100, "100", 12},
        {1.0f, 99, "99", 16},
        {TableWorld::SmallScale, 100, "100", 11},
        {TableWorld::SmallScale, 99, "99", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.scale);
        NoticeWorld w(c.scale);
        w.state.session.WealthMultiple = 20;
        // After the own shortage only index 0 keeps its rate, and the label shows that rate
        // instead of WealthMultiple's 20.
        w.state.session.SeatWealthRate = {c.ownRate, 50, 0, 80};
        w.form.table.lbwealth->move(7, 9);
        w.Notice(CoinsShort, {{FrameSeat, 0x0B}});
        EXPECT_EQ(w.state.session.SeatWealthRate, (std::array<int32_t, 4>{c.ownRate, 0, 0, 0}));
        EXPECT_EQ(w.form.table.lbwealth->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(w.form.table.lbwealth->font().pointSize(), c.points);
        // The label keeps its position; only its text and size change.
        EXPECT_EQ(w.form.table.lbwealth->pos(), QPoint(7, 9));
        EXPECT_FALSE(w.form.table.lbwealth->isHidden());
        EXPECT_FALSE(w.form.table.Imgwealth->isHidden());
    }

    // Without the multiple and rates set above, both wealth controls are hidden.
    NoticeWorld none;
    none.form.table.Imgwealth->show();
    none.form.table.lbwealth->show();
    none.Notice(CoinsShort, {{FrameSeat, 0x0B}});
    EXPECT_TRUE(none.form.table.Imgwealth->isHidden());
    EXPECT_TRUE(none.form.table.lbwealth->isHidden());
}

TEST(CoinsShortNotice, ThePluginsScoreScreenKeepsItLoaded)
{
    NoticeWorld w;
    w.propPlugin.state = 1;
    // While the plug-in's score screen step is set, the plug-in stays loaded, and the table is
    // still left.
    w.state.propHost.PropScoreStep = 1;
    w.Notice(CoinsShort, {{FrameSeat, 0x0B}});
    EXPECT_NE(w.state.propHost.PropScoreShown, 0);
    EXPECT_TRUE(w.Calls("^ExitPropPlugin").isEmpty());
    EXPECT_EQ(w.Calls("^LeaveGame"), QStringList{"LeaveGame"});
}

TEST(CoinsShortNotice, ASpectatorAlwaysEndsWithTheNotice)
{
    // Includes 0x0F, where nobody is short; a spectator still gets the notice box and the program
    // ends.
    for (int stillSeated : {0x06, 0x0B, 0x0F}) {
        SCOPED_TRACE(stillSeated);
        NoticeWorld w;
        w.state.launch.SpectatorMode = true;
        EXPECT_TRUE(EndsProgram([&] { w.Notice(CoinsShort, {{FrameSeat, stillSeated}}); }));
        ASSERT_EQ(w.notice.shown().size(), 1u);
        EXPECT_EQ(w.notice.shown()[0].text, u"有用户退出，旁观结束！"_s);
        EXPECT_EQ(w.notice.shown()[0].title, u"岚港麻将"_s);
    }
}

} // namespace
