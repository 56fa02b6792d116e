/*
 * Checks how a CmdPaoChoice frame is handled. It shows the two choice buttons, puts the clock
 * image and its number on screen, and starts both the choice countdown and the ready countdown.
 * PaoWorld sets the wild-tile panel's rectangle and the number's font before any frame arrives, so
 * the tests can assert where the clock lands and what size the number has. Each test builds a
 * fresh world, feeds one or two frames through Receive, and then reads the form widgets and the
 * countdown state.
 */
#include "dispatch_world.h"

#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct PaoWorld : DispatchWorld {
    explicit PaoWorld(float scale = 1.0f)
        : DispatchWorld(scale)
    {
        // The small-screen test expects the clock's left edge at x 700, which is this rectangle's
        // left edge.
        form.table.CuiBo->setExactGeometry(QRectF(700, 20, 58, 102));
        // After the prompt the large-screen test expects 18 points and the small-screen test
        // expects 12.
        SetNumberPoints(18);
    }
    void SetNumberPoints(int points)
    {
        QFont font = form.claims.Number->font();
        font.setPointSize(points);
        form.claims.Number->setFont(font);
    }
    QColor NumberColour() const
    {
        // Polishing first applies any pending style, so the palette read next includes a style
        // sheet set on the label.
        form.claims.Number->ensurePolished();
        return form.claims.Number->palette().color(QPalette::WindowText);
    }
};

// At full scale the prompt shows resources 889 and 890, both visible and enabled. It shows a black
// "10" and sets the choice countdown to 200 and the ready countdown to 10.
TEST(PaoPrompt, PutsUpBothButtonsAndStartsBothCountdowns)
{
    PaoWorld w;
    // Nothing of the frame is read.
    w.Receive(ServerFrame(CmdPaoChoice, {{6, 8}, {9, 3}, {15, 1}, {100, 30}}));

    const ClaimControls& claims = w.form.claims;
    EXPECT_EQ(claims.img_pao[0]->resourceId(), 889);
    EXPECT_EQ(claims.img_pao[1]->resourceId(), 890);
    for (PictureControl* button : claims.img_pao) {
        EXPECT_FALSE(button->isHidden());
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_EQ(claims.Time_Img->exactGeometry().topLeft(), QPointF(900, 500));
    // The number sits 48 right and 5 down from the clock image: 900 + 48 = 948 and 500 + 5 = 505.
    EXPECT_EQ(claims.Number->pos(), QPoint(948, 505));
    EXPECT_EQ(claims.Number->font().pointSize(), 18);
    EXPECT_EQ(claims.Number->text(), QStringLiteral("10"));
    EXPECT_EQ(w.NumberColour(), QColor(0, 0, 0));
    EXPECT_FALSE(claims.Number->isHidden());
    EXPECT_FALSE(claims.Time_Img->isHidden());

    const SessionState& session = w.state.session;
    EXPECT_TRUE(w.state.countdown.PaoCountdownOn);
    EXPECT_EQ(w.state.countdown.PaoCountdown, 200);
    EXPECT_TRUE(session.ReadyCountdownOn);
    EXPECT_EQ(w.state.countdown.Countdown, 10);
}

// Trustee mode shortens only the ready countdown, from 10 to 1; the choice countdown still gets
// 200.
TEST(PaoPrompt, UnattendedTheReadyCountdownStartsAtOne)
{
    PaoWorld w;
    w.state.session.Trustee = true;
    w.Receive(ServerFrame(CmdPaoChoice));
    EXPECT_EQ(w.state.countdown.Countdown, 1);
    EXPECT_EQ(w.form.claims.Number->text(), QStringLiteral("1"));
    EXPECT_EQ(w.state.countdown.PaoCountdown, 200);
}

// The stake is the watched player's: a spectator sees no buttons, and no
// countdown starts that would answer or get ready in that player's name.
TEST(PaoPrompt, ASpectatorGetsNoButtonsAndNoCountdown)
{
    // Both trustee values are tried because trustee mode changes the ready countdown's start. A
    // preset Countdown of 4 shows that neither value touches it.
    for (bool trustee : {false, true}) {
        SCOPED_TRACE(trustee);
        PaoWorld w;
        w.state.launch.SpectatorMode = true;
        w.state.session.Trustee = trustee;
        w.state.countdown.Countdown = 4;
        w.Receive(ServerFrame(CmdPaoChoice));
        for (const PictureControl* button : w.form.claims.img_pao)
            EXPECT_TRUE(button->isHidden());
        EXPECT_FALSE(w.state.countdown.PaoCountdownOn);
        EXPECT_FALSE(w.state.session.ReadyCountdownOn);
        EXPECT_EQ(w.state.countdown.Countdown, 4);
        EXPECT_TRUE(w.form.claims.Number->isHidden());
        EXPECT_TRUE(w.form.claims.Time_Img->isHidden());
    }
}

// The countdowns are set to part-run values between the two frames. This shows the second prompt
// restarts both rather than letting them carry on.
TEST(PaoPrompt, ASecondPromptStartsBothCountdownsAgain)
{
    PaoWorld w;
    w.Receive(ServerFrame(CmdPaoChoice));
    w.state.countdown.PaoCountdown = 37;
    w.state.countdown.Countdown = 3;
    w.state.countdown.PaoCountdownOn = false;
    w.Receive(ServerFrame(CmdPaoChoice));
    EXPECT_EQ(w.state.countdown.PaoCountdown, 200);
    EXPECT_TRUE(w.state.countdown.PaoCountdownOn);
    EXPECT_EQ(w.state.countdown.Countdown, 10);
}

TEST(PaoPrompt, OnTheSmallScreenTheClockStandsAtTheWildTilePanel)
{
    PaoWorld w(TableWorld::SmallScale);
    w.Receive(ServerFrame(CmdPaoChoice));
    const ClaimControls& claims = w.form.claims;
    // Here the clock takes its x from the wild-tile panel set in the constructor, not the fixed
    // 900 of full scale. The number then goes 40 right of it: 700 + 40 = 740.
    EXPECT_EQ(claims.Time_Img->exactGeometry().topLeft(), QPointF(700, 390.625));
    EXPECT_EQ(claims.Number->pos(), QPoint(740, 395)) << "2 pixels further right than the large screen's rule";
    EXPECT_EQ(claims.Number->font().pointSize(), 12);
}

} // namespace
