/*
 * Checks LobbyContract on its own over a FakeLobbyLink and a RecordingExit. Restoring and
 * minimising send a system command to the window found by LobbyCaption and end the program when
 * that window is missing. A blank caption skips even the lookup, and PostToLobby posts without
 * waiting or ending.
 */
#include "core/lobby_contract.h"

#include "doubles/fake_lobby_link.h"
#include "doubles/platform_doubles.h"

#include <gtest/gtest.h>

namespace {

class LobbyContractTest : public ::testing::Test {
protected:
    FakeLobbyLink link;
    RecordingExit exit;
    LobbyContract lobby{link, exit};
};

TEST_F(LobbyContractTest, RestoreAndMinimizeSendASystemCommandAndWait)
{
    lobby.LobbyCaption = QStringLiteral("翠宝山庄");
    lobby.RestoreLobbyWindow();
    lobby.MinimizeLobbyWindow();
    ASSERT_EQ(link.messages.size(), 2u);
    EXPECT_EQ(link.messages[0].caption, QStringLiteral("翠宝山庄"));
    // Restore comes first, so messages[0] carries its command and messages[1] carries the
    // minimise.
    EXPECT_EQ(link.messages[0].message, 0x112u);
    EXPECT_EQ(link.messages[0].wParam, 0xF120);
    EXPECT_TRUE(link.messages[0].sent);
    EXPECT_EQ(link.messages[1].wParam, 0xF020);
    EXPECT_FALSE(exit.ended());
}

TEST_F(LobbyContractTest, LosingTheLobbyEndsTheProgram)
{
    lobby.LobbyCaption = QStringLiteral("lobby");
    link.lobbyPresent = false;
    EXPECT_TRUE(EndsProgram([&] { lobby.RestoreLobbyWindow(); }));
    EXPECT_EQ(exit.count(), 1);
    EXPECT_TRUE(EndsProgram([&] { lobby.MinimizeLobbyWindow(); }));
    EXPECT_EQ(exit.count(), 2);
    // Posting to the missing lobby leaves the exit count at 2.
    lobby.PostToLobby(LobbyMsgConnect);
    EXPECT_EQ(exit.count(), 2);
}

TEST_F(LobbyContractTest, BlankCaptionMakesRestoreAndMinimizeDoNothing)
{
    // A caption of only spaces counts as blank.
    lobby.LobbyCaption = QStringLiteral("   ");
    link.lobbyPresent = false;
    lobby.RestoreLobbyWindow();
    lobby.MinimizeLobbyWindow();
    EXPECT_FALSE(exit.ended());
    EXPECT_TRUE(link.lookups.isEmpty());
}

TEST_F(LobbyContractTest, PostGoesOnlyToAPresentLobby)
{
    lobby.LobbyCaption = QStringLiteral("lobby");
    lobby.PostToLobby(LobbyMsgStatus);
    ASSERT_EQ(link.messages.size(), 1u);
    EXPECT_EQ(link.messages[0].message, 771u);
    // A post is recorded as not sent, unlike the system commands.
    EXPECT_FALSE(link.messages[0].sent);
}

} // namespace
