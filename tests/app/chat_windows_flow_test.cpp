/*
 * Tests the chat history window and the phrase window opened from the table's toolbar, at two
 * screen sizes each, keeping a screenshot of each window drawn over the table. One test checks
 * where the history window opens and that a hand-start frame hides it while its rows stay. The
 * other writes a GBK phrase file before seating, double-clicks a phrase, checks the bytes of the
 * single frame that goes out, and then checks that a click on bare table closes every open window.
 */
#include "doubles/screenshot.h"
#include "session_world.h"

#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Writes a GBK chat.ini into the session's folder with four phrases under Phrase1 and two under
// Phrase2; the four items later asserted in List1 are Phrase1's.
void WritePhraseFile(Session& s)
{
    QFile file(s.world.folder.filePath(u"chat.ini"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder gbk("GBK");
    file.write(gbk.encode(u"[Phrase1]\nnum=4\n1=大家好\n2=快点出牌吧\n3=牌打得真好\n4=又掉线了\n"
                          u"[Phrase2]\nnum=2\n1=你好，很高兴认识你！\n2=祝大家都发财！\n"_s));
}

// The table with a window over it where that window stands on the screen.
void KeepWithWindow(Session& s, QWidget& window, const QString& name)
{
    // Lets pending events run before either grab, so both pictures show their current state.
    QCoreApplication::processEvents();
    QPixmap shot = s.form.grab();
    QPainter painter(&shot);
    // The window is a top-level window, so its screen position minus the form's gives where it
    // lies over the table.
    painter.drawPixmap(window.pos() - s.form.pos(), window.grab());
    painter.end();
    const QSize size = s.form.size();
    KeepScreenshot(shot.toImage(), u"%1-%2x%3.png"_s.arg(name).arg(size.width()).arg(size.height()));
    ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
}

TEST(ChatWindowsFlow, ChatHistoryOpensOverTheTableAndTheNextHandHidesIt)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        SeatTableAndStartHand(s);
        ChatHistoryWindow& chat = s.client.chatHistory();
        chat.AddChatLine(u"鲍勃说道: 大家好"_s);
        chat.AddChatLine(u"你说道: 今天手气不错，这一局一定要和一把大牌给大家看看，哈哈哈哈"_s);
        chat.AddChatLine(u"Carol说道: good luck"_s);
        QTest::mouseClick(s.form.chat.Lbchat, Qt::LeftButton);
        Talk& talk = *chat.loaded();
        ASSERT_TRUE(talk.isVisible());
        const QRect table = s.form.table.Pic1->geometry();
        // On the small screen (ScaleY below 1) the offset is 22% and 60% of the form's size,
        // otherwise 30% and 66% of the table picture's; each is truncated through fifteenths, e.g.
        // 0.22 * 800 * 15 = 2640, then 2640 / 15 = 176.
        const QPoint expected = s.state.scale.ScaleY < 1.0f
                                    ? s.form.pos() + table.topLeft() +
                                          QPoint(int(0.22 * s.form.width() * 15) / 15, int(0.6 * s.form.height() * 15) / 15)
                                    : s.form.pos() + table.topLeft() +
                                          QPoint(int(0.3 * table.width() * 15) / 15, int(0.66 * table.height() * 15) / 15);
        EXPECT_EQ(talk.pos(), expected);
        EXPECT_EQ(talk.Text1->count(), 4);
        KeepWithWindow(s, talk, u"chat-history"_s);

        // A hand-start frame hides the history but keeps its rows.
        s.Arrive(ServerFrame(CmdHandStart, {{6, 1}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
        EXPECT_FALSE(talk.isVisible());
        EXPECT_EQ(talk.Text1->count(), 4);
    }
}

// A voice phrase leaves as the server expects it: kind 1, its number, the
// own name and the phrase in GBK.
TEST(ChatWindowsFlow, PhraseWindowSendsTheDoubleClickedPhraseToTheServer)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        WritePhraseFile(s);
        SeatTableAndStartHand(s);
        // imgword2 switches the window to its text view and imgword1 switches it back, so List1 is
        // showing for the double-click.
        QTest::mouseClick(s.form.toolbar.imgword1, Qt::LeftButton);
        huifu& window = *s.client.phrases().loaded();
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.List1->count(), 4);
        KeepWithWindow(s, window, u"phrase-window"_s);
        QTest::mouseClick(s.form.toolbar.imgword2, Qt::LeftButton);
        KeepWithWindow(s, window, u"phrase-window-text"_s);
        QTest::mouseClick(s.form.toolbar.imgword1, Qt::LeftButton);
        ASSERT_TRUE(window.List1->isVisible());

        // Empties the sent queue so only frames caused by the double-click are counted.
        s.TakeSent();
        // Item 2 is the third phrase, 牌打得真好, which goes out numbered 3.
        const QPoint at = window.List1->visualItemRect(window.List1->item(2)).center();
        QTest::mouseClick(window.List1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(window.List1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        s.world.clock.advanceBy(200);
        const QList<QByteArray> sent = s.TakeSent();
        ASSERT_EQ(sent.size(), 1);
        const QByteArray& frame = sent[0];
        // Bytes 2 and 3 hold command 0x13 big-endian, byte 6 the own seat bit 4, bytes 8 to 15
        // kind 1 then the phrase number 3, and the GBK text starts at 16 with a NUL after it.
        EXPECT_EQ(frame.mid(2, 2), QByteArray::fromHex("0013"));
        EXPECT_EQ(uint8_t(frame[6]), 4);
        EXPECT_EQ(frame.mid(8, 8), QByteArray::fromHex("0001000000000003"));
        QStringEncoder gbk("GBK");
        const QByteArray text = gbk.encode(u"爱丽丝说道: 牌打得真好"_s);
        EXPECT_EQ(frame.mid(16, text.size()), text);
        EXPECT_EQ(frame[16 + text.size()], 0);
        EXPECT_FALSE(window.isVisible());

        // A click on the table itself closes what is open.
        QTest::mouseClick(s.form.chat.Lbchat, Qt::LeftButton);
        // Opening the phrase window closes the history window that Lbchat opened.
        QTest::mouseClick(s.form.toolbar.imgword2, Qt::LeftButton);
        EXPECT_FALSE(s.client.chatHistory().IsVisible());
        QTest::mouseClick(s.form.chat.Lbchat, Qt::LeftButton);
        s.client.scoreBoard().show();
        EXPECT_TRUE(window.isVisible());
        QWidget* bare = s.form.table.Pic1;
        // Forty pixels above the picture's centre, asserted free of child widgets, so the click
        // lands on the table itself.
        QPoint spot(bare->width() / 2, bare->height() / 2 - 40);
        ASSERT_EQ(bare->childAt(spot), nullptr);
        QTest::mouseClick(bare, Qt::LeftButton, Qt::NoModifier, spot);
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(s.client.chatHistory().IsVisible());
        EXPECT_FALSE(s.client.scoreBoard().isVisible());
    }
}

} // namespace
