/*
 * Drives ClaimWorld's widgets with real Qt mouse events from QTest rather than calling handlers
 * directly. Claim, choice and 跑 buttons must answer only when the button is released over them. A
 * hand tile must be discarded on the press itself. A right-click pass must come only from the
 * table picture, not from the controls that lie on it. Each case builds a fresh world, then
 * compares the frames sent and the turn, countdown and button state.
 */
#include "claim_world.h"

#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Offer tables handed to OfferOn. Each table sets two of its five entries to 2 and shares the last
// entry with the other two tables.
constexpr std::array<int16_t, 5> PungOffer{0, 2, 0, 0, 2};
constexpr std::array<int16_t, 5> KongOffer{0, 0, 2, 0, 2};
constexpr std::array<int16_t, 5> WinOffer{0, 0, 0, 2, 2};

// Near the top-left corner, so it falls inside every control these tests press.
const QPoint Inside(3, 3);
// Where the pointer was dragged to before the button came up.
const QPoint DraggedOff(-10, 3);

// The choice and 跑 buttons are shown directly because these cases set play state by hand rather
// than through a server offer.
void ShowAndEnable(PictureControl& control)
{
    control.setEnabled(true);
    control.show();
}

// A button on the table acts as a click does: pressed, then dragged off
// before the button comes up, it sends nothing and leaves the offer open;
// pressed and let go over it, it answers.
TEST(PlayEvents, AButtonActsOnlyWhenLetGoOverIt)
{
    // Accepting adds field 15 set to 1; declining sends the same frame without it.
    const FrameBytes paoAccept{{FrameCommandLow, CmdPaoChoice}, {FrameSeat, PlayWorld::OwnSeatBit}, {15, 1}};
    const FrameBytes paoDecline{{FrameCommandLow, CmdPaoChoice}, {FrameSeat, PlayWorld::OwnSeatBit}};
    const struct {
        const char* what;
        std::function<PictureControl&(ClaimWorld&)> setUp;
        FrameBytes sent;
    } cases[] = {
        {"pung",
         [](ClaimWorld& w) -> PictureControl& {
             w.Deal({0x81, 0x82, 0x23, 0x23, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16});
             w.OfferOn(PungOffer, 0x23, false);
             return *w.form.claims.Operation[ClaimControls::PungButton];
         },
         OperationFrame(8, 0x2023, 0x2023, 0x2023)},
        {"kong",
         [](ClaimWorld& w) -> PictureControl& {
             w.Deal({0x81, 0x82, 0x83, 0x85, 0x85, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11});
             w.OfferOn(KongOffer, 0x85, true);
             w.state.play.KongKinds = 0x20;
             return *w.form.claims.Operation[ClaimControls::KongButton];
         },
         OperationFrame(32, 0x2085, 0x2085, 0x2085)},
        {"win",
         [](ClaimWorld& w) -> PictureControl& {
             w.Deal({0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11, 0x11});
             w.OfferOn(WinOffer, 0x85, false);
             w.state.play.WinOfferKind = 1;
             return *w.form.claims.Operation[ClaimControls::WinButton];
         },
         OperationFrame(128, 0, 0, 0)},
        {"pass",
         [](ClaimWorld& w) -> PictureControl& {
             w.Deal({0x81, 0x82, 0x23, 0x23, 0x24, 0x25, 0x11, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16});
             w.OfferOn(PungOffer, 0x23, false);
             return *w.form.claims.Operation[ClaimControls::PassButton];
         },
         PassFrame()},
        {"chow choice",
         [](ClaimWorld& w) -> PictureControl& {
             w.Deal({0x81, 0x82, 0x21, 0x22, 0x22, 0x24, 0x41, 0x42, 0x43, 0x11, 0x11, 0x12, 0x13});
             w.OfferOn({2, 0, 0, 0, 2}, 0x23, false);
             w.state.play.ChowChoice = {6, 7, 7, 9, 0, 0};
             for (PictureControl* choice : w.form.claims.Chi)
                 ShowAndEnable(*choice);
             return *w.form.claims.Chi[3];
         },
         OperationFrame(4, 0x2022, 0x2024, 0x2023)},
        {"kong choice",
         [](ClaimWorld& w) -> PictureControl& {
             w.Deal({0x81, 0x81, 0x81, 0x81, 0x85, 0x85, 0x85, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23});
             w.OfferOn(KongOffer, 0x85, true);
             w.state.play.KongKinds = 0x20;
             // The kong button is clicked first so that the Gang choices are up. The loop then
             // asserts that the returned choice is shown.
             QTest::mouseClick(w.form.claims.Operation[ClaimControls::KongButton], Qt::LeftButton, Qt::NoModifier,
                               Inside);
             return *w.form.claims.Gang[1];
         },
         OperationFrame(32, 0x2085, 0x2085, 0x2085)},
        {"跑 accepted",
         [](ClaimWorld& w) -> PictureControl& {
             w.state.countdown.PaoCountdownOn = true;
             for (PictureControl* button : w.form.claims.img_pao)
                 ShowAndEnable(*button);
             return *w.form.claims.img_pao[0];
         },
         paoAccept},
        {"跑 declined",
         [](ClaimWorld& w) -> PictureControl& {
             w.state.countdown.PaoCountdownOn = true;
             for (PictureControl* button : w.form.claims.img_pao)
                 ShowAndEnable(*button);
             return *w.form.claims.img_pao[1];
         },
         paoDecline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        PictureControl& control = c.setUp(w);
        ASSERT_TRUE(w.Sent().empty());
        ASSERT_FALSE(control.isHidden());
        // A snapshot, so the test can show that the press and dragged-off release changed none of
        // these.
        const int16_t turnState = w.state.play.TurnState;
        const bool countdownOn = w.state.session.TurnCountdownOn;
        const bool paoCountdownOn = w.state.countdown.PaoCountdownOn;

        QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, Inside);
        // A negative x lies left of any control, so the release happens outside it.
        QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, DraggedOff);

        EXPECT_TRUE(w.Sent().empty());
        EXPECT_FALSE(w.state.play.Answered);
        EXPECT_EQ(w.state.play.TurnState, turnState);
        EXPECT_EQ(w.state.session.TurnCountdownOn, countdownOn);
        EXPECT_EQ(w.state.countdown.PaoCountdownOn, paoCountdownOn);
        EXPECT_FALSE(control.isHidden());

        // A full click after the aborted one must still send exactly one frame. This shows the
        // dragged-off press left the control able to act.
        QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, Inside);

        EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{c.sent});
    }
}

// A tile is taken at the press itself, before the button comes up.
TEST(PlayEvents, ATileIsDiscardedOnThePress)
{
    ClaimWorld w;
    w.Deal({0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11, 0x11, 0x47});
    w.OfferOn(PungOffer, 0x23, true);
    // Clearing the offer and marking it answered means the press can send only the discard, with
    // no pass frame before it.
    w.state.play.OperationOffer = {};
    w.state.play.Answered = true;

    // The button is pressed and never released.
    QTest::mousePress(&w.SlotTile(17), Qt::LeftButton, Qt::NoModifier, Inside);

    EXPECT_EQ(w.Sent(), std::vector<FrameBytes>{DiscardFrame(0x40, 0x47)});
}

// Only the table picture itself passes on a right click. The countdown's
// digits and clock, a seat's speech bubble and its word picture lie on the
// table and hand their clicks on to it; they are controls of their own.
TEST(PlayEvents, ARightClickPassesOnlyOnTheTableItself)
{
    const struct {
        const char* what;
        std::function<QWidget&(ClaimWorld&)> control;
        // Inside the control, clear of any control lying on it.
        QPoint at;
        bool passes;
    } cases[] = {
        {"countdown digits", [](ClaimWorld& w) -> QWidget& { return *w.form.claims.Number; }, {16, 16}, false},
        {"countdown clock", [](ClaimWorld& w) -> QWidget& { return *w.form.claims.Time_Img; }, {4, 4}, false},
        {"speech bubble", [](ClaimWorld& w) -> QWidget& { return *w.form.seats.Speak[1]; }, {10, 70}, false},
        {"word picture", [](ClaimWorld& w) -> QWidget& { return *w.form.seats.Words; }, {80, 25}, false},
        {"table", [](ClaimWorld& w) -> QWidget& { return *w.form.table.Pic1; }, PlayWorld::BareTable, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClaimWorld w;
        w.Deal({0x81, 0x82, 0x83, 0x85, 0x41, 0x42, 0x43, 0x21, 0x22, 0x23, 0x11, 0x11, 0x11});
        w.OfferOn(PungOffer, 0x23, false);
        // Over a part of the table where nothing else lies.
        w.form.claims.Time_Img->setGeometry(480, 300, 64, 64);
        w.form.claims.Number->setGeometry(496, 316, 32, 32);
        w.form.seats.Speak[1]->setGeometry(400, 120, 200, 90);
        w.form.seats.Speak[1]->show();
        w.form.seats.Words->setGeometry(420, 130, 160, 50);
        w.form.seats.Words->show();
        QWidget& control = c.control(w);
        QWidget* const table = w.form.table.Pic1;
        // Confirms the click point hits the intended control, or nothing on the bare table. A pass
        // can then only come from the event being handed on to the table.
        ASSERT_EQ(table->childAt(control.mapTo(table, c.at)), &control == table ? nullptr : &control);

        QTest::mouseClick(&control, Qt::RightButton, Qt::NoModifier, c.at);

        EXPECT_EQ(w.Sent(), c.passes ? std::vector<FrameBytes>{PassFrame()} : std::vector<FrameBytes>{});
        EXPECT_EQ(w.state.play.TurnState, c.passes ? TurnAnswered : TurnAwaited);
        EXPECT_EQ(w.form.claims.Operation[ClaimControls::PassButton]->isHidden(), c.passes);
        // Only a real pass stops the countdown; in every other case it keeps running.
        EXPECT_EQ(w.state.session.TurnCountdownOn, !c.passes);
    }
}

} // namespace
