#include "play_world.h"

#include "protocol/run_time_error.h"

#include <gtest/gtest.h>

namespace {

// A dealt hand as the deal sorts it (dots, characters, bamboo, honours), and
// the drawn 7 of characters in the last slot.
constexpr std::initializer_list<TileCode> DrawnHand = {0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43,
                                                       0x21, 0x22, 0x23, 0x11, 0x12, 0x13, 0x47};
constexpr std::initializer_list<TileCode> WaitingHand = {0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43,
                                                         0x21, 0x22, 0x23, 0x11, 0x12, 0x13};
constexpr int LastSlot = 17;
constexpr int LastImage = PlayWorld::FirstImage + 13;
constexpr int WallTile = 100;

std::vector<int> Pictures(const std::array<PictureControl*, 5>& buttons)
{
    std::vector<int> ids;
    for (const PictureControl* button : buttons)
        ids.push_back(button->resourceId());
    return ids;
}

const std::vector<int> IdleClaimPictures{141, 144, 147, 150, 153};

bool ClaimButtonsReset(PlayWorld& w)
{
    for (const PictureControl* button : w.form.claims.Operation) {
        if (!button->isHidden() || button->isEnabled())
            return false;
    }
    return Pictures(w.form.claims.Operation) == IdleClaimPictures;
}

bool CountdownStopped(PlayWorld& w)
{
    return !w.state.session.TurnCountdownOn && w.state.countdown.Countdown == 8 && w.form.claims.Number->isHidden()
           && w.form.claims.Time_Img->isHidden();
}

// A click with either button on the drawn tile: an open offer is passed
// first, then the tile goes out with the discard marker, lies in the centre
// at the discard size behind the other tiles, and the turn is over.
TEST(OwnHandInput, ClickingAHandTileDiscardsItAfterPassingAnOpenOffer)
{
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        for (bool answered : {false, true}) {
            SCOPED_TRACE(testing::Message() << "button " << button << ", answered " << answered);
            PlayWorld w;
            w.Deal(DrawnHand);
            w.Offer(true);
            w.state.play.Answered = answered;
            PlayWorld::Click(w.Tile(LastImage), button);

            std::vector<FrameBytes> expected;
            if (!answered)
                expected.push_back(PassFrame());
            expected.push_back(DiscardFrame(0x40, 0x47));
            EXPECT_EQ(w.Sent(), expected);
            EXPECT_TRUE(w.state.play.Answered);

            PictureControl& discard = w.Tile(LastImage);
            EXPECT_EQ(discard.exactGeometry(), QRectF(488, 345, 36, 50));
            EXPECT_EQ(discard.resourceId(), 201 + 9 * 2 + 6);  // 7 of characters lying in the own view
            EXPECT_FALSE(discard.isHidden());
            EXPECT_EQ(w.form.table.Pic1->children().first(), &discard);
            EXPECT_EQ(w.state.tick.LastDiscardImage, LastImage);
            EXPECT_EQ(w.state.table.LastDiscardSeat, 0);

            EXPECT_EQ(w.state.play.TurnState, TurnHandled);
            EXPECT_EQ(w.state.table.CanDiscard, 0);
            EXPECT_EQ(w.state.session.TimeoutCount, 0);
            EXPECT_TRUE(CountdownStopped(w));
            EXPECT_TRUE(ClaimButtonsReset(w));
            EXPECT_EQ(w.state.table.custom[0].ConcealedCount, 13);
            EXPECT_EQ(w.state.table.TileWidth[0], 48);
            EXPECT_EQ(w.state.table.TileHeight[0], 78);
            EXPECT_EQ(w.exit.count(), 0);
        }
    }
}

// Taking a tile out of the middle closes the row up by one tile width; the
// hand is sorted and redrawn with its faces.
TEST(OwnHandInput, TheHandClosesUpBehindTheDiscard)
{
    const struct {
        int slot;
        TileCode sent;
        std::vector<TileCode> left;
    } cases[] = {
        {4, 0x81, {0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x47, 0x21, 0x22, 0x23, 0x11, 0x12, 0x13}},
        {11, 0x21, {0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x47, 0x22, 0x23, 0x11, 0x12, 0x13}},
        {LastSlot, 0x47, {0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x12, 0x13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        PlayWorld w;
        w.Deal(DrawnHand);
        w.Offer(true);
        w.state.play.Answered = true;
        const int image = w.state.table.custom[0].Hand[c.slot].ImageIndex;
        w.input.MJ_Image_MouseDown(image, Qt::LeftButton);

        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{DiscardFrame(0x40, c.sent)});
        EXPECT_EQ(w.HandTiles(), c.left);
        for (int k = 4; k < 17; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(w.SlotTile(k).exactGeometry(), w.RowPlace(k));
            EXPECT_EQ(w.SlotTile(k).resourceId(), 201 + LargeFacePictureIndex(w.state.table.custom[0].Hand[k].Tile));
            EXPECT_NE(w.state.table.custom[0].Hand[k].ImageIndex, image);
        }
        EXPECT_EQ(w.Tile(image).exactGeometry(), QRectF(488, 345, 36, 50));
    }
}

// On the small screen the discard size and the centre scale; the hand tile's
// own size sets the offset from the centre.
TEST(OwnHandInput, TheDiscardLiesInTheCentreOfTheSmallTable)
{
    PlayWorld w(TableWorld::SmallScale);
    w.Deal(DrawnHand);
    w.Offer(true);
    w.input.MJ_Image_MouseDown(LastImage, Qt::LeftButton);
    EXPECT_EQ(w.Tile(LastImage).exactGeometry(), QRectF((800 - 38) / 2.0, (600 - 61) / 2.0, 28, 39));
    EXPECT_EQ(w.state.table.TileWidth[0], 38);
    EXPECT_EQ(w.state.table.TileHeight[0], 61);
    EXPECT_EQ(w.SlotTile(16).exactGeometry(), w.RowPlace(16));
}

// Nothing happens to a click that may not discard: after the countdown ran
// out, while the hand may not discard, before the login, and (a hand of the
// wrong size) where a discard would leave the server's count of the hand.
TEST(OwnHandInput, AClickThatMayNotDiscardLeavesTheHandAlone)
{
    const struct {
        const char* what;
        int16_t turnState;
        bool loggedIn;
        bool canDiscard;
        bool waitingHand;
        bool zhahuLeft;
    } cases[] = {
        {"timed out", TurnTimedOut, true, true, false, true},
        {"not logged in", TurnAwaited, false, true, false, false},
        {"no discard allowed", TurnAwaited, true, false, false, false},
        {"3n + 1 tiles", TurnAwaited, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld w;
        if (c.waitingHand)
            w.Deal(WaitingHand);
        else
            w.Deal(DrawnHand);
        w.Offer(c.canDiscard);
        w.state.play.TurnState = c.turnState;
        w.state.session.LoggedIn = c.loggedIn;
        w.state.session.ZhahuShown = true;
        w.zhahu.show();
        const std::vector<TileCode> before = w.HandTiles();

        PlayWorld::Click(w.SlotTile(LastSlot - (c.waitingHand ? 1 : 0)), Qt::LeftButton);

        EXPECT_TRUE(w.Sent().empty());
        EXPECT_EQ(w.HandTiles(), before);
        for (int k = 4; k < 4 + static_cast<int>(before.size()); ++k)
            EXPECT_EQ(w.SlotTile(k).exactGeometry(), w.RowPlace(k));
        EXPECT_EQ(w.state.play.TurnState, c.turnState);
        EXPECT_FALSE(w.state.play.Answered);
        EXPECT_EQ(w.state.table.CanDiscard != 0, c.canDiscard);
        EXPECT_TRUE(w.state.session.TurnCountdownOn);
        EXPECT_FALSE(w.form.claims.Operation[4]->isHidden());
        EXPECT_EQ(w.state.tick.LastDiscardImage, -1);
        // The not-enough-fan notice goes with any click but a timed-out one.
        EXPECT_EQ(w.state.session.ZhahuShown, c.zhahuLeft);
        EXPECT_EQ(w.zhahu.isHidden(), !c.zhahuLeft);
    }
}

// A right click beside the hand passes while the pass button is up; on the
// own draw the discard is still due, so its countdown runs on.
TEST(OwnHandInput, ARightClickOnAWallTilePassesAnOpenOffer)
{
    const struct {
        const char* what;
        bool drawnHand;
        bool answered;
        bool passShown;
        Qt::MouseButton button;
        bool passes;
        bool countdownStops;
    } cases[] = {
        {"another seat's discard", false, false, true, Qt::RightButton, true, true},
        {"the own draw", true, false, true, Qt::RightButton, true, false},
        {"already answered", false, true, true, Qt::RightButton, false, true},
        {"no pass button", false, false, false, Qt::RightButton, false, false},
        {"left button", false, false, true, Qt::LeftButton, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWorld w;
        if (c.drawnHand)
            w.Deal(DrawnHand);
        else
            w.Deal(WaitingHand);
        w.Offer(c.drawnHand);
        w.state.play.Answered = c.answered;
        if (!c.passShown)
            w.form.claims.Operation[4]->hide();
        const bool acts = c.passShown && c.button == Qt::RightButton;

        PlayWorld::Click(w.Tile(WallTile), c.button);

        EXPECT_EQ(w.Sent(), c.passes ? std::vector<FrameBytes>{PassFrame()} : std::vector<FrameBytes>{});
        EXPECT_EQ(ClaimButtonsReset(w), acts);
        EXPECT_EQ(CountdownStopped(w), c.countdownStops && acts);
        EXPECT_EQ(w.state.play.Answered, c.answered || acts);
        // Unlike the table's right-click pass, it leaves the turn open.
        EXPECT_EQ(w.state.play.TurnState, TurnAwaited);
        EXPECT_EQ(w.state.table.CanDiscard != 0, c.drawnHand);
    }
}

// Nor does the release reach the table under the tile.
TEST(OwnHandInput, ARightClickOnAHandTileNeverPasses)
{
    PlayWorld w;
    w.Deal(WaitingHand);
    w.Offer(false);
    PlayWorld::Click(w.SlotTile(5), Qt::RightButton);
    EXPECT_TRUE(w.Sent().empty());
    EXPECT_FALSE(w.form.claims.Operation[4]->isHidden());
    EXPECT_FALSE(w.state.play.Answered);
}

// A right click on the table (or on the small screen's background) passes an
// offer not yet answered and answers the turn.
TEST(OwnHandInput, ARightClickOnTheTablePassesAnOfferNotYetAnswered)
{
    const struct {
        const char* what;
        int16_t turnState;
        bool loggedIn;
        bool passShown;
        Qt::MouseButton button;
        bool passes;
    } cases[] = {
        {"open offer", TurnAwaited, true, true, Qt::RightButton, true},
        {"already answered", TurnAnswered, true, true, Qt::RightButton, false},
        {"timed out", TurnTimedOut, true, true, Qt::RightButton, false},
        {"no pass button", TurnAwaited, true, false, Qt::RightButton, false},
        {"left button", TurnAwaited, true, true, Qt::LeftButton, false},
        {"not logged in", TurnAwaited, false, true, Qt::RightButton, false},
    };
    for (bool background : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (background ? " on Pic2" : " on Pic1"));
            PlayWorld w;
            w.Deal(WaitingHand);
            w.Offer(false);
            w.state.play.TurnState = c.turnState;
            w.state.session.LoggedIn = c.loggedIn;
            if (!c.passShown)
                w.form.claims.Operation[4]->hide();

            PlayWorld::Click(background ? *w.form.table.Pic2 : *w.form.table.Pic1, c.button, PlayWorld::BareTable);

            EXPECT_EQ(w.Sent(), c.passes ? std::vector<FrameBytes>{PassFrame()} : std::vector<FrameBytes>{});
            EXPECT_EQ(w.state.play.TurnState, c.passes ? TurnAnswered : c.turnState);
            EXPECT_EQ(ClaimButtonsReset(w), c.passes);
            EXPECT_EQ(CountdownStopped(w), c.passes);
        }
    }
}

// The own draw's pass keeps the countdown, as the discard is still due.
TEST(OwnHandInput, ATablePassOnTheOwnDrawKeepsTheCountdown)
{
    PlayWorld w;
    w.Deal(DrawnHand);
    w.Offer(true);
    w.input.Pic1_MouseUp(Qt::RightButton);
    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{PassFrame()});
    EXPECT_TRUE(w.state.session.TurnCountdownOn);
    EXPECT_FALSE(w.form.claims.Number->isHidden());
    EXPECT_EQ(w.state.table.CanDiscard, -1);
}

// Pointing at a hand tile lifts it 10 pixels and lowers any other; a lifted
// one stays; only the own hand of a started hand lifts, and never for a
// spectator.
TEST(OwnHandInput, PointingAtAHandTileLiftsIt)
{
    PlayWorld w;
    w.Deal(WaitingHand);
    const int rest = w.state.table.custom[0].HandY;
    const auto top = [&](int slot) { return w.SlotTile(slot).exactGeometry().top(); };

    PlayWorld::Mouse(w.SlotTile(6), QEvent::MouseMove);
    EXPECT_EQ(top(6), rest - 10);
    EXPECT_EQ(w.SlotTile(6).exactGeometry().left(), w.RowPlace(6).left());
    EXPECT_EQ(w.SlotTile(6).cursor().shape(), Qt::PointingHandCursor);

    PlayWorld::Mouse(w.SlotTile(6), QEvent::MouseMove);
    EXPECT_EQ(top(6), rest - 10);

    PlayWorld::Mouse(w.SlotTile(9), QEvent::MouseMove);
    EXPECT_EQ(top(6), rest);
    EXPECT_EQ(top(9), rest - 10);

    PlayWorld::Mouse(w.Tile(WallTile), QEvent::MouseMove);
    EXPECT_EQ(top(9), rest - 10);
    EXPECT_FALSE(w.Tile(WallTile).testAttribute(Qt::WA_SetCursor));

    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        PlayWorld still;
        still.Deal(WaitingHand);
        if (variant == 0)
            still.state.session.ButtonLatched[2] = false;
        else
            still.state.launch.SpectatorMode = true;
        still.SlotTile(6).setCursor(Qt::PointingHandCursor);
        PlayWorld::Mouse(still.SlotTile(6), QEvent::MouseMove);
        EXPECT_EQ(still.SlotTile(6).exactGeometry().top(), rest);
        EXPECT_FALSE(still.SlotTile(6).testAttribute(Qt::WA_SetCursor));
    }
}

// A hand the table cannot show ends the program through the fatal path,
// before anything is sent; the exception never reaches Qt.
TEST(OwnHandInput, AHandThatCannotBeShownTakesTheFatalPath)
{
    PlayWorld w;
    w.Deal(DrawnHand);
    w.Offer(true);
    w.state.play.Answered = true;
    w.state.table.custom[0].Hand[LastSlot].Tile = 0;  // no suit, no rank
    PlayWorld::Click(w.Tile(LastImage), Qt::LeftButton);
    EXPECT_EQ(w.exit.count(), 1);
    EXPECT_TRUE(w.Sent().empty());
}

} // namespace
