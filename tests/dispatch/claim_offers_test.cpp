/*
 * Checks the dispatcher's handling of CmdOfferOperations: which claim buttons it offers and with
 * which pictures, the win offer's kind and the ZhahuShown flag, whether a discard is owed, and
 * where and how the turn countdown shows. OfferWorld fixes the seat bits and the geometry of the
 * controls the countdown is placed against. Offer builds the frame with the seat bit at byte 6,
 * the offer bits at 9, the lacking-fan value at 11, four winds at 15 and the seconds at 100. Each
 * test then reads PlayState, the countdown state and the controls.
 */
#include "dispatch_world.h"

#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Own seat bit 4 at the bottom: 2 on the left, 1 on top, 8 on the right;
// the controls the countdown is placed by stand where a layout put them.
struct OfferWorld : DispatchWorld {
    // The scale goes to DispatchWorld; the exact geometries below are the same literal values for
    // every scale.
    explicit OfferWorld(float scale = 1.0f)
        : DispatchWorld(scale)
    {
        const uint8_t bits[] = {4, 2, 1, 8};
        for (int k = 0; k < 4; ++k)
            state.table.custom[k].Seat = bits[k];
        form.table.Imgwealth->setExactGeometry(QRectF(30, 250, 80, 29));
        form.table.Host->setExactGeometry(QRectF(6, 193, 70, 30));
        form.table.CuiBo->setExactGeometry(QRectF(880, 20, 74, 130));
        form.seats.Tou[2]->setExactGeometry(QRectF(400, 10, 60, 60));
        form.claims.Time_Img->setExactGeometry(QRectF(1, 2, 81, 38));
        // As the hand start leaves them.
        for (int i = 0; i < 5; ++i) {
            form.claims.Operation[i]->hide();
            form.claims.Operation[i]->setEnabled(false);
            // Each button starts hidden, disabled and on the first of its three pictures,
            // OperationPicIds[3 * i].
            pictures.LoadGifResource(state.pictureIds.OperationPicIds[3 * i], *form.claims.Operation[i]);
        }
    }
    void Offer(int seat, int offer, int lacksFan = 0, int seconds = 8, int fourWinds = 0)
    {
        Receive(ServerFrame(CmdOfferOperations,
                            {{6, seat}, {9, offer}, {11, lacksFan}, {15, fourWinds}, {100, seconds}}));
    }
    QPointF Clock() const { return form.claims.Time_Img->exactGeometry().topLeft(); }
    QPoint NumberAt() const { return form.claims.Number->pos(); }
    QColor NumberColour() const
    {
        form.claims.Number->ensurePolished();
        return form.claims.Number->palette().color(QPalette::WindowText);
    }
    int Picture(int button) const { return form.claims.Operation[button]->resourceId(); }
};

TEST(ClaimOffers, PassPungAndWinAreOfferedWithTheTurnCountdown)
{
    OfferWorld w;
    PlayState& play = w.state.play;
    play.Answered = true;
    play.TurnState = 3;
    play.OperationOffer = {2, 0, 2, 0, 0};
    // Offer bits 1, 8 and 128 light buttons 1, 3 and 4. The old {2, 0, 2, 0, 0} is replaced, not
    // merged, so button 0 loses its 2.
    w.Offer(4, 1 + 8 + 128);

    EXPECT_EQ(play.OperationOffer, (std::array<int16_t, 5>{0, 2, 0, 2, 2}));
    EXPECT_FALSE(play.Answered);
    EXPECT_EQ(play.TurnState, 0);
    // Bit 128 with no lacking fan gives kind 1.
    EXPECT_EQ(play.WinOfferKind, 1);
    EXPECT_FALSE(w.state.session.ZhahuShown);
    EXPECT_EQ(w.Picture(4), 154);
    EXPECT_EQ(w.Picture(1), 145);
    EXPECT_EQ(w.Picture(3), 151);
    EXPECT_EQ(w.Picture(2), 147) << "the kong keeps its idle picture";
    for (int button : {1, 3, 4})
        EXPECT_TRUE(w.form.claims.Operation[button]->isEnabled());
    EXPECT_FALSE(w.form.claims.Operation[2]->isEnabled());
    for (int button = 1; button <= 4; ++button)
        EXPECT_FALSE(w.form.claims.Operation[button]->isHidden());
    EXPECT_TRUE(w.form.claims.Operation[0]->isHidden()) << "the chow is not touched";

    const SessionState& session = w.state.session;
    EXPECT_EQ(w.state.countdown.Countdown, 8);
    EXPECT_TRUE(w.state.countdown.AutoOnTimeout);
    EXPECT_TRUE(session.TurnCountdownOn);
    // The own clock stands at Imgwealth's x, 200 below its top of 250. The number sits 48 to the
    // right of the clock and 5 below it.
    EXPECT_EQ(w.Clock(), QPointF(30, 450));
    EXPECT_EQ(w.NumberAt(), QPoint(78, 455));
    EXPECT_EQ(w.form.claims.Number->text(), QStringLiteral("8"));
    EXPECT_EQ(w.NumberColour(), QColor(0, 255, 0));
    EXPECT_FALSE(w.form.claims.Number->isHidden());
    EXPECT_FALSE(w.form.claims.Time_Img->isHidden());
}

TEST(ClaimOffers, AWinLackingFanSaysWhetherOtherClaimsCameWithIt)
{
    // Kind 1 is for a win alone with no lacking fan. Kind 3 is for bit 8 or 16 with a win that
    // lacks fan. Kind 2 is for a lacking win alone or with bit 1, with lacksFan 1 or 3. The Zhahu
    // control is hidden in every case, even where the flag is set.
    const struct {
        int offer, lacksFan;
        int16_t kind;
        bool zhahu;
    } cases[] = {
        {128, 0, 1, false}, {8 + 128, 1, 3, true}, {16 + 128, 1, 3, true},
        {128, 1, 2, true},  {1 + 128, 1, 2, true}, {128, 3, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offer << " " << c.lacksFan);
        OfferWorld w;
        w.state.session.ZhahuShown = true;
        w.zhahu.show();
        w.Offer(4, c.offer, c.lacksFan);
        EXPECT_EQ(w.state.play.WinOfferKind, c.kind);
        EXPECT_EQ(w.state.session.ZhahuShown, c.zhahu);
        EXPECT_TRUE(w.zhahu.isHidden());
    }
}

TEST(ClaimOffers, AnOfferWithoutTheWinLeavesTheWinsKindAlone)
{
    OfferWorld w;
    // Preset values that an offer without bit 128 must leave alone.
    w.state.play.WinOfferKind = 3;
    w.state.session.ZhahuShown = true;
    w.Offer(4, 16 + 32, 0, 8, 1);
    EXPECT_EQ(w.state.play.WinOfferKind, 3);
    EXPECT_TRUE(w.state.session.ZhahuShown);
    // The kong bits 16 and 32 are kept together as 48, and button 2 takes picture 148 instead of
    // its idle 147.
    EXPECT_EQ(w.state.play.KongKinds, 48);
    EXPECT_TRUE(w.state.play.FourWindsKong);
    EXPECT_EQ(w.state.play.OperationOffer, (std::array<int16_t, 5>{0, 0, 2, 0, 0}));
    EXPECT_EQ(w.Picture(2), 148);
}

TEST(ClaimOffers, AHandOfThreeNPlusTwoOwesADiscard)
{
    const struct {
        int offer;
        int16_t concealed, canDiscard;
    } cases[] = {{0, 14, -1}, {4, 14, -1}, {4, 11, -1}, {8, 13, 0}, {0, 0, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offer << " " << c.concealed);
        OfferWorld w;
        w.state.table.custom[0].ConcealedCount = c.concealed;
        w.Offer(4, c.offer, 0, 12);
        EXPECT_EQ(w.state.table.CanDiscard, c.canDiscard);
        // With bit 8 a button is lit, so the all-zero check is skipped for that case.
        if (c.offer != 8) {
            EXPECT_EQ(w.state.play.OperationOffer, (std::array<int16_t, 5>{}));
        }
        EXPECT_EQ(w.form.claims.Number->text(), QStringLiteral("12"));
        EXPECT_TRUE(w.state.session.TurnCountdownOn);
    }
}

// A spectator's client gets the offers to the player it watches: it shows
// that player's clock where the own clock stands, offers nothing, owes no
// discard, and its countdown will only be hidden at zero.
TEST(ClaimOffers, ASpectatorSeesTheWatchedSeatsClockAndNoOffer)
{
    // The offers include a win with lacksFan 1, yet the kind stays 0 and the flag stays false.
    for (int offer : {1 + 8, 1 + 16 + 128, 0}) {
        SCOPED_TRACE(offer);
        OfferWorld w;
        w.state.launch.SpectatorMode = true;
        w.state.table.custom[0].ConcealedCount = 14;
        w.state.play.Answered = true;
        w.state.play.TurnState = 1;
        w.Offer(4, offer, 1);

        const PlayState& play = w.state.play;
        EXPECT_EQ(play.OperationOffer, (std::array<int16_t, 5>{}));
        EXPECT_TRUE(play.Answered);
        EXPECT_EQ(play.TurnState, 1);
        EXPECT_EQ(play.WinOfferKind, 0);
        EXPECT_FALSE(w.state.session.ZhahuShown);
        EXPECT_EQ(w.state.table.CanDiscard, 0);
        for (int button = 0; button < 5; ++button) {
            EXPECT_TRUE(w.form.claims.Operation[button]->isHidden()) << button;
            EXPECT_FALSE(w.form.claims.Operation[button]->isEnabled()) << button;
        }

        EXPECT_FALSE(w.state.countdown.AutoOnTimeout);
        EXPECT_TRUE(w.state.session.TurnCountdownOn);
        EXPECT_EQ(w.state.countdown.Countdown, 8);
        EXPECT_EQ(w.Clock(), QPointF(30, 450));
        EXPECT_EQ(w.NumberAt(), QPoint(78, 455));
        EXPECT_EQ(w.form.claims.Number->text(), QStringLiteral("8"));
        EXPECT_FALSE(w.form.claims.Time_Img->isHidden());
    }
}

TEST(ClaimOffers, TheBossKeyGivesTheTurnASecond)
{
    OfferWorld w;
    w.state.session.BossKey = true;
    w.Offer(4, 1);
    EXPECT_EQ(w.state.countdown.Countdown, 1);
    EXPECT_EQ(w.form.claims.Number->text(), QStringLiteral("1"));

    // The boss key also holds another seat's countdown at 1.
    w.Offer(2, 0);
    EXPECT_EQ(w.state.countdown.Countdown, 1);
}

TEST(ClaimOffers, AnotherSeatsTurnPutsTheClockBesideThatSeat)
{
    // The left clock (6, 243) is 50 below Host's top, and the right clock (880, 150) is CuiBo's
    // bottom-left. The top clock is 20 left of Tou[2] and 40 above Host's top, with those offsets
    // scaled in the small case.
    const struct {
        float scale;
        int seat, relative;
        QPointF clock;
    } cases[] = {
        {1.0f, 2, 1, {6, 243}},
        {1.0f, 1, 2, {380, 153}},
        {1.0f, 8, 3, {880, 150}},
        {0.78125f, 1, 2, {400 - 20 * 0.78125, 193 - 40 * 0.78125}},
        {1.0f, 0x12, 1, {6, 243}},  // only the low four bits name the seat
        {1.0f, 4 + 1, 0, {1, 2}},   // no other seat: the clock stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.seat);
        OfferWorld w(c.scale);
        PlayState& play = w.state.play;
        play.Answered = true;
        play.TurnState = 1;
        play.OperationOffer = {0, 2, 0, 0, 2};
        w.state.countdown.AutoOnTimeout = true;
        // Bits 1 and 8 with nine seconds, from another seat. The own offers, Answered and
        // TurnState must stay as preset.
        w.Offer(c.seat, 1 + 8, 0, 9);

        EXPECT_EQ(w.state.link.info.Seat, c.relative);
        EXPECT_EQ(w.Clock(), c.clock);
        // For scale 0.78125 and the top seat, the clock at (384.375, 161.75) puts the number at
        // (qRound(421.875), qRound(165.65625)) = (422, 166).
        EXPECT_EQ(w.NumberAt(), QPoint(qRound(c.clock.x() + 48 * c.scale), qRound(c.clock.y() + 5 * c.scale)));
        EXPECT_EQ(w.form.claims.Number->text(), QStringLiteral("9"));
        EXPECT_EQ(w.NumberColour(), QColor(0, 255, 0));
        EXPECT_FALSE(w.form.claims.Time_Img->isHidden());
        // Another seat's turn clears AutoOnTimeout.
        EXPECT_FALSE(w.state.countdown.AutoOnTimeout);
        EXPECT_TRUE(w.state.session.TurnCountdownOn);
        EXPECT_TRUE(play.Answered);
        EXPECT_EQ(play.TurnState, 1);
        EXPECT_EQ(play.OperationOffer, (std::array<int16_t, 5>{0, 2, 0, 0, 2}));
        for (PictureControl* button : w.form.claims.Operation)
            EXPECT_TRUE(button->isHidden());
    }
}

} // namespace
