#include "protocol/frame_codec.h"
#include "protocol/frame_writer.h"
#include "protocol/gbk_codec.h"
#include "table_server/game_table.h"
#include "table_server/robot_chat.h"

#include "tools/game_table_fixture.h"

#include "doubles/frame_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace game_table_test;

const QString InstalledPhrases = QStringLiteral(MJ_PROGRAM_DIR "/chat.ini");

// A line as a client sends it, with every field and its own stamp set.
Frame TypedLine()
{
    return FrameWriter()
        .command(CmdChat)
        .seat(OwnSeatBit)
        .value(1, 2)
        .text(16, QStringLiteral("张三对小红说: hi"))
        .stamp({0x4d, 0x2a})
        .frame();
}

Frame ReadyReply()
{
    return FrameWriter().command(CmdContinue).seat(OwnSeatBit).value(3, 1).frame();
}

// Pretend clients play hands one after another, each from its deal.
std::vector<Frame> PlayHands(GameTable& table, int hands)
{
    std::vector<Frame> sent;
    for (int hand = 1; hand <= hands; ++hand) {
        PretendClient client(table);
        client.send(hand == 1 ? LoginFrame() : ReadyReply());
        sent.insert(sent.end(), client.sent.begin(), client.sent.end());
        if (table.phase() != GameTable::Phase::Ready)
            break;
    }
    return sent;
}

std::vector<Frame> WithoutChat(const std::vector<Frame>& frames)
{
    std::vector<Frame> rest;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(rest),
                 [](const Frame& frame) { return frame[FrameCommandLow] != CmdChat; });
    return rest;
}

QString NicknameOf(uint8_t seatBit)
{
    switch (seatBit) {
    case 1:
        return QStringLiteral("老王");
    case 2:
        return QStringLiteral("小红");
    case 8:
        return QStringLiteral("阿美");
    default:
        return {};
    }
}

// The table hears a line as the sender sent it, and the sender hears it back:
// before the login, on the player's turn and between hands alike; the game
// goes on as if nothing had been said.
TEST(GameTable, AChatLineComesBackToItsSenderByteForByteAndChangesNothing)
{
    GameTable table(Options(5));
    GameTable quiet(Options(5));
    EXPECT_EQ(table.onClientFrame(TypedLine()), std::vector<Frame>{TypedLine()});
    EXPECT_EQ(table.phase(), GameTable::Phase::Login);

    const std::vector<Frame> opening = table.onClientFrame(LoginFrame());
    EXPECT_EQ(opening, quiet.onClientFrame(LoginFrame()));
    ASSERT_EQ(table.phase(), GameTable::Phase::Discard);
    Frame phrase = TypedLine();
    phrase[FrameValues + 1] = 1;
    phrase[FrameValues + 7] = 10;
    EXPECT_EQ(table.onClientFrame(phrase), std::vector<Frame>{phrase});
    EXPECT_EQ(table.phase(), GameTable::Phase::Discard);
    EXPECT_EQ(table.concealed(GameTable::PlayerIndex), quiet.concealed(GameTable::PlayerIndex));
    EXPECT_EQ(table.wall(), quiet.wall());
}

// Each phrase comes right after its speaker's discard, as that opponent's
// client would send it, with at least ten opponents' discards between two;
// what else the game sends is what a quiet game of the same seed sends.
TEST(GameTable, TheOpponentsNowAndThenSayAPhraseOfThePhraseFileAfterTheirDiscard)
{
    const QStringList phrases = robot_chat::ReadVoicePhrases(InstalledPhrases);
    ASSERT_EQ(phrases.size(), 10);
    GameOptions options = Options(9);
    options.robotPhrases = phrases;
    GameTable table(options);
    GameTable quiet(Options(9));
    const std::vector<Frame> sent = PlayHands(table, 3);
    const std::vector<Frame> quietSent = PlayHands(quiet, 3);
    EXPECT_EQ(table.handNumber(), 3);
    EXPECT_EQ(WithoutChat(sent), quietSent);
    EXPECT_TRUE(Of(quietSent, CmdChat).empty()) << "no phrases, no chat";

    int opponentDiscards = 0;
    int sincePhrase = 0;
    std::vector<Frame> said;
    for (size_t k = 0; k < sent.size(); ++k) {
        const Frame& frame = sent[k];
        if (frame[FrameCommandLow] == CmdDiscard && frame[FrameSeat] != OwnSeatBit) {
            ++opponentDiscards;
            ++sincePhrase;
        }
        if (frame[FrameCommandLow] != CmdChat)
            continue;
        SCOPED_TRACE(said.size());
        ASSERT_GT(k, 0u);
        EXPECT_EQ(sent[k - 1][FrameCommandLow], CmdDiscard);
        EXPECT_EQ(sent[k - 1][FrameSeat], frame[FrameSeat]) << "the discarder speaks";
        const int number = Word(frame, 3);
        ASSERT_GE(number, 1);
        ASSERT_LE(number, phrases.size());
        EXPECT_EQ(frame, robot_chat::PhraseFrame(frame[FrameSeat], NicknameOf(frame[FrameSeat]), number,
                                                 phrases[number - 1]));
        EXPECT_GE(sincePhrase, robot_chat::Speaker::FewestDiscardsBetween);
        EXPECT_LE(sincePhrase, robot_chat::Speaker::MostDiscardsBetween);
        sincePhrase = 0;
        said.push_back(frame);
    }
    EXPECT_GE(static_cast<int>(said.size()), opponentDiscards / robot_chat::Speaker::MostDiscardsBetween);
    ASSERT_FALSE(said.empty());

    // Seed 9's first phrase, byte for byte: 小红 (seat bit 2) says phrase 9.
    FrameBytes first = {{3, 19}, {6, 2}, {9, 1}, {15, 9}, {260, 0x12}, {261, 0x34}};
    int offset = 16;
    for (const char byte : gbk::encode(QStringLiteral("小红说道: 和气生财")))
        first[offset++] = static_cast<uint8_t>(byte);
    EXPECT_EQ(NonzeroBytes(said.front()), first);
}

// The client calls itself what its own player-information block names it;
// a login name is single-byte text, so the table's name for the player is
// the server's to give.
TEST(GameTable, ThePlayerIsShownUnderTheNameTheTableGivesIt)
{
    GameOptions options = Options(1);
    options.playerName = QStringLiteral("张三");
    GameTable table(options);
    const std::vector<Frame> frames = table.onClientFrame(LoginFrame());
    ASSERT_GE(frames.size(), 6u);
    const Frame& own = frames[5];
    ASSERT_EQ(own[FrameSeat], 15);
    const QByteArray name = gbk::encode(u"张三");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(own.data()) + 16, 32), name + QByteArray(32 - name.size(), '\0'));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(own.data()) + 168, 8), QByteArray("player1", 8)) << "the account name";

    GameTable unnamed(Options(1));
    Frame expected = unnamed.onClientFrame(LoginFrame())[5];
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(expected.data()) + 16, 8), gbk::encode(u"一号玩家"));
    std::fill(expected.begin() + 16, expected.begin() + 48, 0);
    std::copy(name.begin(), name.end(), expected.begin() + 16);
    EXPECT_EQ(own, expected) << "nothing else differs";
}

} // namespace
