#include "hand_frames.h"
#include "session_world.h"
#include "spectator_frames.h"

#include "doubles/picture_pixels.h"
#include "doubles/screenshot.h"
#include "protocol/gbk_codec.h"
#include "ui/picture_control.h"
#include "table/seams/seat_slots.h"
#include "ui/picture_resources.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// The pointer and the keyboard as the window system gives them to the table
// window: the window finds the control under the pointer and the control
// that holds its focus, and Qt hands a click's focus on as it does for a
// real click.
QPoint Middle(const MainForm& form, const QWidget& control)
{
    return control.mapTo(&form, control.rect().center());
}

void PointerTo(MainForm& form, QPoint at)
{
    QTest::mouseMove(form.windowHandle(), at);
}

void ClickAt(MainForm& form, QPoint at)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void Type(MainForm& form, const char* letters)
{
    for (const char* letter = letters; *letter; ++letter)
        QTest::keyClick(form.windowHandle(), *letter);
}

// A spot of the table picture with nothing lying on it.
QPoint BareTable(const MainForm& form)
{
    const QWidget& table = *form.table.Pic1;
    for (int y = table.height() / 4; y < table.height() / 2; y += 7) {
        for (int x = table.width() / 3; x < 2 * table.width() / 3; x += 7) {
            if (!table.childAt(x, y))
                return table.mapTo(&form, QPoint(x, y));
        }
    }
    ADD_FAILURE() << "no bare spot on the table";
    return {};
}

int ButtonPicture(const Session& s, int entry)
{
    return s.state.pictureIds.ButtonPicIds[static_cast<std::size_t>(entry)].toInt();
}

// The ButtonPicIds entry of a toolbar button's picture, normal or hovered,
// once a hand has started (the ready button says "continue").
int ToolbarEntry(int button, bool hovered)
{
    const int normal = button < 2 ? 2 * button : button == 2 ? 6 : 2 * button + 2;
    return normal + (hovered ? 1 : 0);
}

// The pointer over each toolbar button shows its hover picture in the
// window; over the bare table every button shows its own again.
TEST(TablePointerFlow, EachToolbarButtonShowsItsHoverPictureUnderThePointer)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        SeatTableAndStartHand(s);
        s.form.show();
        const auto& buttons = s.form.toolbar.AnNiu;
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
            SCOPED_TRACE(i);
            PointerTo(s.form, Middle(s.form, *buttons[i]));
            EXPECT_EQ(buttons[i]->resourceId(), ButtonPicture(s, ToolbarEntry(i, true)));
            if (i == 2) {
                QCoreApplication::processEvents();
                ExpectDrawsItsPictureUnchanged(*buttons[i]);
                const QRect bar = buttons[0]->geometry().united(buttons[8]->geometry()).adjusted(-40, -40, 40, 40);
                KeepScreenshot(s.form.grab(bar.translated(s.form.table.Pic1->pos()).intersected(s.form.rect())).toImage(),
                               u"toolbar-hover-%1x%2.png"_s.arg(screen.width()).arg(screen.height()));
            }
        }
        PointerTo(s.form, BareTable(s.form));
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
            EXPECT_EQ(buttons[i]->resourceId(), ButtonPicture(s, ToolbarEntry(i, false))) << i;
    }
}

// A click on a picture lying on the table leaves the keyboard in the chat
// box: typing after the send or the ready button goes on in the box, and a
// button that opens a window of its own leaves the box as the table
// window's focus. A click on the bare table takes the keyboard to the table.
TEST(TablePointerFlow, AClickOnAPictureOnTheTableLeavesTheKeyboardInTheChatBox)
{
    Session s;
    s.world.videoComponent.captureResult = 0;
    hand_frames::DealTheOpeningHand(s, 0x14);
    s.form.show();
    s.Arrive(hand_frames::Offer(8));
    MainForm& form = s.form;
    QLineEdit& chat = *form.chat.Chat;
    s.state.session.ButtonLatched[2] = false;

    // In an order that keeps each shown until its click: a claim button
    // takes the others away, the ready button clears the table.
    std::vector<std::pair<QString, QWidget*>> pictures;
    pictures.emplace_back(u"bank"_s, form.toolbar.Bank);
    pictures.emplace_back(u"own zoom button"_s, form.video.ImCmd[1]);
    pictures.emplace_back(u"own photo button"_s, form.video.ImCmd[2]);
    // A tile of the wall: a tile of the own hand would be discarded.
    const SeatRecord& own = s.state.table.custom[0];
    for (int image = TableControls::TileCount - 1; image >= 0; --image) {
        const bool inOwnHand = std::any_of(own.Hand.begin(), own.Hand.end(),
                                           [image](const HandSlot& slot) { return slot.ImageIndex == image; });
        if (!inOwnHand && form.table.MJ_Image[image]->isVisible()) {
            pictures.emplace_back(u"wall tile"_s, form.table.MJ_Image[image]);
            break;
        }
    }
    const auto offered = std::find_if(form.claims.Operation.begin(), form.claims.Operation.end(),
                                       [](const PictureControl* button) { return button->isVisible(); });
    ASSERT_NE(offered, form.claims.Operation.end()) << "no claim offered";
    pictures.emplace_back(u"claim button"_s, *offered);
    for (const int i : {0, 1, 3, 4, 5, 6, 7, 8, 2})
        pictures.emplace_back(u"toolbar button %1"_s.arg(i), form.toolbar.AnNiu[i]);

    for (const auto& [name, picture] : pictures) {
        SCOPED_TRACE(name.toStdString());
        if (form.isMinimized())
            form.showNormal();
        ASSERT_TRUE(picture->isVisible());
        ClickAt(form, Middle(form, chat));
        ASSERT_EQ(form.focusWidget(), &chat);
        ClickAt(form, Middle(form, *picture));
        EXPECT_EQ(form.focusWidget(), &chat);
    }

    // The send and the ready buttons: what is typed next goes into the box.
    for (const int button : {0, 2}) {
        SCOPED_TRACE(button);
        s.state.session.ButtonLatched[2] = false;
        s.world.clock.advanceBy(1000);
        ClickAt(form, Middle(form, chat));
        Type(form, "hello");
        ClickAt(form, Middle(form, *form.toolbar.AnNiu[button]));
        Type(form, "abc");
        EXPECT_EQ(chat.text(), button == 0 ? u"abc"_s : u"helloabc"_s);
        chat.clear();
    }

    ClickAt(form, BareTable(form));
    EXPECT_EQ(form.focusWidget(), form.table.Pic1);
}

// The chat box and the system message lines lie above the own seat's labels
// that reach over their left edges: a click there focuses the box and the
// line typed after it goes out whole; the pointer there opens no popup.
TEST(TablePointerFlow, TheChatBoxsLeftEdgeIsTheChatBoxsNotTheLabelsOverIt)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        Session s{nullptr, screen};
        SeatTableAndStartHand(s);
        s.form.show();
        MainForm& form = s.form;
        QLineEdit& chat = *form.chat.Chat;
        const QPoint leftEdge = chat.mapTo(&form, QPoint(4, chat.height() / 2));
        ASSERT_TRUE(form.seats.Cash[0]->geometry().contains(chat.geometry().topLeft() + QPoint(4, 0)) ||
                    form.seats.Level[0]->geometry().contains(chat.geometry().topLeft() + QPoint(4, chat.height() / 2)))
            << "the own seat's labels reach over the box";
        ASSERT_TRUE(form.seats.Nid[0]->geometry().intersects(form.toolbar.Sysmsg[0]->geometry()));

        PointerTo(form, leftEdge);
        EXPECT_FALSE(s.client.information().isVisible());
        PointerTo(form, form.toolbar.Sysmsg[0]->mapTo(&form, QPoint(4, 4)));
        EXPECT_FALSE(s.client.information().isVisible());

        ClickAt(form, leftEdge);
        EXPECT_EQ(form.focusWidget(), &chat);
        Type(form, "hello");
        s.TakeSent();
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
        s.world.clock.advanceBy(200);
        QString sentText;
        for (const QByteArray& frame : s.TakeSent()) {
            if (frame.size() == FrameSize && frame[3] == CmdChat)
                sentText = gbk::decode(QByteArrayView(frame.mid(16).constData()));
        }
        EXPECT_EQ(sentText, u"爱丽丝说道: hello"_s);

        // The system message line takes its click as well.
        ClickAt(form, form.toolbar.Sysmsg[1]->mapTo(&form, QPoint(4, 4)));
        EXPECT_EQ(form.focusWidget(), form.toolbar.Sysmsg[1]);
    }
}

// The deal raises every dealt tile and the claim offer its buttons: the
// chat box and the message lines still lie in front of all of them.
TEST(TablePointerFlow, TheChatBoxAndTheMessageLinesStayInFrontThroughTheDealAndAClaimOffer)
{
    using namespace hand_frames;
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        Session s{nullptr, screen};
        DealTheOpeningHand(s, 0x14);
        s.Arrive(Discard(Top, 0x23));
        s.Arrive(Offer(1 + 8));
        ASSERT_FALSE(s.form.claims.Operation[1]->isHidden()) << "the pung is offered";

        const QObjectList& stacking = s.form.table.Pic1->children();
        ASSERT_GE(stacking.size(), 3);
        const QObjectList front = stacking.mid(stacking.size() - 3);
        std::string inFront;
        for (const QObject* control : front)
            inFront += std::string(control->metaObject()->className()) + " ";
        EXPECT_EQ(front, (QObjectList{s.form.chat.Chat, s.form.toolbar.Sysmsg[0], s.form.toolbar.Sysmsg[1]}))
            << inFront;
    }
}

// Web panel 2 shows below the seat change's banner, and its bottom rows
// reach over the message lines: the page lies in front of them there while
// it shows.
TEST(TablePointerFlow, TheSeatChangesWebPanelLiesOverTheMessageLines)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        SeatTableAndStartHand(s, "http://ad.example/t1");
        s.world.clock.advanceBy(20000);
        // The next dealer arms the seat change; the continue notice starts it.
        s.Arrive(ServerFrame(CmdContinue, {{6, 8}, {15, 2}}));
        s.Arrive(ServerFrame(CmdContinue, {{11, 1}, {13, 1}, {15, 0}}));
        QWidget& panel = *s.form.chat.WebBrowser2;
        ASSERT_FALSE(panel.isHidden());

        const QWidget& table = *s.form.table.Pic1;
        const QRect overLines = panel.geometry().intersected(s.form.toolbar.Sysmsg[0]->geometry());
        ASSERT_FALSE(overLines.isEmpty()) << "the panel reaches over the first line";
        for (const int x : {overLines.left(), overLines.center().x(), overLines.right()}) {
            SCOPED_TRACE(x);
            QWidget* const hit = table.childAt(x, panel.geometry().bottom());
            EXPECT_TRUE(hit == &panel || panel.isAncestorOf(hit))
                << (hit && hit->parentWidget() ? hit->parentWidget()->metaObject()->className() : "nothing");
        }

        // The double draws no page: a plain one shows where it lies.
        panel.setAutoFillBackground(true);
        panel.setPalette(QPalette(Qt::white));
        KeepScreenshot(s.form.grab().toImage(),
                       u"web-panel-2-over-the-lines-%1x%2.png"_s.arg(screen.width()).arg(screen.height()));

        // The next dealer hides the panel: the line is in front there again.
        s.Arrive(ServerFrame(CmdContinue, {{6, 8}, {15, 2}}));
        ASSERT_TRUE(panel.isHidden());
        QWidget* const line = s.form.toolbar.Sysmsg[0];
        QWidget* const hit = table.childAt(overLines.center().x(), panel.geometry().bottom());
        EXPECT_TRUE(hit == line || line->isAncestorOf(hit));
        EXPECT_FALSE(s.world.exit.ended());
    }
}

// A disabled picture keeps its picture's colours: a click on it does
// nothing, and that is all. The spectator's first toolbar buttons are
// disabled by the round's setup with their hover pictures.
TEST(TablePointerFlow, ADisabledToolbarButtonShowsItsPictureInItsOwnColours)
{
    using namespace spectator_frames;
    using namespace hand_frames;
    ResourcePictureLoader pictures;
    Session s{&pictures, QSize(1024, 768), WatcherLaunchLine};
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    s.Arrive(PlayerWithUserId({.seat = Top, .account = "bob", .username = "Bob"}, 17));
    s.Arrive(PlayerWithUserId({.seat = Left, .account = "carol", .username = "Carol"}, 18));
    s.Arrive(PlayerWithUserId({.seat = Own, .account = "alice", .username = "Alice"}, WatchedUserId));
    s.Arrive(PlayerWithUserId({.seat = Right, .account = "dave", .username = "Dave"}, 19));
    s.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, 0x29}, {15, 0x28}}));
    s.form.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PictureControl& button = *s.form.toolbar.AnNiu[i];
        ASSERT_FALSE(button.isEnabled());
        ASSERT_EQ(button.resourceId(), ButtonPicture(s, 2 * i + 1));
        ExpectDrawsItsPictureUnchanged(button);
    }
}

} // namespace
