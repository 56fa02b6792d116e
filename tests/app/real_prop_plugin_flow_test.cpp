/*
 * Drives the real client with the props plug-in loaded from the program folder, at two screen
 * sizes, and checks each step of a prop use and a chest reward. Helpers find the bank window and
 * read list rows. SentFrames cuts the socket's written bytes back into frames. The test clicks
 * widgets, reads frames from the socket double, feeds server frames through ChestSession::Arrive,
 * and steps the fake clock so that timed effects can be observed.
 */
#include "chest_session.h"
#include "doubles/screenshot.h"
#include "platform/qt_prop_plugin_loader.h"
#include "protocol/gbk_codec.h"
#include "results/score_board.h"
#include "social/chat_history_window.h"
#include "social/prop_host_state.h"
#include "ui/picture_control.h"
#include "ui/toolbar_controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Returns the first visible top-level window with the bank's title, or nullptr when none is open;
// callers must check for null.
QWidget* BankWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == u"我的道具"_s)
            return window;
    }
    return nullptr;
}

// Row texts in list order; an empty list gives an empty QStringList.
QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

// The frames of a command the client wrote to its socket.
std::vector<Frame> SentFrames(const QList<QByteArray>& sent, int16_t command)
{
    // Pieces are joined first because frame edges need not match write boundaries; any trailing
    // bytes shorter than FrameSize are dropped, so 2.5 frames' worth yields two candidates.
    QByteArray bytes;
    for (const QByteArray& piece : sent)
        bytes += piece;
    std::vector<Frame> frames;
    for (qsizetype at = 0; at + FrameSize <= bytes.size(); at += FrameSize) {
        Frame frame;
        std::copy_n(bytes.constData() + at, FrameSize, reinterpret_cast<char*>(frame.data()));
        // The high command byte must be zero, so only commands whose value fits in the low byte
        // can ever match.
        if (frame[FrameCommandLow] == command && frame[FrameCommandHigh] == 0)
            frames.push_back(frame);
    }
    return frames;
}

// For example, ("prop-bank", 800x600) gives "prop-bank-800x600.png".
QString Shot(const char* what, QSize screen)
{
    return u"%1-%2x%3.png"_s.arg(QLatin1StringView(what)).arg(screen.width()).arg(screen.height());
}

} // namespace

// The client with our plug-in library from the program folder: the bank
// opens from its button, a flower for the left player goes to the server, the
// server's relay shows the label over that player and the chat line, and the
// hand's rewards come as treasure chests whose coins end on the score sheet
// and in the hand record.
TEST(RealPropPluginFlow, BankPropRelayAndChestsOfOurPlugIn)
{
    if (!QFile::exists(QDir(QStringLiteral(MJ_PROGRAM_DIR)).filePath(u"plugin/tools/libPropDll.so"_s)))
        GTEST_SKIP() << "built without the props plug-in";
    // Each size gets its own loader and session, so no widget or socket state carries over between
    // the two runs.
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        QtPropPluginLoader loader(QStringLiteral(MJ_PROGRAM_DIR));
        ChestSession s(screen, true, &loader);
        ASSERT_EQ(s.state.propHost.Prop_GameDllState, 2) << "our plug-in offers chests";
        ASSERT_FALSE(s.form.toolbar.Bank->isHidden());
        // Seat bits are read before any click so the sent frame's bytes can be checked against
        // them.
        const uint8_t ownBit = s.state.table.custom[0].Seat;
        const uint8_t leftBit = s.state.table.custom[1].Seat;
        const QString leftName = s.state.table.Detail[1].username;

        QTest::mouseClick(s.form.toolbar.Bank, Qt::LeftButton);
        QWidget* bank = BankWindow();
        ASSERT_NE(bank, nullptr) << "the bank button opens the bank";
        QCoreApplication::processEvents();
        KeepScreenshot(bank->grab().toImage(), Shot("prop-bank", screen));

        QPushButton* flowers = nullptr;
        for (QPushButton* button : bank->findChildren<QPushButton*>()) {
            // If several buttons carry the same text, the last one found wins.
            if (button->text() == u"送给"_s + leftName)
                flowers = button;
        }
        // Every button text is gathered only to explain a failed lookup.
        QStringList texts;
        for (QPushButton* button : bank->findChildren<QPushButton*>())
            texts << button->text();
        ASSERT_NE(flowers, nullptr) << "a flower for " << leftName.toStdString() << " among " << texts.join(u',').toStdString();
        // Clearing the record first means SentFrames sees only what the flower click wrote.
        s.world.socket.sent.clear();
        QTest::mouseClick(flowers, Qt::LeftButton);
        s.world.clock.advanceBy(200);
        const std::vector<Frame> uses = SentFrames(s.world.socket.sent, CmdPropCommand);
        ASSERT_EQ(uses.size(), 1u);
        const Frame& use = uses[0];
        EXPECT_EQ(use[FrameSeat], ownBit);
        // Bytes 8 to 15 alternate zero and value: 1, 1, the left seat's bit as target, then the
        // own seat's bit.
        EXPECT_EQ((std::array<uint8_t, 8>{use[8], use[9], use[10], use[11], use[12], use[13], use[14], use[15]}),
                  (std::array<uint8_t, 8>{0, 1, 0, 1, 0, leftBit, 0, ownBit}));
        EXPECT_EQ(use[FrameStamp], s.state.link.SessionStamp[0]);
        EXPECT_EQ(use[FrameStamp + 1], s.state.link.SessionStamp[1]);

        // The server relays the use to every seat.
        Frame relay = use;
        // The relay keeps the body of the use, so target and sender are unchanged; only the stamp
        // is zeroed and the command is swapped.
        relay[FrameStamp] = relay[FrameStamp + 1] = 0;
        relay[FrameCommandLow] = CmdPropRelay;
        s.Arrive(relay);
        QLabel& label = *s.chests.LbProp();
        EXPECT_TRUE(label.isVisible());
        EXPECT_EQ(label.text(), u"鲜花一束"_s);
        EXPECT_EQ(label.parentWidget(), s.form.table.Pic1);
        EXPECT_TRUE(Lines(*s.client.chatHistory().form().Text1).join(u'\n').contains(leftName + u"一束鲜花"_s));
        QCoreApplication::processEvents();
        KeepScreenshot(s.form.grab().toImage(), Shot("prop-label", screen));
        s.world.clock.advanceBy(3000);
        EXPECT_FALSE(label.isVisible()) << "gone after six times 500 ms";

        // The hand's rewards: 50 coins and two flowers for the player.
        Frame rewards = ServerFrame(CmdPropResult, {{FrameValues + 1, 1}});
        // Turns a seat bit into its reward block index: 1→0, 2→1, 4→2, anything else→3. With
        // ownBit 4, the values land at bytes 35, 37 and 39.
        const int own = ownBit == 1 ? 0 : ownBit == 2 ? 1 : ownBit == 4 ? 2 : 3;
        rewards[16 + 8 * own + 3] = 50;
        rewards[16 + 8 * own + 5] = 1;
        rewards[16 + 8 * own + 7] = 2;
        s.Arrive(rewards);
        for (int seatBit : {1, 2, 4, 8})
            s.Arrive(ServerFrame(CmdHandResult, {{6, seatBit}}));
        s.world.clock.advanceBy(100);
        ASSERT_TRUE(s.chests.ImgProp(2) && s.chests.ImgProp(2)->isVisible()) << "the chests came";
        EXPECT_TRUE(label.text().startsWith(u"请选择一个宝箱打开\n"_s));
        QCoreApplication::processEvents();
        KeepScreenshot(s.form.grab().toImage(), Shot("prop-chests-choosing", screen));
        QTest::mouseClick(s.chests.ImgProp(2), Qt::LeftButton);
        // Two 300 ms steps stop the count midway for the screenshot; the next advance covers the
        // rest plus 2000 ms.
        s.world.clock.advanceBy(2 * 300);
        QCoreApplication::processEvents();
        KeepScreenshot(s.form.grab().toImage(), Shot("prop-chests-mid-count", screen));
        s.world.clock.advanceBy(3 * 300 + 2000);

        Score& board = s.client.scoreBoard();
        EXPECT_TRUE(board.isVisible());
        // Row 0 holds the player's own lines and row 4 the final score.
        const QString ownLines = Lines(*board.State[0]).join(u'\n');
        EXPECT_TRUE(ownLines.contains(u"宝箱金币+50"_s)) << ownLines.toStdString();
        EXPECT_EQ(Lines(*board.State[4]), QStringList{u"最终分：50金币"_s});
        KeepScreenshot(board.grab().toImage(), Shot("prop-score-sheet", screen));
        QFile record(QDir(s.world.folder.path()).filePath(u"info.cb"_s));
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        // The hand record is written to the session folder in GBK, so it is decoded before the
        // text search.
        EXPECT_TRUE(gbk::decode(record.readAll()).contains(u"宝箱金币+50"_s)) << "the hand record keeps the reward";
        // The bank is closed so the next screen size's BankWindow lookup cannot find this run's
        // window.
        if (QWidget* open = BankWindow())
            open->close();
    }
}
