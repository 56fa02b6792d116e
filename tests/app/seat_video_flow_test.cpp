/*
 * Drives the seat video path of the table client through the Session double, checking the calls
 * the client makes on the fake video component, the video panels' visibility and the video state.
 * Most tests build a VideoTable, which starts a hand with the camera reporting success, and then
 * fire captured frames, peer frames and peer status changes through the component's events.
 * VideoCalls keeps only the journal lines that name a video-component member, and TakeVideoCalls
 * clears the journal after reading it, so each expectation sees only the calls made since the
 * previous take. Delays and main ticks run on the fake clock's advanceBy, so timed showing is
 * checked exactly. The per-slot values written through peerStates decide how the client treats
 * each slot, so tests set them before firing events.
 */
#include "hand_frames.h"
#include "session_world.h"

#include "core/core_timers.h"
#include "doubles/picture_pixels.h"
#include "doubles/screenshot.h"
#include "platform/bmp_frame.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "video/zoom_video_window.h"
#include "video/zoom_video_windows.h"

#include <QCoreApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace hand_frames;

// Seats by relative seat: carol left (1), bob on top (2), dave right (3).
const QString CarolHex = u"6361726f6c"_s;
// Each name's hex text is the expected second argument of that seat's ConnectPeer call.
const QString BobHex = u"626f62"_s;
const QString DaveHex = u"64617665"_s;

// The calls the client made on the video component, in order.
QStringList VideoCalls(const QStringList& journal)
{
    // A line is matched by its first space-separated word only, so arguments after it do not
    // affect the filter, and lines from other components are dropped.
    static const QStringList members{u"InitCapture"_s,     u"CaptureMode"_s,     u"StartCapture"_s,   u"StopCapture"_s,
                                     u"CloseCapture"_s,    u"VideoServerHost"_s, u"VideoServerPort"_s, u"UserCount"_s,
                                     u"VideoLogin"_s,      u"VideoLogout"_s,     u"ConnectPeer"_s,    u"DisconnectPeer"_s,
                                     u"SendVideoFormat"_s, u"SendVideoValue"_s,  u"SendVideoFrame"_s};
    QStringList calls;
    for (const QString& line : journal) {
        // section with 0,0 takes the text before the first space, or the whole line when it has
        // none.
        if (members.contains(line.section(u' ', 0, 0)))
            calls << line;
    }
    return calls;
}

// A frame of one colour, as a peer's camera sends it.
QByteArray ColourFrame(QColor colour)
{
    // The picture has BmpFrame's fixed size and a single colour, so any sampled pixel tells which
    // frame was drawn.
    QImage picture(BmpFrame::Width, BmpFrame::Height, QImage::Format_RGB32);
    picture.fill(colour);
    return BmpFrame::Encode(picture);
}

// A hand started with the camera working (the program's start found none):
// the own seat's information starts it.
struct VideoTable {
    // The journal is cleared before the hand starts, so the first TakeVideoCalls returns exactly
    // the hand start's video calls.
    VideoTable()
    {
        // With a capture result of 0 the hand start runs the full capture and login sequence that
        // the first test expects.
        s.world.videoComponent.captureResult = 0;
        s.world.journal.clear();
        SeatTableAndStartHand(s);
    }
    VideoEvents& events() { return *s.world.videoComponent.events; }
    // Indexed by slot 0 to 3; tests write these before firing PeerStatus or FrameArrival so the
    // client reads them when it handles the event.
    std::array<int16_t, 4>& peerStates() { return s.world.videoComponent.peerStates; }
    // Deals with an empty tile list; only the deal itself matters to the video path.
    void Deal() { s.Arrive(hand_frames::Deal({})); }
    // Read and clear together, so repeated takes return disjoint slices of the journal.
    QStringList TakeVideoCalls()
    {
        const QStringList calls = VideoCalls(s.world.journal);
        s.world.journal.clear();
        return calls;
    }
    // A hand result arrives once for each seat bit; the teardown test expects the teardown calls
    // only once across all four.
    void EndHand()
    {
        for (int bit : {Own, Left, Top, Right})
            s.Arrive(ServerFrame(CmdHandResult, {{6, bit}}));
    }

    // Declared before the two references below because members initialize in declaration order;
    // both bind into s and would otherwise refer to it before it is constructed.
    Session s;
    VideoPanels& panels = s.form.video;
    VideoState& video = s.state.video;
};

TEST(SeatVideoFlow, TheHandStartLogsInWithTheOwnNameAndShowsTheOwnPicture)
{
    VideoTable t;
    EXPECT_EQ(t.TakeVideoCalls(), (QStringList{"InitCapture", "CaptureMode 2", "StartCapture",
                                               "VideoServerHost 127.0.0.1", "VideoServerPort 8888", "UserCount 3",
                                               "VideoLogin alice"}));
    EXPECT_TRUE(t.video.OwnCameraOn);
    EXPECT_TRUE(t.panels.vcap1->isVisibleTo(t.s.form.table.Pic1));
    EXPECT_TRUE(t.panels.PicLocal[0]->isVisibleTo(t.s.form.table.Pic1));
    // QRect::bottom is top plus height minus one, so bottom plus 1 places the own bar directly
    // under the own picture with no gap.
    EXPECT_EQ(t.panels.PicLocal[0]->y(), t.panels.vcap1->geometry().bottom() + 1);

    // The own camera's frames show in the own picture.
    t.events().FrameCaptured(ColourFrame(Qt::green));
    // One captured frame gives exactly one drawn frame in the own picture.
    EXPECT_EQ(t.panels.vcap1->framesShown(), 1);
    EXPECT_EQ(t.panels.vcap1->lastPicture().pixelColor(80, 60), QColor(Qt::green));
}

TEST(SeatVideoFlow, TheFirstDealConnectsEachTableMateAndLaterTilesNothing)
{
    VideoTable t;
    // Discards the hand start's calls so only the deals' calls are checked.
    t.TakeVideoCalls();
    t.Deal();
    t.s.Arrive(Discard(Left, 0x11));
    // The second deal, after a discard, adds no calls, so the three connects all come from the
    // first deal, in slot order 1, 2, 3.
    t.Deal();
    EXPECT_EQ(t.TakeVideoCalls(), (QStringList{"ConnectPeer 1 " + CarolHex, "ConnectPeer 2 " + BobHex,
                                               "ConnectPeer 3 " + DaveHex}));
}

TEST(SeatVideoFlow, AReadyPeerGetsTheFormatTheModeAndTheLatestOwnFrame)
{
    VideoTable t;
    t.Deal();
    t.TakeVideoCalls();
    // The peer's value is 14 while two statuses arrive; only the second, 14, produces the three
    // sends, so status 13 sends nothing.
    t.peerStates()[2] = 14;
    t.events().PeerStatus(2, 13);
    t.events().PeerStatus(2, 14);
    // No own frame exists yet, so the frame call carries 0.
    EXPECT_EQ(t.TakeVideoCalls(), (QStringList{"SendVideoFormat 2 BMP24 160x120", "SendVideoValue 2 2",
                                               "SendVideoFrame 2 0"}));

    // With the peer's value 5 the capture below sends nothing; the later status 15 still sends all
    // three calls, now with 57654 for the one captured frame.
    t.peerStates()[2] = 5;
    t.events().FrameCaptured(ColourFrame(Qt::green));
    t.events().PeerStatus(2, 15);
    EXPECT_EQ(t.TakeVideoCalls(), (QStringList{"SendVideoFormat 2 BMP24 160x120", "SendVideoValue 2 2",
                                               "SendVideoFrame 2 57654"}));
}

// Full rate gets every frame; a usable peer below it frames 1, 2, 3, 24,
// 45, ...; a peer not yet usable none, and its count stands still.
TEST(SeatVideoFlow, EachPeerGetsTheOwnFramesAtItsRate)
{
    VideoTable t;
    t.Deal();
    // Slot 0 is the own seat and is not sent to; slots 1, 2 and 3 take the values 15, 12 and 5
    // whose outcomes the comment above lists.
    t.peerStates() = {0, 15, 12, 5};
    t.TakeVideoCalls();
    std::array<QList<int>, 4> sent;
    for (int frame = 1; frame <= 50; ++frame) {
        t.events().FrameCaptured(ColourFrame(Qt::green));
        for (const QString& call : t.TakeVideoCalls())
            sent[call.section(u' ', 1, 1).toUInt()] << frame;
    }
    QList<int> every;
    for (int frame = 1; frame <= 50; ++frame)
        every << frame;
    EXPECT_EQ(sent[1], every);
    // After the first three frames the next ones go out 21 frames apart: 24, then 45.
    EXPECT_EQ(sent[2], (QList<int>{1, 2, 3, 24, 45}));
    EXPECT_EQ(sent[3], QList<int>());
    // The send count for a slot that got no frame stays at 0.
    EXPECT_EQ(t.video.VideoSendCount[3], 0);
}

TEST(SeatVideoFlow, TheFirstFrameOfASeatOpensItsPanelAndShowsThirtyMillisecondsLater)
{
    VideoTable t;
    t.Deal();
    t.peerStates()[1] = 14;
    QWidget* table = t.s.form.table.Pic1;
    t.events().FrameArrival(1, ColourFrame(Qt::red));
    // The first frame opens the border, bar and picture and marks the seat shown at once, but
    // draws nothing until the delay passes.
    EXPECT_TRUE(t.panels.ImgKuang[1]->isVisibleTo(table));
    EXPECT_TRUE(t.panels.PicLocal[1]->isVisibleTo(table));
    EXPECT_TRUE(t.panels.vshow[1]->isVisibleTo(table));
    EXPECT_TRUE(t.video.VideoShown[1]);
    EXPECT_EQ(t.panels.vshow[1]->framesShown(), 0);
    // 29 then 1 more millisecond checks the 30 ms boundary exactly: nothing at 29, the first frame
    // at 30.
    t.s.world.clock.advanceBy(29);
    EXPECT_EQ(t.panels.vshow[1]->framesShown(), 0);
    t.s.world.clock.advanceBy(1);
    ASSERT_EQ(t.panels.vshow[1]->framesShown(), 1);
    EXPECT_EQ(t.panels.vshow[1]->lastPicture().pixelColor(80, 60), QColor(Qt::red));

    // The frames that follow are drawn as they come.
    t.events().FrameArrival(1, ColourFrame(Qt::blue));
    // Once the seat is shown, a new frame is drawn at once with no further clock advance.
    EXPECT_EQ(t.panels.vshow[1]->framesShown(), 2);
    EXPECT_EQ(t.panels.vshow[1]->lastPicture().pixelColor(80, 60), QColor(Qt::blue));
    // The seat keeps the latest frame's bytes, not the first one's.
    EXPECT_EQ(t.video.VideoFrame[1], ColourFrame(Qt::blue));
}

// Seat 2's frames are kept even while its link is not usable yet, seat 1's
// only when they may be drawn; neither is drawn.
TEST(SeatVideoFlow, FramesOfALinkNotYetUsableAreNotDrawn)
{
    VideoTable t;
    t.Deal();
    // Both slots hold the same value 5, yet only slot 2's frame is kept, as the comment above
    // states.
    t.peerStates() = {0, 5, 5, 0};
    t.events().FrameArrival(1, ColourFrame(Qt::red));
    t.events().FrameArrival(2, ColourFrame(Qt::blue));
    // 100 ms is well past the 30 ms delay, so any pending draw would have run.
    t.s.world.clock.advanceBy(100);
    EXPECT_TRUE(t.video.VideoFrame[1].isEmpty());
    EXPECT_EQ(t.video.VideoFrame[2], ColourFrame(Qt::blue));
    for (int seat : {1, 2}) {
        EXPECT_FALSE(t.panels.ImgKuang[seat]->isVisibleTo(t.s.form.table.Pic1));
        EXPECT_EQ(t.panels.vshow[seat]->framesShown(), 0);
    }
}

TEST(SeatVideoFlow, TheHandResultTearsTheVideoDownOnceAndTheNextHandLogsInAgain)
{
    VideoTable t;
    t.Deal();
    // All three peers get 14, the value that lets a seat's frame be drawn in the tests above.
    t.peerStates() = {0, 14, 14, 14};
    t.events().FrameArrival(2, ColourFrame(Qt::red));
    t.s.world.clock.advanceBy(100);
    ASSERT_TRUE(t.panels.vshow[2]->isVisibleTo(t.s.form.table.Pic1));
    t.TakeVideoCalls();

    t.EndHand();
    // Teardown runs in this order: each slot's peer is disconnected, then capture stops, then the
    // video login ends.
    EXPECT_EQ(t.TakeVideoCalls(), (QStringList{"DisconnectPeer 1", "DisconnectPeer 2", "DisconnectPeer 3",
                                               "StopCapture", "VideoLogout"}));
    EXPECT_FALSE(t.panels.vshow[2]->isVisibleTo(t.s.form.table.Pic1));
    EXPECT_FALSE(t.panels.vcap1->isVisibleTo(t.s.form.table.Pic1));
    // The seat's portrait is visible again once its video panel hides.
    EXPECT_TRUE(t.s.form.seats.Tou[2]->isVisibleTo(t.s.form.table.Pic1));
    EXPECT_TRUE(t.video.VideoFrame[2].isEmpty());
    EXPECT_FALSE(t.video.OwnCameraOn);

    // A new hand start with the camera down runs the whole capture and login sequence again, and
    // the deal after it reconnects each seat.
    t.s.Arrive(ServerFrame(CmdHandStart, {{6, 1}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
    t.Deal();
    EXPECT_EQ(t.TakeVideoCalls(),
              (QStringList{"InitCapture", "CaptureMode 2", "StartCapture", "VideoServerHost 127.0.0.1",
                           "VideoServerPort 8888", "UserCount 3", "VideoLogin alice", "ConnectPeer 1 " + CarolHex,
                           "ConnectPeer 2 " + BobHex, "ConnectPeer 3 " + DaveHex}));
}

TEST(SeatVideoFlow, WithTheVideoSwitchOffAHandTouchesNoVideoLink)
{
    Session s;
    // The switch is turned off before the hand starts, so not even capture is initialised during
    // setup.
    s.state.video.VideoEnabled = false;
    s.world.videoComponent.captureResult = 0;
    s.world.journal.clear();
    SeatTableAndStartHand(s);
    s.Arrive(Deal({}));
    s.Arrive(Discard(Left, 0x11));
    for (int bit : {Own, Left, Top, Right})
        s.Arrive(ServerFrame(CmdHandResult, {{6, bit}}));
    // A whole hand, including the deal, a discard and all four results, leaves no video call in
    // the journal.
    EXPECT_EQ(VideoCalls(s.world.journal), QStringList());
}

// A frame on a slot that carries nobody finds no seat, even one emptied by a
// player who left: the seat's picture stays empty when the player asks for it.
TEST(SeatVideoFlow, AFrameFromASlotWithoutAPlayerNeverShowsAtAnEmptySeat)
{
    // Slot 0 is the own seat, 3 is the seat emptied below, and 7 and -2 lie outside the slots;
    // each value gets a fresh table so one slot's result cannot carry into the next.
    for (const int16_t slot : {int16_t{0}, int16_t{3}, int16_t{7}, int16_t{-2}}) {
        SCOPED_TRACE(slot);
        VideoTable t;
        t.Deal();
        // The right seat's player leaves; the assertion confirms seat 3 holds no name before the
        // frame arrives.
        t.s.Arrive(ServerFrame(CmdPlayerLeave, {{6, Right}, {11, 1}}, "dave"));
        ASSERT_TRUE(t.s.state.table.custom[3].Name.isEmpty());
        t.events().FrameArrival(slot, ColourFrame(Qt::red));
        EXPECT_TRUE(t.video.VideoFrame[3].isEmpty());

        // Showing and clicking the seat's picture button acts as the player asking for it; 100 ms
        // lets any delayed draw run.
        t.panels.ImgShow[3]->show();
        emit t.panels.ImgShow[3]->clicked();
        t.s.world.clock.advanceBy(100);
        EXPECT_EQ(t.panels.vshow[3]->framesShown(), 0);
    }
}

// Bytes that are no picture, or a picture too large, neither open a seat's
// panel nor replace the last good picture a photo or a reopening would use.
TEST(SeatVideoFlow, AnUnreadableFrameNeitherOpensAPanelNorReplacesTheSeatsPicture)
{
    // The frame starts as a valid encoding but is padded to one byte over MaxDecodeBytes; the list
    // also holds non-picture bytes, an empty array and a frame cut to half its size.
    QByteArray tooLarge = ColourFrame(Qt::blue);
    tooLarge.resize(BmpFrame::MaxDecodeBytes + 1);
    const QList<QByteArray> unreadable{QByteArray("garbage"), QByteArray(), tooLarge,
                                       ColourFrame(Qt::blue).left(BmpFrame::Bytes / 2)};
    VideoTable t;
    t.Deal();
    t.peerStates()[2] = 14;
    // All bad frames arrive before any good one, so none of them may open the panel or mark the
    // seat shown.
    for (const QByteArray& frame : unreadable)
        t.events().FrameArrival(2, frame);
    t.s.world.clock.advanceBy(100);
    EXPECT_FALSE(t.panels.ImgKuang[2]->isVisibleTo(t.s.form.table.Pic1));
    EXPECT_FALSE(t.video.VideoShown[2]);
    EXPECT_TRUE(t.video.VideoFrame[2].isEmpty());

    // A good red frame and 100 ms for its delayed draw give the seat a picture, which the same bad
    // frames must then leave in place.
    t.events().FrameArrival(2, ColourFrame(Qt::red));
    t.s.world.clock.advanceBy(100);
    for (const QByteArray& frame : unreadable)
        t.events().FrameArrival(2, frame);
    EXPECT_EQ(t.video.VideoFrame[2], ColourFrame(Qt::red));
    EXPECT_EQ(t.panels.vshow[2]->lastPicture().pixelColor(80, 60), QColor(Qt::red));
    // framesRefused stays 0, so the bad bytes never reach the picture control.
    EXPECT_EQ(t.panels.vshow[2]->framesRefused(), 0);
}

// A ready status for a slot that carries no peer, or no slot at all, sends
// nothing to the video server.
TEST(SeatVideoFlow, AReadyStatusForAFreeOrUnknownSlotSendsNothing)
{
    VideoTable t;
    t.Deal();
    // Dave leaves, freeing slot 3; slots 0, 4 and -1 are the own slot and two outside the range.
    t.s.Arrive(ServerFrame(CmdPlayerLeave, {{6, Right}, {11, 1}}, "dave"));
    t.TakeVideoCalls();
    for (const int16_t slot : {int16_t{3}, int16_t{0}, int16_t{4}, int16_t{-1}})
        t.events().PeerStatus(slot, 14);
    EXPECT_EQ(t.TakeVideoCalls(), QStringList());
}

TEST(SeatVideoFlow, ATableWithThreeRemoteVideos)
{
    // The same checks run at two screen sizes, each with real picture resources and a shown form
    // so the grabs hold real pixels.
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        s.world.videoComponent.captureResult = 0;
        SeatTableAndStartHand(s);
        s.Arrive(Deal({0x13, 0x13, 0x15, 0x15, 0x15, 0x15, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43}));
        s.form.show();
        s.world.videoComponent.peerStates = {0, 14, 14, 14};
        VideoEvents& events = *s.world.videoComponent.events;
        // Index 0 is the own camera's colour and 1 to 3 each remote seat's, so each sampled pixel
        // identifies its source.
        const QColor colours[4] = {Qt::yellow, QColor(200, 40, 40), QColor(40, 160, 60), QColor(50, 80, 200)};
        events.FrameCaptured(ColourFrame(colours[0]));
        for (int16_t slot = 1; slot <= 3; ++slot)
            events.FrameArrival(slot, ColourFrame(colours[slot]));
        s.world.clock.advanceBy(100);
        // The top seat's video enlarged, over the table as the player sees it.
        ZoomVideoWindows& zoom = s.client.zoomWindows();
        zoom.ToggleZoom(2);
        s.world.clock.advanceBy(100);
        // A frame after the zoom window opens gives it something to draw.
        events.FrameArrival(2, ColourFrame(colours[2]));
        ASSERT_TRUE(zoom.IsShown(2));

        // Lets pending paints and layouts run before the form is grabbed.
        QCoreApplication::processEvents();
        const QImage shot = s.form.grab().toImage();
        QImage seen = shot;
        ZoomVideoWindow& window = *zoom.Window(2);
        const QPoint zoomAt = s.form.mapFromGlobal(window.mapToGlobal(QPoint(0, 0)));
        // The zoom window is grabbed on its own and painted onto a copy of the form's grab at its
        // mapped position, so the kept screenshot shows it over the table.
        QPainter(&seen).drawImage(zoomAt, window.grab().toImage());
        const QSize size = s.form.size();
        KeepScreenshot(seen, u"seat-video-%1x%2.png"_s.arg(size.width()).arg(size.height()));
        // The zoom window's rectangle must lie wholly inside the form.
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(QRect(zoomAt, window.size())))
            << "the zoom window opens over the table";
        const QPoint zoomMiddle = zoomAt + window.vshow().mapTo(&window, window.vshow().rect().center());
        EXPECT_EQ(seen.pixelColor(zoomMiddle), colours[2]);
        ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
        for (int seat = 1; seat <= 3; ++seat) {
            QWidget* picture = s.form.video.vshow[seat];
            ASSERT_TRUE(picture->isVisible());
            EXPECT_TRUE(s.form.video.ImgKuang[seat]->geometry().contains(picture->geometry()));
            const QPoint middle = picture->mapTo(&s.form, picture->rect().center());
            // Seat pictures are sampled from the plain grab, so the zoom window painted onto the
            // copy cannot cover them.
            EXPECT_EQ(shot.pixelColor(middle), colours[seat]) << seat;
        }
        const QPoint own = s.form.video.vcap1->mapTo(&s.form, s.form.video.vcap1->rect().center());
        EXPECT_EQ(shot.pixelColor(own), colours[0]);

        // Every bar shows its buttons' own pictures, from the first showing
        // on: album, zoom, photo and video off under the own picture; close,
        // zoom, photo and a blank under the others.
        const int ownButtons[4] = {863, 851, 852, 853};
        // The per-role order matches the comment above, one list for the own bar and one for every
        // other seat.
        const int seatButtons[4] = {850, 851, 852, 858};
        for (int seat = 0; seat < 4; ++seat) {
            ASSERT_TRUE(s.form.video.PicLocal[seat]->isVisible()) << seat;
            for (int role = 0; role < 4; ++role) {
                // The buttons sit four per seat, so seat and role give index 4 times seat plus
                // role.
                PictureControl& button = *s.form.video.ImCmd[4 * seat + role];
                EXPECT_EQ(button.resourceId(), seat == 0 ? ownButtons[role] : seatButtons[role]) << seat << role;
                ExpectDrawsItsPictureUnchanged(button);
            }
        }
        // The bar's geometry is relative to the table, so it is shifted by the table's position
        // into form coordinates; the crop reaches 130 pixels up to take in the own picture above
        // the bar.
        const QRect ownBar = s.form.video.PicLocal[0]->geometry().translated(s.form.table.Pic1->pos());
        KeepScreenshot(shot.copy(ownBar.adjusted(-10, -130, 10, 10)),
                       u"own-video-bar-%1x%2.png"_s.arg(size.width()).arg(size.height()));
    }
}

} // namespace

// A seat's enlarged video follows its frames, and the hand's end hides it.
TEST(SeatVideoFlow, AnOpenZoomWindowShowsTheSeatsFramesUntilTheHandEnds)
{
    VideoTable t;
    t.Deal();
    t.peerStates()[1] = 14;
    t.events().FrameArrival(1, ColourFrame(Qt::red));
    // 30 ms lets the first frame draw before the zoom window opens.
    t.s.world.clock.advanceBy(30);
    ZoomVideoWindows& zoom = t.s.client.zoomWindows();
    zoom.ToggleZoom(1);
    ASSERT_TRUE(zoom.IsShown(1));
    t.s.world.clock.advanceBy(100);
    t.events().FrameArrival(1, ColourFrame(Qt::green));
    ASSERT_NE(zoom.Window(1), nullptr);
    // At least one rather than exactly one, since the zoom window may also have drawn the earlier
    // frame.
    ASSERT_GE(zoom.Window(1)->vshow().framesShown(), 1);
    EXPECT_EQ(zoom.Window(1)->vshow().lastPicture().pixelColor(80, 60), QColor(Qt::green));

    t.EndHand();
    EXPECT_FALSE(zoom.IsShown(1));
}

// The camera's start shows the own picture at once and again on the fourth
// main tick, over whatever covered it meanwhile.
TEST(SeatVideoFlow, TheOwnPictureIsShownAgainOnTheFourthTickAfterTheCameraStarts)
{
    VideoTable t;
    t.Deal();
    // The hand's end turns the own camera off, so the player frame below starts it again.
    t.EndHand();
    ASSERT_FALSE(t.video.OwnCameraOn);
    // The own seat's information again, as the server sends it between hands.
    const Frame own = PlayerFrame({.seat = 15, .account = "alice", .username = u"爱丽丝"_s, .showId = "10086",
                                   .faceId = "w2", .sex = 0, .coins = 12000});
    // The frame goes through the socket's data handler as one frame's raw bytes.
    t.s.world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(own.data()), FrameSize));
    int ticks = 0;
    // The 20-tick bound makes a camera that never starts fail the assertion below instead of
    // looping forever.
    while (!t.s.state.tick.ShowVideoPending && ticks < 20) {
        t.s.world.clock.advanceBy(CoreTimers::TickIntervalMs);
        ++ticks;
    }
    ASSERT_TRUE(t.s.state.tick.ShowVideoPending) << "the camera's start arms the second showing";
    EXPECT_TRUE(t.panels.vcap1->isVisibleTo(t.s.form.table.Pic1)) << "shown at once";
    // The tick that started the camera counted already.
    EXPECT_EQ(t.s.state.tick.ShowVideoTicks, 1);
    // Hiding the picture acts as something covering it; ticks 2 and 3 leave it hidden and the
    // fourth shows it again and clears the pending state.
    t.panels.vcap1->hide();
    for (int tick = 2; tick <= 3; ++tick) {
        t.s.world.clock.advanceBy(CoreTimers::TickIntervalMs);
        EXPECT_FALSE(t.panels.vcap1->isVisibleTo(t.s.form.table.Pic1)) << tick;
    }
    t.s.world.clock.advanceBy(CoreTimers::TickIntervalMs);
    EXPECT_TRUE(t.panels.vcap1->isVisibleTo(t.s.form.table.Pic1));
    EXPECT_FALSE(t.s.state.tick.ShowVideoPending);
    EXPECT_EQ(t.s.state.tick.ShowVideoTicks, 0);
}

// Leaving the table forgets every seat's video: its panel state, its last
// frame, and its zoom window, which the next table opens afresh.
TEST(SeatVideoFlow, LeavingTheTableForgetsEachSeatsVideoAndItsZoomWindow)
{
    VideoTable t;
    t.Deal();
    // Slot 3 gets 12, whose first own frame is sent, as the rate test shows, so the capture below
    // counts one send for it.
    t.peerStates() = {0, 14, 15, 12};
    for (int16_t slot = 1; slot <= 3; ++slot)
        t.events().FrameArrival(slot, ColourFrame(Qt::red));
    t.events().FrameCaptured(ColourFrame(Qt::green));
    t.s.world.clock.advanceBy(100);
    ZoomVideoWindows& zoom = t.s.client.zoomWindows();
    zoom.ToggleZoom(2);
    ASSERT_TRUE(zoom.IsShown(2));
    // Index 3 times 4 is seat 3's first button, the close button in the bar's order.
    emit t.panels.ImCmd[3 * 4]->clicked(); // closes seat 3's video
    ASSERT_TRUE(t.video.VideoClosed[3]);
    ASSERT_EQ(t.video.VideoSendCount[3], 1);
    t.TakeVideoCalls();

    t.s.Arrive(ServerFrame(CmdSessionEnd, {}));
    const QStringList calls = t.TakeVideoCalls();
    // Exactly one logout is expected; the joined call list is printed when that fails.
    EXPECT_EQ(calls.filter(u"VideoLogout"_s).size(), 1) << calls.join(u", "_s).toStdString();
    // The zoom window is gone rather than hidden, so the next table opens a new one.
    EXPECT_EQ(zoom.Window(2), nullptr);
    for (int seat = 1; seat <= 3; ++seat) {
        EXPECT_FALSE(t.video.VideoShown[seat]) << seat;
        EXPECT_FALSE(t.video.VideoClosed[seat]) << seat;
        EXPECT_EQ(t.video.VideoSendCount[seat], 0) << seat;
        EXPECT_TRUE(t.video.VideoFrame[seat].isEmpty()) << seat;
        EXPECT_FALSE(t.panels.vshow[seat]->isVisibleTo(t.s.form.table.Pic1)) << seat;
    }
}
