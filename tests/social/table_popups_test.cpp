/*
 * Tests the table's pop-up windows over a ChatWindowsWorld. A left click on the bare table picture
 * closes all six, while a click that lands on a control lying on the table leaves them open.
 * Minimising and coming back reach the speech bubbles through the journal. Moving the window hides
 * the floating windows without building any that were not loaded, and shutdown unloads the chat
 * windows.
 */
#include "chat_windows_world.h"

#include "core/exit_dialog.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every pop-up window up at once.
void OpenAll(ChatWindowsWorld& w)
{
    w.talk.Lbchat_Click();
    w.phrases.imgword1_Click();
    w.talk.Lbchat_Click();
    w.scoreBoard.show();
    w.history.show();
    w.soundSettings.show();
    w.dialogs.ToggleExitDialog();
}

std::vector<QWidget*> AllSix(ChatWindowsWorld& w)
{
    // talk, phrases and the exit dialog give null when they are not loaded, hence the ASSERT_NE
    // before the windows are used.
    return {w.talk.loaded(), w.phrases.loaded(), &w.scoreBoard, &w.history, &w.soundSettings, w.dialogs.exitDialog()};
}

TEST(TablePopups, ClickOnTheTableItselfClosesEveryPopUpWindow)
{
    for (bool smallTable : {false, true}) {
        SCOPED_TRACE(smallTable);
        ChatWindowsWorld w;
        PictureControl& table = smallTable ? *w.form.table.Pic2 : *w.form.table.Pic1;
        // Large enough that the click point (900, 650) falls on the picture itself.
        table.setGeometry(4, 20, 1001, 701);
        table.show();
        OpenAll(w);
        for (QWidget* window : AllSix(w)) {
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(window->isVisible());
        }
        QTest::mouseClick(&table, Qt::LeftButton, Qt::NoModifier, QPoint(900, 650));
        for (QWidget* window : AllSix(w))
            EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    }
}

// A press on a control lying on the table is that control's.
TEST(TablePopups, ClickOnAControlOnTheTableLeavesThePopUpsOpen)
{
    ChatWindowsWorld w;
    OpenAll(w);
    w.form.table.Host->setGeometry(850, 600, 70, 30);
    w.form.table.Host->show();
    // The click is sent to Host, so the table picture never receives the press.
    QTest::mouseClick(w.form.table.Host, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(w.talk.IsVisible());
    EXPECT_TRUE(w.scoreBoard.isVisible());
}

TEST(TablePopups, MinimisingAndComingBackReachTheBubbles)
{
    ChatWindowsWorld w;
    w.popups.HideForMinimize();
    w.popups.ResetSpeakBoxes();
    // Each call leaves one journal line, in the order of the calls.
    EXPECT_EQ(w.journal, (QStringList{u"HideBubbles"_s, u"ResetBubbles"_s}));
}

TEST(TablePopups, DraggingTheWindowHidesTheFloatingWindowsAndBuildsNone)
{
    ChatWindowsWorld w;
    w.scoreBoard.show();
    w.popups.HideForWindowMove();
    // Talk and phrases were never opened, and the move leaves them unloaded.
    EXPECT_EQ(w.talk.loaded(), nullptr);
    EXPECT_EQ(w.phrases.loaded(), nullptr);
    EXPECT_FALSE(w.scoreBoard.isVisible());

    OpenAll(w);
    w.popups.HideForWindowMove();
    for (QWidget* window : {static_cast<QWidget*>(w.talk.loaded()), static_cast<QWidget*>(w.phrases.loaded()),
                            static_cast<QWidget*>(&w.scoreBoard), static_cast<QWidget*>(&w.history),
                            static_cast<QWidget*>(&w.soundSettings)})
        EXPECT_FALSE(window->isVisible());
}

TEST(TablePopups, ShutdownClosesTheChatWindows)
{
    ChatWindowsWorld w;
    OpenAll(w);
    w.popups.UnloadFloatingWindows();
    w.popups.UnloadDialogs();
    EXPECT_EQ(w.talk.loaded(), nullptr);
    EXPECT_EQ(w.phrases.loaded(), nullptr);
    EXPECT_FALSE(w.soundSettings.isVisible());
    // Only the hide line reaches the bubbles; unloading does not reset them.
    EXPECT_EQ(w.journal.filter(u"Bubbles"_s), QStringList{u"HideBubbles"_s});
}

} // namespace
