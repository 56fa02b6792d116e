/*
 * Checks the seat change show. When it starts, the shuffle banner and its caption appear, the
 * caption cycles on the clock, and the second web panel loads the shuffle page. ShowWorld gives
 * each of the four seat records its own bit and wires SeatChangeShow to the session, social state,
 * seat records, table controls, web panels and the controllable clock. StartShuffleDisplay clears
 * the seat bits and sets Shuffling. StartShuffleShow keeps the seat bits, and a failed page load
 * hides panel 2 but leaves the banner up. Stop and hide calls take the banner, timer and panel
 * away again.
 */
#include "social/seat_change_show.h"

#include "core/session_state.h"
#include "doubles/table_world.h"
#include "doubles/web_view_doubles.h"
#include "social/social_state.h"
#include "social/web_panels.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

struct ShowWorld {
    ShowWorld()
    {
        social.ShuffleUrl = QStringLiteral("http://shuffle.example/page");
        // Seat i gets bit 1 << i, so seats 0 to 3 hold 1, 2, 4 and 8 before a show begins.
        for (int i = 0; i < 4; ++i)
            world.state.table.custom[i].Seat = static_cast<uint8_t>(1 << i);
    }
    QString Caption() const { return world.form.table.LblShuffle->text(); }

    TableWorld world;
    SocialState social;
    // Constructed after world and social, since it holds references to both; field order decides
    // this.
    WebPanels panels{world.form.chat, social, world.webViews, world.fatal};
    // Needs panels and the clock, so it is declared last.
    SeatChangeShow show{world.state.session, social, world.state.table.custom, world.form.table, panels, world.clock};
};

// The ready action's show: the seats lose their bits, the banner comes with
// its caption cycling every 300 ms and panel 2 shows the seat change page.
TEST(SeatChangeShow, TheCaptionsCycleUnderTheBannerWithThePageBeside)
{
    ShowWorld w;
    // Set before the start so that the display reads it.
    w.world.state.session.ShuffleIndex = 2;
    w.show.StartShuffleDisplay();

    for (const SeatRecord& seat : w.world.state.table.custom)
        EXPECT_EQ(seat.Seat, 0);
    EXPECT_TRUE(w.world.form.table.ImgShuffle->isVisibleTo(&w.world.form));
    EXPECT_TRUE(w.world.form.table.LblShuffle->isVisibleTo(&w.world.form));
    EXPECT_TRUE(w.world.state.session.Shuffling);
    EXPECT_EQ(w.Caption(), QStringLiteral("正在随机换座中.."));
    ASSERT_EQ(w.world.webViews.views.size(), 1u);
    EXPECT_EQ(w.world.webViews.views[0]->navigated, QStringList{w.social.ShuffleUrl});
    EXPECT_TRUE(w.world.form.chat.WebBrowser2->isVisibleTo(&w.world.form));

    // After the first interval the caption again shows two dots, then three, four and five, and
    // then it wraps back to two.
    const char* captions[] = {"正在随机换座中..", "正在随机换座中...", "正在随机换座中....", "正在随机换座中.....",
                              "正在随机换座中.."};
    for (const char* caption : captions) {
        // The clock runs the caption timer, so each advance of one interval makes exactly one
        // caption step.
        w.world.clock.advanceBy(SeatChangeShow::CaptionIntervalMs);
        EXPECT_EQ(w.Caption(), QString::fromUtf8(caption));
    }

    // The stop ends the timer and hides the banner, but panel 2 needs its own hide call.
    w.show.StopShuffleDisplay();
    w.show.HideSecondWebPanel();
    EXPECT_FALSE(w.show.TimerShuffle().isEnabled());
    EXPECT_FALSE(w.world.form.table.ImgShuffle->isVisibleTo(&w.world.form));
    EXPECT_FALSE(w.world.form.table.LblShuffle->isVisibleTo(&w.world.form));
    EXPECT_FALSE(w.world.form.chat.WebBrowser2->isVisibleTo(&w.world.form));
}

// The continue notice's show keeps the seats; a page that fails hides panel 2.
TEST(SeatChangeShow, TheNoticesShowKeepsTheSeatsAndAFailedPageHides)
{
    ShowWorld w;
    w.show.StartShuffleShow();
    // Seat 2 still holds its bit 4, so this show does not clear the seats.
    EXPECT_EQ(w.world.state.table.custom[2].Seat, 4);
    EXPECT_TRUE(w.world.form.chat.WebBrowser2->isVisibleTo(&w.world.form));
    // Only the web panel reacts to the failure; the banner stays.
    w.world.webViews.views.back()->FailLoad();
    EXPECT_FALSE(w.world.form.chat.WebBrowser2->isVisibleTo(&w.world.form));
    EXPECT_TRUE(w.world.form.table.ImgShuffle->isVisibleTo(&w.world.form));

    // A second start reuses the single view and navigates it again, so it records two navigations.
    w.show.StartShuffleShow();
    EXPECT_EQ(w.world.webViews.views.size(), 1u) << "one view for panel 2";
    EXPECT_EQ(w.world.webViews.views[0]->navigated.size(), 2);
}

} // namespace
