/*
 * Opens the prop bank window through the plug-in on the PluginWorld fixture and checks what it
 * lists, where it stands, which calls close it and that it goes away with the plug-in. Bank()
 * finds the window each time, so the tests see it appear, hide and vanish without holding it.
 */
#include "doubles/screenshot.h"
#include "plugin_world.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Collects the text of every push button under the bank and sorts it, so the check does not depend
// on the order the buttons were created.
QStringList ButtonTexts(const QWidget& bank)
{
    QStringList texts;
    for (const QPushButton* button : bank.findChildren<QPushButton*>())
        texts.append(button->text());
    texts.sort();
    return texts;
}

} // namespace

TEST_F(PluginWorld, TheBankListsThePropsAndAButtonPerPropAndOtherPlayer)
{
    const struct {
        int16_t screenMode;
        const char* shot;
    } cases[] = {{LargeScreen, "prop_bank_large.png"}, {SmallScreen, "prop_bank_small.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        table.show();
        StartAtFullTable(c.screenMode);
        // No bank exists before the first setbankstate(0); opening it creates it.
        EXPECT_FALSE(Bank());
        plugin->setbankstate(0);
        QWidget* bank = Bank();
        ASSERT_TRUE(bank);
        EXPECT_TRUE(bank->isVisible());
        EXPECT_TRUE(bank->isWindow());
        EXPECT_EQ(bank->windowTitle(), QStringLiteral("我的道具"));
        EXPECT_EQ(bank->findChild<QLabel*>(QStringLiteral("count_1"))->text(), QStringLiteral("×10"));
        EXPECT_EQ(bank->findChild<QLabel*>(QStringLiteral("count_2"))->text(), QStringLiteral("×5"));
        EXPECT_EQ(bank->findChild<QLabel*>(QStringLiteral("count_3"))->text(), QStringLiteral("×10"));
        // Three other players at a full table and three kinds of button each give nine buttons,
        // one per prop and player.
        EXPECT_EQ(ButtonTexts(*bank),
                  QStringList({QStringLiteral("为李四鼓掌"), QStringLiteral("为王五鼓掌"), QStringLiteral("为赵六鼓掌"),
                               QStringLiteral("砸向李四"), QStringLiteral("砸向王五"), QStringLiteral("砸向赵六"),
                               QStringLiteral("送给李四"), QStringLiteral("送给王五"), QStringLiteral("送给赵六")}));
        // The bank's centre must lie within the table window, so it opens over the table.
        EXPECT_TRUE(table.geometry().contains(bank->geometry().center()));
        KeepScreenshot(bank->grab().toImage(), QString::fromLatin1(c.shot));
        // State 2 hides the window without deleting it; the same pointer is checked afterwards.
        plugin->setbankstate(2);
        EXPECT_FALSE(bank->isVisible());
    }
}

TEST_F(PluginWorld, TheBankFollowsThePlayersAtTheTable)
{
    Start();
    plugin->setbankstate(0);
    ASSERT_TRUE(Bank());
    // Start() seats nobody else, so there are no buttons and the "nobody" label stands in their
    // place.
    EXPECT_TRUE(ButtonTexts(*Bank()).isEmpty());
    EXPECT_TRUE(Bank()->findChild<QLabel*>(QStringLiteral("nobody")));
    Seat(0, 2, QStringLiteral("张三"));
    Seat(2, 8, QStringLiteral("王五"));
    // Only the second seated player gets buttons; the first seating adds none.
    EXPECT_EQ(ButtonTexts(*Bank()),
              QStringList({QStringLiteral("为王五鼓掌"), QStringLiteral("砸向王五"), QStringLiteral("送给王五")}));
    EXPECT_FALSE(Bank()->findChild<QLabel*>(QStringLiteral("nobody")));
    // Clearing that player removes their buttons again.
    plugin->ClearUser(2);
    EXPECT_TRUE(ButtonTexts(*Bank()).isEmpty());
}

TEST_F(PluginWorld, TheBankClosesWhenAnotherWindowOpensTheBossKeyIsPressedOrThePluginExits)
{
    StartAtFullTable();
    const struct {
        const char* what;
        std::function<void(PropPlugin&)> close;
    } cases[] = {
        {"another window", [](PropPlugin& p) { p.setbankstate(2); }},
        {"boss key", [](PropPlugin& p) { p.SetKeyDown(112); }},
        {"the player leaves", [](PropPlugin& p) { p.UpdataMyProp(false); }},
        {"exit", [](PropPlugin& p) { p.InitExit(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plugin->setbankstate(0);
        ASSERT_TRUE(Bank());
        EXPECT_TRUE(Bank()->isVisible());
        c.close(*plugin);
        EXPECT_FALSE(Bank()->isVisible());
    }
    // Once exited, the bank stays closed until the plug-in starts again.
    plugin->setbankstate(0);
    EXPECT_FALSE(Bank()->isVisible());
    // Starting again lifts that, so opening works once more.
    StartAtFullTable();
    plugin->setbankstate(0);
    EXPECT_TRUE(Bank()->isVisible());
}

TEST_F(PluginWorld, DeletingThePluginTakesItsBankWindowAlong)
{
    StartAtFullTable();
    plugin->setbankstate(0);
    ASSERT_TRUE(Bank());
    // The bank window is owned by the plug-in, so destroying the plug-in destroys it too.
    plugin.reset();
    EXPECT_FALSE(Bank());
}
