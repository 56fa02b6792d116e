/*
 * Drives the play turn moves through a PlayWorld and checks what reaches the send ring and how the
 * claim, 跑 and zhahu controls end up. Each case builds a fresh world, so no frames or control
 * states carry over between cases, and Sent() drains the ring as nonzero-byte frames. The time-out
 * move is checked by hand size and by whether the offer was answered. The 跑 answer is checked by
 * button index, by pointer and by login, and every move path is checked under spectator mode.
 */
#include "play_world.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Fourteen tiles, 3n + 2 with n = 4: Deal puts them in slots 4 to 17 on controls 40 to 53, so the
// last tile 0x15 sits in slot 17 on control FirstImage + 13.
constexpr std::initializer_list<TileCode> DrawnHand = {0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43,
                                                       0x21, 0x22, 0x23, 0x11, 0x12, 0x13, 0x15};
// The same first thirteen tiles without the last, 3n + 1, so the checks at the end can index
// DrawnHand for either hand.
constexpr std::initializer_list<TileCode> WaitingHand = {0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43,
                                                         0x21, 0x22, 0x23, 0x11, 0x12, 0x13};

// When the turn runs out the open offer is passed, unless it was answered,
// and a hand of 3n + 2 tiles gives up its last tile.
TEST(PlayTurnMoves, TheTimeOutMovePassesAndDiscardsTheNewestTile)
{
    // Each case pairs the hand and the answered flag with the frames expected in send order: an
    // unanswered offer is passed before the discard, and a 13-tile hand sends no discard at all.
    const struct {
        bool drawnHand;
        bool answered;
        std::vector<FrameBytes> sent;
    } cases[] = {
        {true, false, {PassFrame(), DiscardFrame(0x40, 0x15)}},
        {true, true, {DiscardFrame(0x40, 0x15)}},
        {false, false, {PassFrame()}},
        {false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drawn " << c.drawnHand << ", answered " << c.answered);
        PlayWorld w;
        if (c.drawnHand)
            w.Deal(DrawnHand);
        else
            w.Deal(WaitingHand);
        // Offer allows discarding only for the 14-tile hand (CanDiscard -1) and leaves 0 for the
        // waiting hand.
        w.Offer(c.drawnHand);
        // Set after Offer, because Offer clears Answered.
        w.state.play.Answered = c.answered;
        w.state.play.TurnState = TurnTimedOut;
        w.state.play.OperationOffer = {0, 2, 2, 0, 2};
        // Every kong choice, one chow choice and the zhahu notice are raised so the test can see
        // the time-out move take all of them down.
        for (PictureControl* choice : w.form.claims.Gang) {
            choice->setEnabled(true);
            choice->show();
        }
        w.form.claims.Chi[3]->setEnabled(true);
        w.form.claims.Chi[3]->show();
        w.state.session.ZhahuShown = true;
        w.zhahu.show();
        // Row places are taken before the move because RowPlace reads the current TileWidth[0],
        // which the discard changes to 36; slots 4 to 16 hold the tiles that must stay put.
        std::vector<QRectF> row;
        for (int k = 4; k < 17; ++k)
            row.push_back(w.RowPlace(k));

        w.moves.TimeoutPlay();

        // Frames compare by their nonzero bytes, in the order they were sent.
        EXPECT_EQ(w.Sent(), c.sent);
        EXPECT_TRUE(w.state.play.Answered);
        // Offer left buttons 1 and up on their 3i + 1 pictures; after the move every button is
        // expected on resource 141 + 3i, three apart per button, hidden and disabled.
        for (std::size_t i = 0; i < w.form.claims.Operation.size(); ++i) {
            const PictureControl& button = *w.form.claims.Operation[i];
            EXPECT_TRUE(button.isHidden() && !button.isEnabled());
            EXPECT_EQ(button.resourceId(), 141 + 3 * static_cast<int>(i));
        }
        for (const PictureControl* choice : w.form.claims.Gang)
            EXPECT_TRUE(choice->isHidden() && !choice->isEnabled());
        for (const PictureControl* choice : w.form.claims.Chi)
            EXPECT_TRUE(choice->isHidden() && !choice->isEnabled());
        EXPECT_FALSE(w.state.session.ZhahuShown);
        EXPECT_TRUE(w.zhahu.isHidden());
        // Never cleared here: the next offer replaces them.
        EXPECT_EQ(w.state.play.OperationOffer, (std::array<int16_t, 5>{0, 2, 2, 0, 2}));
        EXPECT_EQ(w.state.play.TurnState, TurnTimedOut);

        const SeatRecord& own = w.state.table.custom[0];
        // Only the 14-tile hand loses a tile: slot 17's control becomes the discard and CanDiscard
        // drops back to 0, while the 13-tile hand keeps all thirteen.
        if (c.drawnHand) {
            constexpr int last = PlayWorld::FirstImage + 13;
            EXPECT_EQ(own.ConcealedCount, 13);
            EXPECT_EQ(w.state.table.CanDiscard, 0);
            EXPECT_EQ(w.Tile(last).exactGeometry(), QRectF(488, 345, 36, 50));
            EXPECT_EQ(w.Tile(last).resourceId(), 201 + 4);  // red dragon lying in the own view
            // The discard control becomes the first child of Pic1, the bottom of its stacking
            // order.
            EXPECT_EQ(w.form.table.Pic1->children().first(), &w.Tile(last));
            EXPECT_EQ(w.state.tick.LastDiscardImage, last);
            EXPECT_EQ(w.state.table.LastDiscardSeat, 0);
            // The tile size stays the discard's.
            EXPECT_EQ(w.state.table.TileWidth[0], 36);
            EXPECT_EQ(w.state.table.TileHeight[0], 50);
        } else {
            EXPECT_EQ(own.ConcealedCount, 13);
            // No discard image is recorded, and the tile size stays the hand's 48.
            EXPECT_EQ(w.state.tick.LastDiscardImage, -1);
            EXPECT_EQ(w.state.table.TileWidth[0], 48);
        }
        // The rest of the hand neither moves nor changes.
        for (int k = 4; k < 17; ++k) {
            EXPECT_EQ(w.SlotTile(k).exactGeometry(), row[k - 4]);
            EXPECT_EQ(own.Hand[k].Tile, std::data(DrawnHand)[k - 4]);
        }
    }
}

// The "跑" answer: 1 accepts, 0 declines (any index but 0 declines); the
// choice's countdown ends and both buttons go.
TEST(PlayTurnMoves, ThePaoAnswerEndsTheChoice)
{
    const struct {
        int16_t index;
        int answer;
    } cases[] = {{0, 1}, {1, 0}, {7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        PlayWorld w;
        // Both countdowns run and the countdown controls are shown, so the checks below can see
        // the click end them.
        w.state.countdown.PaoCountdownOn = true;
        w.state.countdown.PaoCountdown = 120;
        w.state.session.ReadyCountdownOn = true;
        w.form.claims.Number->show();
        w.form.claims.Time_Img->show();
        for (PictureControl* button : w.form.claims.img_pao) {
            button->setEnabled(true);
            button->show();
        }

        w.moves.img_pao_Click(c.index);

        // The answer goes in byte 15; an answer of 0 is absent from the nonzero bytes Sent()
        // returns, so the decline frame holds only command and seat.
        FrameBytes answer{{FrameCommandLow, CmdPaoChoice}, {FrameSeat, PlayWorld::OwnSeatBit}};
        if (c.answer)
            answer[15] = c.answer;
        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{answer});
        EXPECT_FALSE(w.state.countdown.PaoCountdownOn);
        EXPECT_FALSE(w.state.session.ReadyCountdownOn);
        EXPECT_TRUE(w.form.claims.Number->isHidden());
        EXPECT_TRUE(w.form.claims.Time_Img->isHidden());
        for (const PictureControl* button : w.form.claims.img_pao)
            EXPECT_TRUE(button->isHidden() && !button->isEnabled());
    }
}

// A left click while logged out sends nothing and leaves the countdown and the button as they
// were.
TEST(PlayTurnMoves, ThePaoButtonsAnswerOnlyWhenLoggedIn)
{
    PlayWorld w;
    w.state.session.LoggedIn = false;
    w.state.countdown.PaoCountdownOn = true;
    w.form.claims.img_pao[0]->setEnabled(true);
    w.form.claims.img_pao[0]->show();
    PlayWorld::Click(*w.form.claims.img_pao[0], Qt::LeftButton);
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_TRUE(w.state.countdown.PaoCountdownOn);
    EXPECT_FALSE(w.form.claims.img_pao[0]->isHidden());
}

// A left click on a button answers for it; the pointer over a button shows
// its hover picture, and back on the table both show their own again.
TEST(PlayTurnMoves, ThePaoButtonsFollowThePointerAndAnswerTheirClick)
{
    PlayWorld w;
    for (int i = 0; i < 2; ++i) {
        // Both buttons start on their own pictures, AcceptPicture and the one after it.
        w.pictures.LoadGifResource(PaoChoice::AcceptPicture + i, *w.form.claims.img_pao[i]);
        w.form.claims.img_pao[i]->setEnabled(true);
        w.form.claims.img_pao[i]->show();
    }
    const auto shown = [&] {
        return std::pair{w.form.claims.img_pao[0]->resourceId(), w.form.claims.img_pao[1]->resourceId()};
    };
    // Expected ids: over button 0 it shows 892 while button 1 keeps 890; over button 1 it shows
    // 891 while button 0 stays on 892; only a move over Pic1 puts both back to 889 and 890.
    PlayWorld::Mouse(*w.form.claims.img_pao[0], QEvent::MouseMove);
    EXPECT_EQ(shown(), std::pair(892, 890));
    PlayWorld::Mouse(*w.form.claims.img_pao[1], QEvent::MouseMove);
    EXPECT_EQ(shown(), std::pair(892, 891));
    PlayWorld::Mouse(*w.form.table.Pic1, QEvent::MouseMove);
    EXPECT_EQ(shown(), std::pair(889, 890));

    // A real left click on button 1 answers like img_pao_Click(1), a decline with no byte 15.
    PlayWorld::Click(*w.form.claims.img_pao[1], Qt::LeftButton);
    const FrameBytes decline{{FrameCommandLow, CmdPaoChoice}, {FrameSeat, PlayWorld::OwnSeatBit}};
    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{decline});
}

// However a spectator's client is asked to move for the watched seat (a
// time-out, the automatic player, a claim button, a tile, a right click,
// a 跑 button), no game move goes to the server.
TEST(PlayTurnMoves, ASpectatorsClientSendsNoMoveForTheWatchedSeat)
{
    // Each case is one way the client can be asked to move; the world below gives every path
    // something it could otherwise send.
    const struct {
        const char* what;
        std::function<void(PlayWorld&)> ask;
    } cases[] = {
        {"time-out move", [](PlayWorld& w) { w.moves.TimeoutPlay(); }},
        {"automatic player", [](PlayWorld& w) { w.moves.AutoPlay(); }},
        {"pass button", [](PlayWorld& w) { w.buttons.Operation_Click(4); }},
        {"win button", [](PlayWorld& w) { w.buttons.Operation_Click(3); }},
        {"pung button", [](PlayWorld& w) { w.buttons.Operation_Click(1); }},
        {"tile", [](PlayWorld& w) { PlayWorld::Click(w.Tile(PlayWorld::FirstImage + 13), Qt::LeftButton); }},
        {"right click", [](PlayWorld& w) { w.input.Pic1_MouseUp(Qt::RightButton); }},
        {"跑 button", [](PlayWorld& w) { w.moves.img_pao_Click(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld w;
        // Spectator mode is set first; the drawn hand, the open offer with discarding allowed,
        // offer entries 1, 3 and 4 set to 2 for the pung, win and pass buttons, a last discard and
        // a running 跑 countdown give each path its material.
        w.state.launch.SpectatorMode = true;
        w.Deal(DrawnHand);
        w.Offer(true);
        w.state.play.OperationOffer = {0, 2, 0, 2, 2};
        w.state.play.WinOfferKind = 1;
        w.state.table.LastDiscardTile = 0x15;
        w.state.table.OperationCount = 10;
        w.state.countdown.PaoCountdownOn = true;

        c.ask(w);

        EXPECT_TRUE(w.Sent().empty());
        // The exit double records no call either.
        EXPECT_EQ(w.exit.count(), 0);
    }
}

} // namespace
