/*
 * These tests drive the props component through PluginWorld. Bank buttons and function keys queue
 * prop-use frames for the server, and each use takes stock until a prop runs out. A use needs a
 * known own seat and a player on the target seat. Prop uses relayed by the server become a chat
 * line and a label whose geometry and style depend on screen mode, target seat and prop. Malformed
 * frames and arbitrary arguments change nothing, and seat names and seat bits follow the latest
 * SetUserinfo. PropUseFrame builds the exact bytes the plug-in must queue.
 */
#include "plugin_world.h"

#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The frame the server reads for a prop use: command 45, the user's seat
// bit in byte 6, then PropUse, the prop, the target's and the user's seat bits.
QByteArray PropUseFrame(uint8_t prop, uint8_t targetBit, uint8_t userBit)
{
    // A 272-byte frame with the command's low byte at 3 and the value words' low bytes at 9, 11,
    // 13 and 15; every value here fits in one byte, so the high bytes stay 0.
    QByteArray frame(272, '\0');
    frame[3] = 45;
    frame[6] = static_cast<char>(userBit);
    frame[9] = 1;
    frame[11] = static_cast<char>(prop);
    frame[13] = static_cast<char>(targetBit);
    frame[15] = static_cast<char>(userBit);
    return frame;
}

} // namespace

TEST_F(PluginWorld, ABankButtonSendsTheServerThePropUse)
{
    StartAtFullTable();
    plugin->setbankstate(0);
    // Relative seat 1 holds seat bit 4, so the expected frame targets bit 4.
    QPushButton* flowersForLiSi = UseButton(Flowers, 1);
    ASSERT_TRUE(flowersForLiSi);
    EXPECT_EQ(flowersForLiSi->text(), QStringLiteral("送给李四"));
    flowersForLiSi->click();

    const std::vector<FetchedItem> items = Fetch();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, 2);
    // Flowers (1) on bit 4, sent by the own seat bit 2, which appears both at byte 6 and in the
    // last word.
    EXPECT_EQ(items[0].frame, PropUseFrame(1, 4, 2));
    EXPECT_TRUE(items[0].text.isEmpty());
    EXPECT_TRUE(items[0].picture.isNull());
    // The first Fetch emptied the queue, so one click gives exactly one frame.
    EXPECT_EQ(Fetch().size(), 0u);
}

TEST_F(PluginWorld, FunctionKeysUseFlowersOnASeatAndAnswerWhoeverUsedAPropOnThePlayer)
{
    StartAtFullTable();
    // Before anyone used a prop on the player, F5 and F6 have nobody to answer.
    plugin->SetKeyDown(116);
    plugin->SetKeyDown(117);
    EXPECT_EQ(plugin->CheckSendBuff(), 0);
    // The relay from bit 8 makes 王五 the one F5 and F6 answer. Its chat line and label are drained
    // here so that the key cases below each see one item.
    Receive(Relay(Flowers, 2, 8));   // 王五 gives 张三 flowers
    ASSERT_EQ(Fetch().size(), 2u);

    const struct {
        int16_t key;
        QByteArray frame;
    } cases[] = {
        {113, PropUseFrame(1, 4, 2)},   // F2: flowers on relative seat 1
        {114, PropUseFrame(1, 8, 2)},   // F3: seat 2
        {115, PropUseFrame(1, 1, 2)},   // F4: seat 3
        {116, PropUseFrame(2, 8, 2)},   // F5: an egg back
        {117, PropUseFrame(3, 8, 2)},   // F6: applause back
    };
    // Each key queues exactly one frame. F5 and F6 target bit 8, the relayed user, and the prop is
    // fixed by the key: egg for F5, applause for F6.
    for (const auto& c : cases) {
        plugin->SetKeyDown(c.key);
        const std::vector<FetchedItem> items = Fetch();
        ASSERT_EQ(items.size(), 1u) << "key " << c.key;
        EXPECT_EQ(items[0].kind, 2) << "key " << c.key;
        EXPECT_EQ(items[0].frame, c.frame) << "key " << c.key;
    }
    // Neighbouring keys, negative values and extremes queue nothing.
    for (int16_t other : {112, 111, 118, -1, 0, 32767})
        plugin->SetKeyDown(other);
    EXPECT_EQ(plugin->CheckSendBuff(), 0);
}

TEST_F(PluginWorld, APropRunsOutAfterItsStockAndThePlayerIsTold)
{
    StartAtFullTable();
    plugin->setbankstate(0);
    QPushButton* egg = UseButton(Egg, 2);
    ASSERT_TRUE(egg);
    // Five eggs are all sent, so the stock started at 5. After that the button is disabled and the
    // count label reads ×0.
    for (int i = 0; i < 5; ++i)
        egg->click();
    EXPECT_EQ(Fetch().size(), 5u);
    EXPECT_FALSE(egg->isEnabled());
    EXPECT_EQ(Bank()->findChild<QLabel*>(QStringLiteral("count_2"))->text(), QStringLiteral("×0"));

    // No button is left, but the key still tries.
    Receive(Relay(Egg, 2, 8));
    // The relay's chat line and label are drained so only the key's answer is left.
    Fetch();
    plugin->SetKeyDown(116);
    const std::vector<FetchedItem> items = Fetch();
    ASSERT_EQ(items.size(), 1u);
    // The key finds no stock and queues a chat text (kind 0) instead of a frame.
    EXPECT_EQ(items[0].kind, 0);
    EXPECT_EQ(items[0].text, QStringLiteral("您的鸡蛋已经用完了"));
}

TEST_F(PluginWorld, APropNeedsTheOwnSeatAndAPlayerOnTheTargetSeat)
{
    Start();
    Seat(1, 4, QStringLiteral("李四"));
    plugin->SetKeyDown(113);   // the own seat is not known yet
    Seat(0, 2, QStringLiteral("张三"));
    plugin->SetKeyDown(114);   // nobody on seat 2
    plugin->ClearUser(1);
    plugin->SetKeyDown(113);   // 李四 left
    // None of the three attempts queued anything.
    EXPECT_EQ(plugin->CheckSendBuff(), 0);
}

TEST_F(PluginWorld, ARelayedPropUseIsAChatLineAndALabelOverTheTargetForThreeSeconds)
{
    const struct {
        int16_t screenMode;
        uint16_t prop, targetBit, userBit;
        QString chat, label;
        PropPlugin::Geometry geometry;
        PropPlugin::Style style;
    } cases[] = {
        {LargeScreen, Flowers, 8, 4, QStringLiteral("李四送给王五一束鲜花"), QStringLiteral("鲜花一束"),
         {110, 26, 330, 33}, {500, 6, 12, 0xCBC0FF, 2}},
        {SmallScreen, Flowers, 8, 4, QStringLiteral("李四送给王五一束鲜花"), QStringLiteral("鲜花一束"),
         {86, 20, 258, 26}, {500, 6, 9, 0xCBC0FF, 2}},
        {LargeScreen, Egg, 2, 1, QStringLiteral("赵六向张三扔了一个鸡蛋"), QStringLiteral("鸡蛋一个"),
         {110, 26, 0, 700}, {500, 6, 12, 0x00FFFF, 2}},
        {SmallScreen, Applause, 1, 2, QStringLiteral("张三为赵六热烈鼓掌"), QStringLiteral("掌声一片"),
         {86, 20, 526, 26}, {500, 6, 9, 0x00FF00, 2}},
        {LargeScreen, Applause, 4, 2, QStringLiteral("张三为李四热烈鼓掌"), QStringLiteral("掌声一片"),
         {110, 26, 0, 33}, {500, 6, 12, 0x00FF00, 2}},
    };
    // Each case restarts the same plug-in with StartAtFullTable in its screen mode, so earlier
    // cases' seating and screen mode are replaced.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chat.toStdString());
        StartAtFullTable(c.screenMode);
        Receive(Relay(c.prop, c.targetBit, c.userBit));
        const std::vector<FetchedItem> items = Fetch();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].kind, 0);
        EXPECT_EQ(items[0].text, c.chat);
        EXPECT_EQ(items[1].kind, 1);
        EXPECT_EQ(items[1].text, c.label);
        // The first two geometry values are the label's size, 110×26 on the large screen and 86×20
        // on the small. The last two follow the target's relative seat: seat 2 is (330, 33) large
        // and (258, 26) small, and the own seat is (0, 700).
        EXPECT_EQ(items[1].geometry, c.geometry);
        // The third style value follows the screen mode (12 large, 9 small), and the fourth
        // follows the prop.
        EXPECT_EQ(items[1].style, c.style);
    }
}

TEST_F(PluginWorld, FramesThatAreNoPropUseOrRewardChangeNothing)
{
    StartAtFullTable();
    const PropPlugin::MessageFrame hostile[] = {
        Relay(0, 8, 4),                       // no such prop
        Relay(4, 8, 4),
        Relay(0xFFFF, 8, 4),
        Relay(Flowers, 3, 4),                 // no seat bit
        Relay(Flowers, 0, 4),
        Relay(Flowers, 16, 4),
        Relay(Flowers, 8, 0x0104),
        Relay(Flowers, 8, 8),                 // on oneself
        ServerFrame(44, {2, Flowers, 8, 4}),  // not a prop use
        ServerFrame(45, {1, Flowers, 8, 4}),  // the client's own command
        ServerFrame(43, {1, Flowers, 8, 4}),
        ServerFrame(0x012C, {1, Flowers, 8, 4}),  // 44 in the low byte only
        ServerFrame(46, {2, 0, 0, 0}),        // not the hand's rewards
        ServerFrame(0x012E, {1, 0, 0, 0}),
    };
    // Each frame is copied because Rec_MSG takes a non-const reference.
    for (PropPlugin::MessageFrame frame : hostile)
        plugin->Rec_MSG(frame);
    EXPECT_EQ(plugin->CheckSendBuff(), 0);

    // A seat bit with nobody on it: no names for the line, no seat for the label.
    plugin->ClearUser(3);
    // Bit 1 is now empty: as target there is no seat for the label, and as user there is no name
    // for the line.
    Receive(Relay(Flowers, 1, 4));
    Receive(Relay(Flowers, 4, 1));
    EXPECT_EQ(plugin->CheckSendBuff(), 0);

    plugin->InitShowEnd();
    // The pre-filled out-parameters show that a 0 answer leaves them untouched. Only InitShowEnd
    // came, with no rewards frame.
    PropPlugin::ScoreNames names{QStringLiteral("kept")};
    PropPlugin::ScoreCoins coins{7};
    PropPlugin::RewardTexts rewards{};
    EXPECT_EQ(plugin->GetScoreInfo(names, coins, rewards), 0);
    EXPECT_EQ(names[0], QStringLiteral("kept"));
    EXPECT_EQ(coins[0], 7);
}

TEST_F(PluginWorld, MembersTakeAnyValueWithoutHarm)
{
    // Initdll refuses these calls, which have a null table and plug-in with screen modes 0 and 3.
    EXPECT_FALSE(plugin->Initdll(QString(), QString(), QString(), nullptr, QString(), nullptr, {}, 0, 0));
    EXPECT_FALSE(plugin->Initdll(QString(), QString(), QString(), nullptr, QString(), nullptr, {}, 3, 0));
    StartAtFullTable();
    // A seat the plug-in cannot place is ignored, never refused (that would unload it).
    EXPECT_TRUE(plugin->SetUserinfo(QStringLiteral("X"), {}, 3, 1, false, 0, {}, {}));
    EXPECT_TRUE(plugin->SetUserinfo(QStringLiteral("X"), {}, 4, 4, false, 0, {}, {}));
    EXPECT_TRUE(plugin->SetUserinfo(QStringLiteral("X"), {}, 4, -1, false, 0, {}, {}));
    for (int16_t value : {-32768, -1, 0, 1, 2, 3, 4, 5, 32767}) {
        plugin->ClearUser(value);
        plugin->rec_state(value, true, value);
        plugin->ShowGif(value, true);
        plugin->setbankstate(value == 0 ? 1 : value);
        EXPECT_FALSE(plugin->ShowCbVideo(value, true, value));
    }
    plugin->Ainit(QStringLiteral("newcbp.xml"));
    plugin->UpdataMyProp(false);
    plugin->FixBuffPos();
    EXPECT_EQ(plugin->CheckSendBuff(), 0);

    FetchedItem item;
    item.kind = 2;
    item.text = QStringLiteral("old");
    plugin->GetSendBuff(item.picture, item.text, item.frame, item.kind, item.geometry, item.style);
    // Even with nothing waiting, GetSendBuff overwrites kind with -1 and clears the text.
    EXPECT_EQ(item.kind, -1) << "nothing waits";
    EXPECT_TRUE(item.text.isEmpty());
}

TEST_F(PluginWorld, SeatNamesEndAtTheFirstNul)
{
    StartAtFullTable();
    // The plug-in cuts the name at the NUL, so the chat line shows only 李四.
    Seat(1, 4, QStringLiteral("李四") + QChar(u'\0') + QStringLiteral("xx"));
    Receive(Relay(Flowers, 4, 2));
    const std::vector<FetchedItem> items = Fetch();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("张三送给李四一束鲜花"));
}

TEST_F(PluginWorld, ASeatBitThatMovesToAnotherSeatLeavesTheOldOne)
{
    StartAtFullTable();
    // Bit 4 now sits on relative seat 3, so its label goes to (673, 33) and relative seat 1 is
    // left empty.
    Seat(3, 4, QStringLiteral("李四"));   // 李四 changed seats
    Receive(Relay(Flowers, 4, 2));
    const std::vector<FetchedItem> items = Fetch();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].geometry, (PropPlugin::Geometry{110, 26, 673, 33}));
    plugin->SetKeyDown(113);   // nobody on relative seat 1 now
    EXPECT_EQ(plugin->CheckSendBuff(), 0);
}
