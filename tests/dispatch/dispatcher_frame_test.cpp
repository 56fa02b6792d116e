/*
 * Checks how the dispatcher routes one received server frame: which frames change the session
 * stamp that later outgoing frames carry, which commands are handed whole to the plug-in, and
 * which stay with the table's own branches. Each case builds a fresh DispatchWorld, feeds one
 * frame through Receive and then inspects the link state, the plug-in double's messages or the
 * journal.
 */
#include "dispatch_world.h"

#include <gtest/gtest.h>

namespace {

TEST(Dispatcher, EveryFrameButTheReconnectResultCarriesTheNewStampIntoWhatIsSent)
{
    // Each case pairs a frame with the stamp expected afterwards: command 8 and chat take the
    // bytes at 260 and 261, while the reconnect result leaves the earlier AA BB in place.
    const struct {
        Frame frame;
        SessionStampBytes stamp;
    } cases[] = {
        {ServerFrame(8, {{260, 0x12}, {261, 0x34}}), {0x12, 0x34}},
        {ServerFrame(CmdChat, {{260, 0x56}, {261, 0x78}}), {0x56, 0x78}},
        {ServerFrame(CmdReconnectResult, {{15, 1}, {260, 0x9A}, {261, 0xBC}}), {0xAA, 0xBB}},
    };
    for (const auto& c : cases) {
        DispatchWorld w;
        // A known starting stamp is what lets the reconnect case show that its frame's stamp bytes
        // were ignored.
        w.state.link.SessionStamp = {0xAA, 0xBB};
        w.Receive(c.frame);
        EXPECT_EQ(w.state.link.SessionStamp, c.stamp);
        CommandInfo keepAlive;
        keepAlive.cmd = CmdKeepAlive;
        // A keep-alive queued after the frame shows that the stamp is not only stored but also
        // written into the next outgoing frame.
        ASSERT_TRUE(w.transport.SendCommand(keepAlive));
        Frame sent;
        // Draining exactly one Frame's worth of bytes from the send ring reads back the single
        // keep-alive just queued.
        for (uint8_t& byte : sent)
            byte = w.state.link.SendRing.pop();
        EXPECT_EQ(sent[260], c.stamp[0]);
        EXPECT_EQ(sent[261], c.stamp[1]);
    }
}

// The plug-in's own commands, and every command without a branch, reach a
// loaded plug-in byte for byte; without one they do nothing.
TEST(Dispatcher, PlugInCommandsAndUnknownCommandsReachOnlyALoadedPlugIn)
{
    for (int command : {int{CmdPropRelay}, int{CmdPropCommand}, int{CmdPropResult}, 8, 0, 255}) {
        // States 0 and -1 count as not loaded and 1 and 2 as loaded, as every expectation below
        // tests pluginState > 0.
        for (int16_t pluginState : {0, -1, 1, 2}) {
            SCOPED_TRACE(testing::Message() << command << " in state " << pluginState);
            DispatchWorld w;
            w.propPlugin.state = pluginState;
            bool readyWhenPassed = false;
            // Captures PropResultReady at the moment the plug-in receives the message, so the flag
            // is shown to be set before the hand-off, not after it.
            w.propPlugin.onMessage = [&] { readyWhenPassed = w.state.propHost.PropResultReady; };
            Frame frame = ServerFrame(command, {{2, 1}, {100, 0xEE}, {271, 0x01}, {260, 7}});
            w.Receive(frame);
            if (pluginState > 0) {
                ASSERT_EQ(w.propPlugin.messages.size(), 1u);
                EXPECT_EQ(w.propPlugin.messages[0], frame);
            } else {
                EXPECT_TRUE(w.propPlugin.messages.empty());
            }
            // Only the prop-result command with a loaded plug-in sets the flag; an unloaded
            // plug-in leaves it unset even for that command.
            EXPECT_EQ(w.state.propHost.PropResultReady, command == CmdPropResult && pluginState > 0);
            EXPECT_EQ(readyWhenPassed, command == CmdPropResult && pluginState > 0);
        }
    }
}

// The table's own commands never reach the plug-in.
TEST(Dispatcher, TheTablesCommandsGoToTheirBranchesNotToThePlugIn)
{
    DispatchWorld w;
    w.propPlugin.state = 1;
    // Each of these commands has a branch of its own, so none may reach the plug-in even while it
    // is loaded.
    for (int command : {1, 2, 5, 6, 7, 14, 15, 80, 9, 17, 16, 21, 40})
        w.Receive(ServerFrame(command));
    EXPECT_TRUE(w.propPlugin.messages.empty());

    // Clearing the journal keeps the frames above from hiding what the chat frame itself writes.
    w.journal.clear();
    w.Receive(ServerFrame(CmdChat));
    EXPECT_TRUE(w.journal.isEmpty()) << "a chat line was shown by the frame reader already";
}

} // namespace
