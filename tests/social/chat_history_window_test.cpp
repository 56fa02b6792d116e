#include "chat_windows_world.h"

#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The chat label opens the window over the table and closes it again; a
// system message line does the same.
TEST(ChatHistoryWindow, ChatLabelAndSystemLinesOpenAndCloseItAtTheTablesPlace)
{
    struct Case {
        float scale;
        QPoint place;
    };
    // Full size: the table picture (4, 20, 1001 x 701) in the window at
    // (100, 50): 0.3 and 0.66 of the picture. Small: 0.22 and 0.6 of the
    // 800 x 600 window.
    for (const Case c : {Case{1.0f, QPoint(404, 532)}, Case{ChatWindowsWorld::SmallScale, QPoint(280, 430)}}) {
        SCOPED_TRACE(c.scale);
        ChatWindowsWorld w(c.scale);
        QTest::mouseClick(w.form.chat.Lbchat, Qt::LeftButton);
        ASSERT_NE(w.talk.loaded(), nullptr);
        Talk& talk = *w.talk.loaded();
        EXPECT_TRUE(talk.isVisible());
        EXPECT_EQ(talk.pos(), c.place);
        EXPECT_EQ(talk.size(), QSize(320, 180));
        EXPECT_EQ(talk.windowTitle(), u"聊天"_s);
        EXPECT_TRUE(talk.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(talk.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(qRound(talk.windowOpacity() * 255), 200);

        QTest::mouseClick(w.form.chat.Lbchat, Qt::LeftButton);
        EXPECT_FALSE(talk.isVisible());

        QTest::mouseClick(w.form.toolbar.Sysmsg[1]->viewport(), Qt::LeftButton);
        EXPECT_TRUE(talk.isVisible());
        EXPECT_EQ(talk.pos(), c.place);
        QTest::mouseClick(w.form.toolbar.Sysmsg[0]->viewport(), Qt::LeftButton);
        EXPECT_FALSE(talk.isVisible());
    }
}

// A press on the label that ends off it is no click.
TEST(ChatHistoryWindow, PressOnTheChatLabelReleasedElsewhereLeavesItShut)
{
    ChatWindowsWorld w;
    w.form.chat.Lbchat->resize(25, 33);
    QTest::mousePress(w.form.chat.Lbchat, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(w.form.chat.Lbchat, Qt::LeftButton, Qt::NoModifier, QPoint(60, 5));
    EXPECT_FALSE(w.talk.IsVisible());
}

TEST(ChatHistoryWindow, AltThenCInTheListClosesItAndAnyKeyBetweenThemBreaksThePair)
{
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        bool closed;
    };
    const Case cases[] = {
        {"Alt, C", {Qt::Key_Alt, Qt::Key_C}, true},
        {"C, Alt", {Qt::Key_C, Qt::Key_Alt}, true},
        {"Alt, Shift, C", {Qt::Key_Alt, Qt::Key_Shift, Qt::Key_C}, false},
        {"Alt, Down, C", {Qt::Key_Alt, Qt::Key_Down, Qt::Key_C}, false},
        {"Alt, Shift, C, Alt", {Qt::Key_Alt, Qt::Key_Shift, Qt::Key_C, Qt::Key_Alt}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChatWindowsWorld w;
        w.talk.Lbchat_Click();
        Talk& talk = w.talk.form();
        for (Qt::Key key : c.keys)
            QTest::keyClick(talk.Text1, key);
        EXPECT_EQ(talk.isHidden(), c.closed);
        // The pair starts afresh once it has closed the window.
        if (c.closed) {
            EXPECT_EQ(w.state.social.AltCState, (std::array<bool, 2>{false, false}));
        }
    }
}

TEST(ChatHistoryWindow, CloseMarkHidesItAndKeepsTheLines)
{
    ChatWindowsWorld w;
    w.talk.AddChatLine(u"李四说道: 你好"_s);
    w.talk.Lbchat_Click();
    Talk& talk = w.talk.form();
    EXPECT_EQ(talk.Label1->geometry(), QRect(296, 3, 19, 19));
    QTest::mouseClick(talk.Label1, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
    EXPECT_FALSE(talk.isVisible());
    EXPECT_EQ(w.talk.LineCount(), 1);
}

// Lines are cut at 50 display columns, each piece behind a blank; after each
// line the list shows its end, and every piece fits the list's width.
TEST(ChatHistoryWindow, LongLinesWrapAndTheListScrollsToTheLastEntry)
{
    ChatWindowsWorld w;
    w.talk.Lbchat_Click();
    const QString wide = QString(30, QChar(0x597D));   // 好, two columns each
    w.talk.AddChatLine(wide);
    QListWidget& list = *w.talk.form().Text1;
    EXPECT_EQ(ChatWindowsWorld::Lines(list), (QStringList{u" "_s + QString(25, QChar(0x597D)), u" "_s + QString(5, QChar(0x597D))}));
    w.talk.AddChatLine(u"abc"_s);
    EXPECT_EQ(list.item(2)->text(), u" abc"_s);

    for (int i = 0; i < 20; ++i)
        w.talk.AddChatLine(u"第%1行"_s.arg(i));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.talk.LineCount(), 23);
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
    EXPECT_GT(list.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualItemRect(list.item(22))));
    const int widest = list.fontMetrics().horizontalAdvance(list.item(0)->text());
    EXPECT_LE(widest, list.viewport()->width());

    w.talk.Clear();
    EXPECT_EQ(w.talk.LineCount(), 0);
}

// The props plug-in's texts wrap at 44 columns, all of the text kept.
TEST(ChatHistoryWindow, PlugInTextsWrapAtFortyFourColumns)
{
    ChatWindowsWorld w;
    w.talk.AddPropText(QString(60, QChar(0x5B9D)));  // 宝, two columns each
    QListWidget& list = *w.talk.form().Text1;
    EXPECT_EQ(ChatWindowsWorld::Lines(list), (QStringList{u" "_s + QString(22, QChar(0x5B9D)), u" "_s + QString(22, QChar(0x5B9D)),
                                                          u" "_s + QString(16, QChar(0x5B9D))}));
}

// However the lines come (received chat, the flood notice, the plug-in's
// texts), the list keeps the last 1000: the first of 1001 is gone and the
// last is in view.
TEST(ChatHistoryWindow, KeepsTheLastThousandLinesWhoeverAddsThem)
{
    const struct {
        const char* source;
        void (ChatHistoryWindow::*add)(const QString&);
    } sources[] = {
        {"received chat", &ChatHistoryWindow::AddChatLine},
        {"notices", &ChatHistoryWindow::AddNotice},
        {"plug-in texts", &ChatHistoryWindow::AddPropText},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.source);
        ChatWindowsWorld w;
        w.talk.Lbchat_Click();
        for (int i = 1; i <= 1001; ++i)
            (w.talk.*source.add)(u"第%1行"_s.arg(i));
        QCoreApplication::processEvents();
        const QStringList lines = w.talk.Lines();
        ASSERT_EQ(lines.size(), 1000);
        EXPECT_EQ(lines.first().trimmed(), u"第2行"_s);
        EXPECT_EQ(lines.last().trimmed(), u"第1001行"_s);
        QListWidget& list = *w.talk.form().Text1;
        EXPECT_TRUE(list.viewport()->rect().intersects(list.visualItemRect(list.item(999))));
    }
}

// The first line builds the window hidden; the per-hand reset hides an open
// window and builds none.
TEST(ChatHistoryWindow, FirstLineBuildsItHiddenAndTheHandResetHidesIt)
{
    ChatWindowsWorld w;
    w.talk.HideChatHistory();
    EXPECT_EQ(w.talk.loaded(), nullptr);
    w.talk.AddChatLine(u"x"_s);
    ASSERT_NE(w.talk.loaded(), nullptr);
    EXPECT_FALSE(w.talk.loaded()->isVisible());
    w.talk.Lbchat_Click();
    w.talk.HideChatHistory();
    EXPECT_FALSE(w.talk.IsVisible());
}

} // namespace
