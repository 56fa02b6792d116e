/*
 * Checks what the pointer does as it moves over the table window. Hovering an avatar, money label
 * or level label opens the player information popup. Hovering the doubling labels sets their
 * tooltips, hovering the bank button swaps its picture, a seat's video asks for enlargement, and
 * the bare table puts everything back. HoverWorld builds TableHover from TableHoverParts over one
 * TableWorld, and every recorder writes to the world's single journal, so the order of loads,
 * hides, moves and plug-in calls can be checked. Each hover is driven by a synchronous mouse move
 * sent to a control, with no button held.
 */
#include "social/table_hover.h"

#include "core/information_popup.h"
#include "core/session_state.h"
#include "doubles/table_world.h"
#include "social/social_state.h"
#include "social/table_control_parts.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The picture loads, the toolbar's reset and the widgets' hiding and moving,
// all in the world's one journal.
class JournalPictureLoader : public PictureLoader, public Recorder {
public:
    using PictureLoader::LoadGifResource;
    bool LoadGifResource(int id, PictureControl& target) override
    {
        note(u"load %1"_s.arg(id));
        // Gives the target an empty picture under the id, so loads can be recorded without
        // resource files.
        target.setPicture(QPixmap(), id);
        return true;
    }
};

class RecordingToolbarHovers : public ToolbarHovers, public Recorder {
public:
    void ResetButtonHovers() override { note(u"ResetButtonHovers"_s); }
};

class WidgetJournal : public QObject, public Recorder {
public:
    void Watch(QWidget& widget, const QString& name)
    {
        widget.installEventFilter(this);
        m_names.insert(&widget, name);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::HideToParent)
            note(m_names.value(watched) + u" hidden"_s);
        else if (event->type() == QEvent::Move)
            note(m_names.value(watched) + u" moved"_s);
        // Returning false lets the hide and move events reach the widget as usual.
        return false;
    }

private:
    QHash<const QObject*, QString> m_names;
};

// A mouse move as the window system delivers it, without a button held.
void MoveOver(QWidget& control, QPoint pos = QPoint(5, 5))
{
    // NoButton for both the button and the buttons makes this a plain hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, pos, control.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &move);
}

PlayerDetail Bob()
{
    PlayerDetail bob;
    bob.username = u"鲍勃"_s;
    bob.Sex = 1;
    bob.Region = u"广东"_s;
    bob.Points = 1234;
    bob.Credit = 98;
    bob.Logins = 77;
    bob.Disconnects = 3;
    bob.Wins = 40;
    bob.Losses = 12;
    return bob;
}

struct HoverWorld {
    explicit HoverWorld(float scale = 1.0f)
        : world(scale)
    {
        // Every recorder writes into the same journal, so entries from different recorders keep
        // one order.
        for (Recorder* recorder : std::initializer_list<Recorder*>{&pictures, &toolbar, &widgets})
            recorder->journal = &world.journal;
        world.form.move(37, 21);
        world.form.resize(1024, 768);
        // The bare table sits at (4, 20) inside a form placed at (37, 21); the popup places in the
        // first case depend on these values.
        world.form.table.Pic1->setGeometry(4, 20, 1016, 744);
    }

    QString Value(int row) const { return information.Inf[static_cast<std::size_t>(row)]->text(); }

    // An own hand of three tiles at the row's top, the middle one raised.
    PictureControl& RaiseMiddleTile()
    {
        SeatRecord& own = world.state.table.custom[0];
        // The hand row's y; the raised tile drops back to this height.
        own.HandY = 600;
        own.FirstConcealed = 4;
        own.ConcealedCount = 3;
        for (int k = 0; k < 3; ++k) {
            own.Hand[4 + k].ImageIndex = static_cast<int16_t>(20 + k);
            world.form.table.MJ_Image[20 + k]->setGeometry(100 + 40 * k, 600, 40, 60);
            world.form.table.MJ_Image[20 + k]->show();
        }
        PictureControl& middle = *world.form.table.MJ_Image[21];
        // Raised 10 pixels, from 600 to 590, and latched, so a later move over the table may drop
        // it.
        middle.move(140, 590);
        world.state.session.ButtonLatched[2] = true;
        return middle;
    }

    TableWorld world;
    Information information{&world.form};
    JournalPictureLoader pictures;
    RecordingToolbarHovers toolbar;
    WidgetJournal widgets;
    TableHover hover{TableHoverParts{.form = world.form,
                                     .information = information,
                                     .social = world.state.social,
                                     .session = world.state.session,
                                     .custom = world.state.table.custom,
                                     .Detail = world.state.table.Detail,
                                     .spectatorMode = world.state.launch.SpectatorMode,
                                     .scale = world.state.scale,
                                     .props = world.propPlugin,
                                     .video = world.seatVideo,
                                     .toolbar = toolbar,
                                     .pictures = pictures,
                                     .guard = world.fatal}};
};

// The popup opens at the left edge, a third and two thirds of the table for
// the other seats, lower down at the left for the own seat; higher on the
// small screen.
TEST(TableHover, InformationOpensBesideTheAvatarAtBothScales)
{
    struct Case {
        float scale;
        QPoint window;
        QRect table;
        std::array<QPoint, 4> expected;
    };
    // The x values are window x plus table x plus a third of the table width, cut to an integer.
    // At scale 1, 41 + 1016 / 3 gives 379 and 41 + 2032 / 3 gives 718; on the small screen, 13 +
    // 264 gives 277.
    const Case cases[] = {
        {1.0f, {37, 21}, {4, 20, 1016, 744}, {QPoint(41, 353), QPoint(41, 122), QPoint(379, 122), QPoint(718, 122)}},
        {TableWorld::SmallScale,
         {10, 5},
         {3, 16, 794, 581},
         {QPoint(13, 195), QPoint(13, 84), QPoint(277, 84), QPoint(542, 84)}},
    };
    for (const Case& c : cases) {
        for (int16_t seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(testing::Message() << c.scale << " seat " << seat);
            HoverWorld w(c.scale);
            w.world.form.move(c.window);
            w.world.form.table.Pic1->setGeometry(c.table);
            w.world.state.table.Detail[static_cast<std::size_t>(seat)] = Bob();
            MoveOver(*w.world.form.seats.Tou[static_cast<std::size_t>(seat)]);
            ASSERT_TRUE(w.information.isVisible());
            EXPECT_EQ(w.information.pos(), c.expected[static_cast<std::size_t>(seat)]);
        }
    }
}

TEST(TableHover, InformationShowsThePlayersNineValues)
{
    HoverWorld w;
    w.world.state.table.Detail[2] = Bob();
    MoveOver(*w.world.form.seats.Nid[2]);
    ASSERT_TRUE(w.information.isVisible());
    // Rows in order: name, sex, region, points, credit, logins, disconnects, wins and losses. Sex
    // 1 reads as 男.
    const QStringList values{u"鲍勃"_s, u"男"_s, u"广东"_s, u"1234"_s, u"98"_s,
                             u"77"_s,   u"3"_s,  u"40"_s,   u"12"_s};
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(w.Value(row), values[row]) << row;

    // Sex 0 reads as female; the money and level labels open it too.
    PlayerDetail carol = Bob();
    carol.username = u"Carol"_s;
    carol.Sex = 0;
    w.world.state.table.Detail[1] = carol;
    // The popup is closed first by crossing the table; otherwise it would keep showing the
    // previous player.
    MoveOver(*w.world.form.table.Pic1);
    MoveOver(*w.world.form.seats.Cash[1]);
    EXPECT_EQ(w.Value(0), u"Carol"_s);
    EXPECT_EQ(w.Value(1), u"女"_s);
    MoveOver(*w.world.form.table.Pic1);
    // Sex 2 also reads as 男.
    w.world.state.table.Detail[1].Sex = 2;
    MoveOver(*w.world.form.seats.Level[1]);
    EXPECT_EQ(w.Value(1), u"男"_s);
}

// From one avatar to the next without crossing the table the first popup
// stays; an empty seat opens none.
TEST(TableHover, ASecondAvatarKeepsTheFirstPopupAndAnEmptySeatShowsNothing)
{
    HoverWorld w;
    w.world.state.table.Detail[1] = Bob();
    PlayerDetail dave = Bob();
    dave.username = u"Dave"_s;
    w.world.state.table.Detail[3] = dave;

    // Seat 2 has no detail, so no popup opens.
    MoveOver(*w.world.form.seats.Tou[2]);
    EXPECT_FALSE(w.information.isVisible());

    MoveOver(*w.world.form.seats.Tou[1]);
    const QPoint first = w.information.pos();
    MoveOver(*w.world.form.seats.Tou[3]);
    EXPECT_TRUE(w.information.isVisible());
    EXPECT_EQ(w.Value(0), u"鲍勃"_s);
    EXPECT_EQ(w.information.pos(), first);

    // Crossing the bare table closes the popup, and the next avatar opens a new one with its own
    // player.
    MoveOver(*w.world.form.table.Pic1, QPoint(500, 400));
    EXPECT_FALSE(w.information.isVisible());
    MoveOver(*w.world.form.seats.Tou[3]);
    EXPECT_EQ(w.Value(0), u"Dave"_s);

    // The plug-in asks through the same handler, for seats 0..3 only.
    MoveOver(*w.world.form.table.Pic1, QPoint(500, 400));
    // Seats outside 0..3 are ignored.
    w.hover.Tou_MouseMove(4);
    w.hover.Tou_MouseMove(-1);
    EXPECT_FALSE(w.information.isVisible());
}

TEST(TableHover, DoublingTooltipsOnlyOnceADoublingIsKnown)
{
    HoverWorld w;
    TableControls& table = w.world.form.table;
    // The tooltip takes its number from lblDifen's text, so 4 shows as ×4 even though DiceMultiple
    // is 2.
    table.lblDifen->setText(u"4"_s);
    table.lbwealth->setText(u"10"_s);
    for (QWidget* control : {static_cast<QWidget*>(table.imgBeishu), static_cast<QWidget*>(table.lblDifen),
                             static_cast<QWidget*>(table.Imgwealth), static_cast<QWidget*>(table.lbwealth)})
        MoveOver(*control);
    EXPECT_TRUE(table.imgBeishu->toolTip().isEmpty());
    EXPECT_TRUE(table.lblDifen->toolTip().isEmpty());
    EXPECT_TRUE(table.Imgwealth->toolTip().isEmpty());

    w.world.state.session.DiceMultiple = 2;
    MoveOver(*table.lblDifen);
    // The dice tooltip goes on both the picture and its label, and the wealth pair is left alone.
    EXPECT_EQ(table.imgBeishu->toolTip(), u"骰子加倍 ×4"_s);
    EXPECT_EQ(table.lblDifen->toolTip(), u"骰子加倍 ×4"_s);
    EXPECT_TRUE(table.Imgwealth->toolTip().isEmpty());

    w.world.state.session.WealthMultiple = 10;
    MoveOver(*table.Imgwealth);
    EXPECT_EQ(table.Imgwealth->toolTip(), u"财富加倍 ×10"_s);
    EXPECT_EQ(table.lbwealth->toolTip(), u"财富加倍 ×10"_s);

    // Back to 0 the tooltips stay as they were.
    w.world.state.session.DiceMultiple = 0;
    table.lblDifen->setText(u"8"_s);
    // A multiple of 0 leaves the tooltips as they are; they are not cleared or updated, even
    // though the text now reads 8.
    MoveOver(*table.imgBeishu);
    EXPECT_EQ(table.imgBeishu->toolTip(), u"骰子加倍 ×4"_s);
}

TEST(TableHover, BankButtonHoverAndClick)
{
    HoverWorld w;
    PictureControl& bank = *w.world.form.toolbar.Bank;
    EXPECT_EQ(bank.toolTip(), u"单击打开您的道具仓库"_s);
    // A second hover over the same control loads nothing new, so each picture swap is recorded
    // once.
    MoveOver(bank);
    MoveOver(bank);
    EXPECT_EQ(w.world.journal, QStringList{u"load 451"_s});
    MoveOver(*w.world.form.seats.imgLocation);
    MoveOver(*w.world.form.seats.imgLocation);
    EXPECT_EQ(w.world.journal, (QStringList{u"load 451"_s, u"load 450"_s}));
    // Leaving the bank by way of the location picture restores picture 450 and clears BankHover.
    EXPECT_FALSE(w.world.state.social.BankHover);

    // The click reaches only a loaded plug-in.
    w.world.journal.clear();
    // With the plug-in's state not 1, the click does nothing.
    w.hover.Bank_Click();
    EXPECT_TRUE(w.world.journal.isEmpty());
    w.world.propPlugin.state = 1;
    w.hover.Bank_Click();
    EXPECT_EQ(w.world.journal, QStringList{u"setbankstate 0"_s});
}

// Everything a move over the bare table puts back, in its order.
TEST(TableHover, TheBareTablePutsEveryHoverBackInOrder)
{
    HoverWorld w;
    // Shown, so that moves are reported.
    w.world.form.show();
    PictureControl& tile = w.RaiseMiddleTile();
    w.world.state.table.Detail[2] = Bob();
    w.world.propPlugin.state = 1;
    w.world.seatVideo.cameraOn = true;
    QLabel& tip = *w.world.form.video.Tiplbl;
    tip.show();
    QWidget& video = *w.world.form.video.vshow[2];
    video.resize(160, 120);
    MoveOver(video, QPoint(30, 30));
    MoveOver(*w.world.form.toolbar.Bank);
    MoveOver(*w.world.form.seats.Tou[2]);
    // Puts the claim pictures in a state the bare table has to replace, and so it records 889 and
    // 890.
    w.pictures.LoadGifResource(892, *w.world.form.claims.img_pao[0]);
    w.pictures.LoadGifResource(891, *w.world.form.claims.img_pao[1]);
    w.widgets.Watch(tile, u"tile"_s);
    w.widgets.Watch(w.information, u"Information"_s);
    w.widgets.Watch(tip, u"Tiplbl"_s);
    w.world.journal.clear();

    MoveOver(*w.world.form.table.Pic1, QPoint(500, 300));
    // The order is: toolbar reset, tile dropped, popup hidden, bank picture restored, enlarged
    // video taken away, tip hidden, claim pictures restored.
    EXPECT_EQ(w.world.journal,
              (QStringList{u"ResetButtonHovers"_s, u"tile moved"_s, u"Information hidden"_s, u"load 450"_s,
                           u"ShowCbVideo 2 0 0"_s, u"Tiplbl hidden"_s, u"load 889"_s, u"load 890"_s}));
    EXPECT_EQ(tile.geometry(), QRect(140, 600, 40, 60));

    // A second move finds nothing left to put back.
    w.world.journal.clear();
    MoveOver(*w.world.form.table.Pic1, QPoint(500, 300));
    // The toolbar reset runs on every move, even when there is nothing else to put back.
    EXPECT_EQ(w.world.journal, QStringList{u"ResetButtonHovers"_s});
}

// The raised tile comes down only while the start button is latched, for a
// player, and only with the pointer off the tile and the strip it left.
TEST(TableHover, ARaisedHandTileDropsBackWhenThePointerLeavesIt)
{
    struct Case {
        const char* name;
        QPoint pointer;
        bool latched;
        bool spectator;
        bool dropped;
    };
    // The strip's edge lies between pointer y 655, where the tile stays up, and y 660, where it
    // drops.
    const Case cases[] = {
        {"far away", {500, 300}, true, false, true},
        {"left of it", {140, 620}, true, false, true},
        {"in the strip it left", {160, 655}, true, false, false},
        {"just under the strip", {160, 660}, true, false, true},
        {"start button not latched", {500, 300}, false, false, false},
        {"spectator", {500, 300}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoverWorld w;
        PictureControl& tile = w.RaiseMiddleTile();
        w.world.state.session.ButtonLatched[2] = c.latched;
        w.world.state.launch.SpectatorMode = c.spectator;
        MoveOver(*w.world.form.table.Pic1, c.pointer);
        // Dropping changes only the tile's y, from 590 to 600, and never its size.
        EXPECT_EQ(tile.y(), c.dropped ? 600 : 590);
        EXPECT_EQ(tile.size(), QSize(40, 60));
    }
}

// One ask per visit of a seat's video; crossing the table takes the
// enlarged video away. Without the plug-in nothing is asked.
TEST(TableHover, EnlargedVideoIsAskedOncePerVisit)
{
    HoverWorld w;
    w.world.state.table.Detail[1] = Bob();
    QWidget& video = *w.world.form.video.vshow[1];
    video.resize(160, 120);
    MoveOver(video, QPoint(30, 30));
    // Without the plug-in in state 1, nothing is asked.
    EXPECT_TRUE(w.world.journal.isEmpty());

    w.world.propPlugin.state = 1;
    MoveOver(video, QPoint(30, 30));
    // A second move within the same video does not ask again.
    MoveOver(video, QPoint(40, 30));
    EXPECT_EQ(w.world.journal, QStringList{u"ShowCbVideo 1 1 0"_s});
    // The seat is stored one above the video's index, so vshow[1] is recorded as 2; 0 means that
    // no video is enlarged.
    EXPECT_EQ(w.world.state.social.EnlargedVideoSeat, 2);

    w.world.journal.clear();
    MoveOver(*w.world.form.table.Pic1, QPoint(500, 300));
    EXPECT_TRUE(w.world.journal.contains(u"ShowCbVideo 1 0 0"_s));
    EXPECT_EQ(w.world.state.social.EnlargedVideoSeat, 0);

    // The own camera's frame: a refused ask leaves nothing to take away.
    w.world.journal.clear();
    // The plug-in refuses the next ask, so the enlarged seat stays 0.
    w.world.propPlugin.videoAnswer = false;
    QLabel& own = *w.world.form.video.Proponeself;
    own.resize(100, 80);
    MoveOver(own, QPoint(20, 20));
    // The own camera asks for seat 0 even though it is refused.
    EXPECT_EQ(w.world.journal, QStringList{u"ShowCbVideo 0 1 0"_s});
    EXPECT_EQ(w.world.state.social.EnlargedVideoSeat, 0);

    // An empty seat's video asks nothing.
    w.world.journal.clear();
    MoveOver(*w.world.form.table.Pic1, QPoint(500, 300));
    w.world.journal.clear();
    w.world.form.video.vshow[3]->resize(160, 120);
    // Seat 3 has no detail, so its video asks nothing.
    MoveOver(*w.world.form.video.vshow[3], QPoint(30, 30));
    EXPECT_TRUE(w.world.journal.isEmpty());
}

} // namespace
