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
    // In front of every control on the table, the chat box and the message
    // lines included.
    bool panelOnTop() const { return chat.WebBrowser1->parentWidget()->children().constLast() == chat.WebBrowser1; }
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

// Panel 2 shows at once, before its page has loaded, in front of the
// window's other controls, the message lines included; a failed page hides
// it, and the next show brings it back, unlike panel 1.
TEST(WebPanels, PanelTwoShowsAtOnceAndHidesWhenItsPageFails)
{
    PanelWorld p;
    QWidget& panel = *p.chat.WebBrowser2;
    const QString page = QStringLiteral("http://ads.example/panel.gamead");
    p.panels.ShowWebBrowser2(page);
    ASSERT_EQ(p.world.webViews.views.size(), 1u);
    FakeWebView& view = p.view();
    EXPECT_EQ(&view.host, &panel);
    EXPECT_EQ(view.navigated, QStringList{page});
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.parentWidget()->children().constLast(), &panel);

    view.FailLoad();
    EXPECT_TRUE(panel.isHidden());
    p.panels.ShowWebBrowser2(page);
    EXPECT_FALSE(panel.isHidden());
    EXPECT_FALSE(p.state.WebFailed);
    p.panels.HideWebBrowser2();
    EXPECT_TRUE(panel.isHidden());
}

// Only web pages load: an address that would run script, read a local file
// or speak another protocol fails at once, in either panel.
TEST(WebPanels, OnlyWebPagesLoadInEitherPanel)
{
    const char* const refused[] = {
        "javascript:alert(1)", "file:///etc/passwd", "ftp://ads.example/panel", "", "\x01\x7f garbage",
        "ads.example/panel", "http://", "data:text/html,<b>x</b>",
    };
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        const QString url = QString::fromLatin1(address);
        EXPECT_FALSE(WebPanels::IsWebAddress(url));
        PanelWorld p;
        p.panels.ShowWebBrowser1(url);
        EXPECT_FALSE(p.panelShown());
        EXPECT_TRUE(p.state.WebFailed);
        // For good: a web page afterwards does not show panel 1.
        p.panels.ShowWebBrowser1(AdUrl);
        p.view().FinishLoad();
        EXPECT_FALSE(p.panelShown());

        p.chat.WebBrowser2->show();
        p.panels.ShowWebBrowser2(url + QStringLiteral(".gamead"));
        EXPECT_TRUE(p.chat.WebBrowser2->isHidden());
        EXPECT_EQ(p.world.webViews.views.size(), 1u);
    }
    for (const char* address : {"http://ads.example/panel", "https://ads.example/panel.gamead", "HTTP://Ads.Example/"})
        EXPECT_TRUE(WebPanels::IsWebAddress(QString::fromLatin1(address))) << address;
}

} // namespace
