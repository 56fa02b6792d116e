/*
 * Checks what pointer movement does on the table, with each move sent straight to a control
 * instead of through the window system. Over the top seat's avatar a player-information popup
 * appears at a place worked out in twips, and hovered buttons switch to other pictures. Moving
 * over the table picture is what hides the popup, drops the pictures back and lowers a raised hand
 * tile. The web-panel tests check which addresses the login reply may give for the two side panels
 * to load a page.
 */
#include "hand_frames.h"
#include "session_world.h"

#include "doubles/screenshot.h"
#include "doubles/web_view_doubles.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Qt::StringLiterals;

// A mouse move as the window system delivers it, without a button held.
void MoveOver(QWidget& control, QPoint pos = QPoint(5, 5))
{
    // The global position comes from mapToGlobal, and sendEvent delivers the event at once, so the
    // checks after a call need no event-loop turn.
    QMouseEvent move(QEvent::MouseMove, pos, control.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &move);
}

// Where the top seat's popup belongs: a third into the table, 0.11 of its
// height down, worked in the window's twips.
QPoint TopSeatPopupPlace(const MainForm& form)
{
    const QRect table = form.table.Pic1->geometry();
    // The window works at 15 twips a pixel. The table width is rounded in twips before the third
    // is taken, so the result matches to the pixel. For a table at x 0, 1024 wide, that gives
    // 15360 / 3 = 5120 twips, which is 341 px.
    const long long left = (form.x() + table.left()) * 15LL + std::llround(table.width() * 15.0) / 3;
    // For a table at y 0, 768 high: 0.11 × 768 × 15 = 1267.2 twips, divided by 15 is 84.48,
    // floored to 84 px.
    const double top = (form.y() + table.top()) * 15.0 + 0.11 * table.height() * 15.0;
    return {static_cast<int>(left / 15), static_cast<int>(std::floor(top / 15))};
}

void KeepWithPopup(Session& s, QWidget& popup, const QString& name)
{
    // Queued events are handled first, so the grab shows the current state of the form.
    QCoreApplication::processEvents();
    QPixmap shot = s.form.grab();
    QPainter painter(&shot);
    // The popup is its own top-level window, which the form's grab leaves out. It is painted in at
    // its offset from the form.
    painter.drawPixmap(popup.pos() - s.form.pos(), popup.grab());
    painter.end();
    const QSize size = s.form.size();
    KeepScreenshot(shot.toImage(), u"%1-%2x%3.png"_s.arg(name).arg(size.width()).arg(size.height()));
    // The screenshot is written before the layout expectations run, so it is kept even if they
    // fail.
    ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
}

TEST(HoverFlow, TheTopAvatarShowsWhoSitsThereUntilThePointerCrossesTheTable)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        SeatTableAndStartHand(s);
        s.form.show();
        Information& popup = s.client.information();

        MoveOver(*s.form.seats.Tou[2]);
        ASSERT_TRUE(popup.isVisible());
        // The avatar sits at the top seat, but the popup is placed by the table's rectangle, not
        // by the avatar's.
        EXPECT_EQ(popup.pos(), TopSeatPopupPlace(s.form));
        EXPECT_EQ(popup.Inf[0]->text(), u"鲍勃"_s);
        EXPECT_EQ(popup.Inf[1]->text(), u"男"_s);
        for (QLabel* value : popup.Inf)
            EXPECT_TRUE(popup.rect().contains(value->geometry())) << value->text().toStdString();
        KeepWithPopup(s, popup, u"information-popup"_s);

        // Carol's avatar, straight from Bob's, keeps Bob's popup.
        MoveOver(*s.form.seats.Tou[1]);
        EXPECT_EQ(popup.Inf[0]->text(), u"鲍勃"_s);
        // Only a move over the table hides the popup. Going from one avatar to another left it
        // showing, with Bob's name.
        MoveOver(*s.form.table.Pic1, QPoint(400, 300));
        EXPECT_FALSE(popup.isVisible());
        // Once hidden, the next hover fills the popup afresh, here with Carol's name and sex.
        MoveOver(*s.form.seats.Nid[1]);
        EXPECT_EQ(popup.Inf[0]->text(), u"Carol"_s);
        EXPECT_EQ(popup.Inf[1]->text(), u"女"_s);
    }
}

TEST(HoverFlow, HoverPicturesComeBackOverTheTable)
{
    Session s;
    SeatTableAndStartHand(s);
    s.form.show();
    std::array<PictureControl*, 2>& pao = s.form.claims.img_pao;
    // As the server's "跑" choice leaves them.
    for (PictureControl* button : pao) {
        button->setEnabled(true);
        button->show();
    }
    PictureControl& bank = *s.form.toolbar.Bank;

    // Going from one button to the next does not restore the first one: pao[0] still shows its
    // hover picture after the pointer moves on to pao[1] and the bank.
    MoveOver(*pao[0]);
    MoveOver(*pao[1]);
    MoveOver(bank);
    EXPECT_EQ(pao[0]->resourceId(), 892);
    EXPECT_EQ(pao[1]->resourceId(), 891);
    EXPECT_EQ(bank.resourceId(), 451);

    // A single move over the table restores all three buttons' resting pictures at once.
    MoveOver(*s.form.table.Pic1, QPoint(400, 300));
    EXPECT_EQ(pao[0]->resourceId(), 889);
    EXPECT_EQ(pao[1]->resourceId(), 890);
    EXPECT_EQ(bank.resourceId(), 450);
}

TEST(HoverFlow, TheDiceTooltipAppearsOnlyOnceADoublingIsKnown)
{
    Session s;
    SeatTableAndStartHand(s);
    TableControls& table = s.form.table;
    s.state.session.DiceMultiple = 0;
    // While DiceMultiple is 0, hovering the dice image leaves its tooltip empty.
    MoveOver(*table.imgBeishu);
    EXPECT_TRUE(table.imgBeishu->toolTip().isEmpty());

    s.state.session.DiceMultiple = 2;
    table.lblDifen->setText(u"2"_s);
    MoveOver(*table.imgBeishu);
    // The hover is over imgBeishu, but the tooltip text is set on lblDifen and carries the
    // doubling.
    EXPECT_EQ(table.lblDifen->toolTip(), u"骰子加倍 ×2"_s);
}

// The pointed-at hand tile rises; leaving it for the table lays it back.
TEST(HoverFlow, ARaisedHandTileDropsBackOverTheTable)
{
    Session s;
    hand_frames::DealTheOpeningHand(s, 0x14);
    s.form.show();
    s.state.session.ButtonLatched[2] = true;
    const SeatRecord& own = s.state.table.custom[0];
    ASSERT_GT(own.ConcealedCount, 0);
    PictureControl& tile = *s.form.table.MJ_Image[own.Hand[own.FirstConcealed].ImageIndex];
    // Before any hover, the tile sits at the seat's hand row, HandY. The hover lifts it 10 px.
    ASSERT_EQ(tile.y(), own.HandY);

    MoveOver(tile);
    EXPECT_EQ(tile.y(), own.HandY - 10);
    MoveOver(*s.form.table.Pic1, QPoint(400, 200));
    EXPECT_EQ(tile.y(), own.HandY);
}

// The login reply names the web panels' page. Only a web page is loaded:
// anything else fails as an unreachable page does, so panel 1 stays hidden
// for good and the seat change shows no panel 2.
TEST(WebPanelsFlow, AServerAddressThatIsNoWebPageKeepsBothPanelsHidden)
{
    struct Case {
        QByteArray address;
        bool loads;
    };
    const Case cases[] = {
        {"http://ads.example/panel", true},
        {"https://ads.example/panel", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://ads.example/panel", false},
        {"\x01\x7f garbage", false},
        {"ads.example/panel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        Session s;
        SeatTableAndStartHand(s, c.address);
        // The clock is moved on 20 s so that any delayed navigation of panel 1 has happened before
        // the checks.
        s.world.clock.advanceBy(20000);
        // The view list can be empty, so it is checked before views[0] is read.
        const QStringList page1 = s.world.webViews.views.empty() ? QStringList() : s.world.webViews.views[0]->navigated;
        EXPECT_EQ(!s.form.chat.WebBrowser1->isHidden(), c.loads);
        EXPECT_EQ(page1, c.loads ? QStringList{QString::fromLatin1(c.address)} : QStringList());
        EXPECT_EQ(s.state.social.WebFailed, !c.loads);

        // The next dealer arms the seat change; the continue notice starts it.
        s.Arrive(ServerFrame(CmdContinue, {{6, 8}, {15, 2}}));
        s.Arrive(ServerFrame(CmdContinue, {{11, 1}, {13, 1}, {15, 0}}));
        ASSERT_TRUE(s.form.table.ImgShuffle->isVisibleTo(&s.form));
        EXPECT_EQ(!s.form.chat.WebBrowser2->isHidden(), c.loads);
        // When the address loads there are two views, one per panel. When it fails there are none,
        // so the failed address never reaches a web view.
        const std::size_t views = c.loads ? 2u : 0u;
        ASSERT_EQ(s.world.webViews.views.size(), views);
        if (c.loads) {
            // Panel 2 navigates to the login address with ".gamead" added to it.
            EXPECT_EQ(s.world.webViews.views[1]->navigated,
                      QStringList{QString::fromLatin1(c.address + ".gamead")});
        }
    }
}

// Without an address nothing is navigated, and the seat change's panel 2
// stays hidden.
TEST(WebPanelsFlow, WithoutAnAddressNeitherPanelShows)
{
    Session s;
    SeatTableAndStartHand(s);
    s.world.clock.advanceBy(20000);
    s.Arrive(ServerFrame(CmdContinue, {{6, 8}, {15, 2}}));
    s.Arrive(ServerFrame(CmdContinue, {{11, 1}, {13, 1}, {15, 0}}));
    // With no address, panel 1 stays hidden, and so does panel 2 even though the seat change has
    // run.
    EXPECT_TRUE(s.form.chat.WebBrowser1->isHidden());
    EXPECT_TRUE(s.form.chat.WebBrowser2->isHidden());
    EXPECT_TRUE(s.world.webViews.views.empty());
}

} // namespace
