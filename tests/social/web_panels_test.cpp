#include "social/web_panels.h"

#include "doubles/table_world.h"
#include "social/social_state.h"
#include "ui/picture_control.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString AdUrl = QStringLiteral("http://ads.example/panel");

// Web panel 1 on its frame as the table layout leaves it: hidden, 2 pixels
// into Bird, with the window's later controls above it.
struct PanelWorld {
    explicit PanelWorld(float scale = 1.0f)
        : world(scale)
    {
        const double sx = scale;
        const double sy = scale;
        chat.Bird->setExactGeometry(QRectF(936 * sx, 680 * sy, 82 * sx, 80 * sy));
        chat.WebBrowser1->setGeometry(qRound(936 * sx + 2), qRound(680 * sy + 2), qRound(82 * sx), qRound(80 * sy));
    }

    bool panelShown() const { return !chat.WebBrowser1->isHidden(); }
    bool panelOnTop() const
    {
        return chat.WebBrowser1->parentWidget()->children().constLast() == chat.WebBrowser1;
    }
    FakeWebView& view() const { return *world.webViews.views.back(); }

    TableWorld world;
    ChatControls& chat = world.form.chat;
    SocialState state;
    WebPanels panels{chat, state, world.webViews, world.fatal};
};

TEST(WebPanels, NoViewIsMadeBeforeTheFirstPage)
{
    PanelWorld p;
    EXPECT_TRUE(p.world.webViews.views.empty());
    EXPECT_FALSE(p.panelShown());
}

TEST(WebPanels, ShowingNavigatesInsidePanelOneAndBringsItToTheFront)
{
    PanelWorld p;
    ASSERT_FALSE(p.panelOnTop());

    p.panels.ShowWebBrowser1(AdUrl);
    ASSERT_EQ(p.world.webViews.views.size(), 1u);
    EXPECT_EQ(&p.view().host, p.chat.WebBrowser1);
    EXPECT_EQ(p.view().navigated, QStringList{AdUrl});
    EXPECT_TRUE(p.panelShown());
    EXPECT_TRUE(p.panelOnTop());

    // The next page reuses the view.
    p.panels.ShowWebBrowser1(QStringLiteral("http://ads.example/next"));
    ASSERT_EQ(p.world.webViews.views.size(), 1u);
    EXPECT_EQ(p.view().navigated, (QStringList{AdUrl, QStringLiteral("http://ads.example/next")}));
}

// A loaded page settles 2 unscaled pixels into Bird's corner, keeping its
// size, wherever the panel was, and comes back into view.
TEST(WebPanels, ALoadedPageLiesOnBird)
{
    struct Case {
        float scale;
        QRect expected;
    };
    const Case cases[] = {
        {1.0f, QRect(938, 682, 82, 80)},
        {TableWorld::SmallScale, QRect(733, 533, 64, 63)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        PanelWorld p(c.scale);
        p.panels.ShowWebBrowser1(AdUrl);
        p.chat.WebBrowser1->move(0, 0);
        p.chat.WebBrowser1->hide();
        p.chat.Bird->raise();

        p.view().FinishLoad();
        EXPECT_EQ(p.chat.WebBrowser1->geometry(), c.expected);
        EXPECT_TRUE(p.panelShown());
        EXPECT_TRUE(p.panelOnTop());
    }
}

// One failed page hides panel 1 for the rest of the run: neither a later
// page that loads nor the next address shows it again.
TEST(WebPanels, AFailedPageHidesPanelOneForGood)
{
    PanelWorld p;
    p.panels.ShowWebBrowser1(AdUrl);
    p.view().FailLoad();
    EXPECT_FALSE(p.panelShown());

    p.view().FinishLoad();
    EXPECT_FALSE(p.panelShown());

    p.panels.ShowWebBrowser1(QStringLiteral("http://ads.example/next"));
    EXPECT_EQ(p.view().navigated.size(), 2);
    p.view().FinishLoad();
    EXPECT_FALSE(p.panelShown());
    EXPECT_EQ(p.world.webViews.views.size(), 1u);
}

} // namespace
