#include "chest_session.h"
#include "core/frame_transport.h"
#include "core/link_state.h"
#include "doubles/key_typing.h"
#include "hand_frames.h"
#include "social/chat_history_window.h"
#include "table/seat_record.h"
#include "ui/chat_controls.h"
#include "ui/picture_control.h"
#include "ui/table_controls.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

constexpr int TickMs = 50;

// The frames the client wrote to its socket since the last call.
std::vector<Frame> TakeSentFrames(ChestSession& s)
{
    QByteArray bytes;
    for (const QByteArray& piece : s.world.socket.sent)
        bytes += piece;
    s.world.socket.sent.clear();
    std::vector<Frame> frames;
    for (qsizetype at = 0; at + FrameSize <= bytes.size(); at += FrameSize) {
        Frame frame;
        std::copy_n(bytes.constData() + at, FrameSize, reinterpret_cast<char*>(frame.data()));
        frames.push_back(frame);
    }
    return frames;
}

// A frame the plug-in wants sent: a prop command the server ignores.
PropSendItem PlugInFrame()
{
    QByteArray frame(FrameSize, '\0');
    frame[FrameCommandLow] = static_cast<char>(CmdPropCommand);
    return {2, u""_s, frame};
}

} // namespace

// The plug-in writes into every frame it is given, its bytes 260 and 261
// too; the client's next frame still carries the server's stamp.
TEST(PropsPlugInInputFlow, APlugInWritingIntoItsFramesLeavesTheServersStamp)
{
    Frame propsChat = ServerFrame(CmdChat, {{239, 0x10}, {238, 0x01}});
    const struct {
        const char* name;
        Frame frame;
    } cases[] = {
        {"a chat frame for the plug-in", propsChat},
        {"a prop's relay", ServerFrame(CmdPropRelay, {{9, 1}, {11, 1}, {13, 2}, {15, 4}})},
        {"the hand's rewards", ServerFrame(CmdPropResult, {{9, 1}})},
        {"a command the client leaves to the plug-in", ServerFrame(8, {})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChestSession s(QSize(1024, 768), false);
        s.component->onMessage = [](PropPlugin::MessageFrame& msg) { msg.fill(0xEE); };
        Frame frame = c.frame;
        frame[FrameStamp] = 0x56;
        frame[FrameStamp + 1] = 0x78;
        s.Arrive(frame);
        ASSERT_EQ(s.component->messages.size(), 1u) << "the plug-in had it";
        EXPECT_EQ(s.component->messages[0], frame) << "as it came";

        s.component->queued.push_back(PlugInFrame());
        TakeSentFrames(s);
        s.world.clock.advanceBy(4 * TickMs);
        std::vector<Frame> sent = TakeSentFrames(s);
        std::erase_if(sent, [](const Frame& f) { return f[FrameCommandLow] != CmdPropCommand; });
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0][FrameStamp], 0x56);
        EXPECT_EQ(sent[0][FrameStamp + 1], 0x78);
    }
}

// A plug-in with more items waiting than a tick takes: 64 a tick, the rest
// on the next ticks, each shown in order.
TEST(PropsPlugInInputFlow, APlugInsItemsAreFetchedSixtyFourATick)
{
    const struct {
        int waiting;
        std::vector<int> perTick;
    } cases[] = {{64, {64}}, {65, {64, 1}}, {200, {64, 64, 64, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waiting);
        ChestSession s(QSize(1024, 768), false);
        for (int i = 1; i <= c.waiting; ++i)
            s.component->queued.push_back({0, u"道具消息%1"_s.arg(i)});
        // Each tick asks how many wait, then fetches.
        std::vector<int> perTick;
        s.component->onCall = [&perTick](const QString& call) {
            if (call == u"CheckSendBuff"_s)
                perTick.push_back(0);
            else if (call == u"GetSendBuff"_s && !perTick.empty())
                ++perTick.back();
        };
        s.world.clock.advanceBy(10 * TickMs);
        std::erase(perTick, 0);
        EXPECT_EQ(perTick, c.perTick);
        const QStringList lines = s.client.chatHistory().Lines().filter(u"道具消息"_s);
        ASSERT_EQ(lines.size(), c.waiting);
        EXPECT_EQ(lines.last().trimmed(), u"道具消息%1"_s.arg(c.waiting));
    }
}

// A plug-in that has a frame to send on every item, for ever: ten of its
// frames a second reach the server, no more, and the player's own frames go
// out within two ticks of being made, a discard click and a typed line alike.
TEST(PropsPlugInInputFlow, AFloodingPlugInLeavesThePlayersOwnFramesTheirPace)
{
    using namespace hand_frames;
    ChestSession s(QSize(1024, 768), false);
    s.component->onCall = [&s](const QString& call) {
        if (call != u"CheckSendBuff"_s)
            return;
        while (s.component->queued.size() < 64)
            s.component->queued.push_back(PlugInFrame());
    };
    s.Arrive(Deal({0x23, 0x23, 0x85, 0x85, 0x85, 0x85, 0x11, 0x12, 0x13, 0x41, 0x42, 0x43}));
    for (int seat : {Top, Left, Own, Right, Top})
        s.Arrive(Draw(seat, seat == Own ? 0x14 : 0));
    s.Arrive(Discard(Top, 0x47));
    s.Arrive(Draw(Left));
    s.Arrive(Discard(Left, 0x81));
    s.Arrive(Draw(Own, 0x17));
    s.Arrive(Offer(0));
    s.world.clock.advanceBy(1000);
    ASSERT_TRUE(s.state.session.TurnCountdownOn) << "the player's turn";
    TakeSentFrames(s);

    const auto ownFrameWithinTwoTicks = [&s](int command) {
        bool sent = false;
        for (int tick = 0; tick < 2; ++tick) {
            s.world.clock.advanceBy(TickMs);
            for (const Frame& frame : TakeSentFrames(s))
                sent = sent || frame[FrameCommandLow] == command;
        }
        return sent;
    };
    const SeatRecord& own = s.state.table.custom[0];
    const PictureControl& drawn = *s.form.table.MJ_Image[own.Hand[own.FirstConcealed + own.ConcealedCount - 1].ImageIndex];
    QTest::mousePress(s.form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      drawn.mapTo(&s.form, drawn.rect().center()));
    EXPECT_TRUE(ownFrameWithinTwoTicks(CmdDiscard)) << "the discard";

    TakeSentFrames(s);
    TypeInto(*s.form.chat.Chat, u"还在"_s);
    QTest::keyClick(s.form.chat.Chat, Qt::Key_Return);
    EXPECT_TRUE(ownFrameWithinTwoTicks(CmdChat)) << "the typed line";

    int plugInFrames = 0;
    for (int tick = 0; tick < 200; ++tick) {
        s.world.clock.advanceBy(TickMs);
        for (const Frame& frame : TakeSentFrames(s))
            plugInFrames += frame[FrameCommandLow] == CmdPropCommand ? 1 : 0;
    }
    EXPECT_GE(plugInFrames, 80) << "in 10 s";
    EXPECT_LE(plugInFrames, 100) << "in 10 s";
}
