/*
 * Tests ucAniGIF as a control on a form: loading from bytes, files and URLs, how each stretch mode
 * sizes it, the checking and clamping of property values, painting over its parent, mirroring,
 * saving and reading properties, and the mouse pointer and mouse events. Tests that need real
 * paints and resizes first call ShowParent. Remote loads go through LoadRemote, which runs an
 * event loop until the control signals success or failure. WrittenFileUrl turns test files into
 * file: URLs, so the fetcher reads local files.
 */
#include "control_fixture.h"

#include "anigif/property_bag.h"
#include "platform/network_url_fetcher.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <limits>

namespace {

const std::vector<quint32> Rgb = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

class Control : public ControlTest {
protected:
    // A white window, on screen, so that paints take place.
    void ShowParent()
    {
        parent->setStyleSheet(QStringLiteral("background: white"));
        parent->show();
        QWindow* window = parent->windowHandle();
        // Waits up to 100 rounds of 10 ms for the window to be exposed, then one more pass handles
        // what was posted meanwhile.
        for (int i = 0; i < 100 && !(window && window->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }
};

// Frame 1 fills the screen with index 1 (red). Frame 2 draws index 3 (blue) over the 90 x 130
// rectangle at 46,4, with index 0 transparent. Later tests rely on this geometry.
QByteArray WinAnimation()
{
    // 150 x 143 like the win animations: a full opaque frame, then a
    // transparent sub-rectangle that restores the background.
    return GifBuilder(150, 143, Rgb)
        .control(10, 1)
        .solid(0, 0, 150, 143, 1)
        .control(10, 2, 0)
        .solid(46, 4, 90, 130, 3)
        .trailer();
}

TEST_F(Control, LoadingAByteArrayReportsFramesAndSize)
{
    // The second argument comes back from resourceId.
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(WinAnimation(), 876));
    EXPECT_EQ(control->FrameCount(), 2);
    EXPECT_EQ(control->ActualWidth(), 150);
    EXPECT_EQ(control->ActualHeight(), 143);
    EXPECT_EQ(control->resourceId(), 876);
    // Stretch 1 fits the 150 x 150 control to the picture.
    EXPECT_EQ(control->size(), QSize(150, 143));

    // A failed load empties the control: no frames, frame 0, resource id 0 and no kept bytes.
    EXPECT_FALSE(control->LoadAnimatedGIF_Array(QByteArray("GIF88a not a picture")));
    EXPECT_EQ(control->FrameCount(), 0);
    EXPECT_EQ(control->CurrentFrame(), 0);
    EXPECT_EQ(control->resourceId(), 0);
    EXPECT_TRUE(control->GifBytes().isEmpty());
}

TEST_F(Control, LoadingAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("win.gif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WinAnimation());
    file.close();
    EXPECT_TRUE(control->LoadAnimatedGIF_File(path));
    EXPECT_EQ(control->FrameCount(), 2);
    // A path that does not exist clears the control.
    EXPECT_FALSE(control->LoadAnimatedGIF_File(dir.filePath(QStringLiteral("missing.gif"))));
    EXPECT_EQ(control->FrameCount(), 0);
}

TEST_F(Control, StretchModesSizeTheControl)
{
    const struct {
        int stretch;
        QSize before;
        QSize after;
    } cases[] = {
        {1, {225, 225}, {225, 214}}, {3, {225, 225}, {150, 143}}, {3, {100, 300}, {100, 95}},
        {4, {10, 10}, {150, 143}},   {2, {300, 100}, {300, 100}}, {0, {300, 100}, {300, 100}},
    };
    // Stretch 1 at 225 x 225 scales by 1.5 to 225 x 214. Stretch 3 keeps 150 x 143 at 225 x 225
    // and scales by 100/150 to 100 x 95 at 100 x 300. Stretch 4 takes the picture's size whatever
    // the control's, and 2 and 0 keep 300 x 100 on load.
    for (const auto& c : cases) {
        control->setStretch(c.stretch);
        control->resize(c.before);
        ASSERT_TRUE(control->LoadAnimatedGIF_Array(WinAnimation()));
        EXPECT_EQ(control->size(), c.after) << c.stretch;
    }
    // Stretch 0 shrinks the control to the picture when the host resizes it
    // (Qt delivers the resize of a hidden control when it is shown).
    ShowParent();
    control->resize(301, 100);
    EXPECT_EQ(control->size(), QSize(150, 100));
    EXPECT_FLOAT_EQ(control->ScaleFactorX(), 1.0f);
}

TEST_F(Control, StretchChangeKeepsAPausedControlPaused)
{
    control->setDelayAnimation(0);
    control->setStretch(0);
    control->resize(300, 100);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(WinAnimation()));
    control->setAction(ucAniGIF::ActionPause);
    // 7 is not a stretch value, so Stretch stays 0. The change to 2 keeps the pause and rescales
    // 300 x 100 by 2 and by 100/143.
    control->setStretch(7);
    EXPECT_EQ(control->Stretch(), 0);
    control->setStretch(2);
    EXPECT_EQ(control->Stretch(), 2);
    EXPECT_EQ(control->Action(), ucAniGIF::Paused);
    EXPECT_EQ(control->size(), QSize(300, 100));
    EXPECT_FLOAT_EQ(control->ScaleFactorX(), 2.0f);
    EXPECT_FLOAT_EQ(control->ScaleFactorY(), 100.0f / 143);
    ShowParent();
    // 286 / 143 gives 2 for the height as well.
    control->resize(300, 286);
    EXPECT_FLOAT_EQ(control->ScaleFactorY(), 2.0f);
    EXPECT_EQ(control->size(), QSize(300, 286));
}

TEST_F(Control, PropertyValuesAreCheckedOrClamped)
{
    std::vector<QString> changed;
    QObject::connect(control, &ucAniGIF::propertyChanged, [&changed](const QString& name) { changed.push_back(name); });
    // MinFrameDelay is clamped to 10..32700. Setting 32700 a second time emits nothing, so the two
    // Delay entries come from the two clamped changes.
    control->setMinFrameDelay(5);
    EXPECT_EQ(control->MinFrameDelay(), 10);
    control->setMinFrameDelay(40000);
    EXPECT_EQ(control->MinFrameDelay(), 32700);
    control->setMinFrameDelay(32700);
    control->setLoops(-3);
    EXPECT_EQ(control->loops(), 3);
    // A negative count takes its magnitude, and the minimum int, whose magnitude an int cannot
    // hold, becomes the maximum.
    control->setLoops(std::numeric_limits<int>::min());
    EXPECT_EQ(control->loops(), std::numeric_limits<int>::max());
    // After these calls Mirrored is 0 and DelayAnimation is 1, and none of them emits
    // propertyChanged.
    control->setMirrored(4);
    control->setDelayAnimation(-1);
    control->setDelayAnimation(4);
    EXPECT_EQ(control->Mirrored(), 0);
    EXPECT_EQ(control->DelayAnimation(), 1);
    EXPECT_EQ(changed, (std::vector<QString>{"Delay", "Delay", "Loops", "Loops"}));
}

TEST_F(Control, AnimatedGifGivesTheFrameShownAndTakesAPicture)
{
    control->setDelayAnimation(0);
    EXPECT_TRUE(control->AnimatedGIF().isNull());
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(WinAnimation()));
    // The step shows frame 2, and AnimatedGIF gives that frame's own 90 x 130 blue picture, not
    // the composed screen.
    control->setAction(ucAniGIF::ActionStep);
    const GifPicture frame = control->AnimatedGIF();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.image().size(), QSize(90, 130));
    EXPECT_EQ(frame.image().convertToFormat(QImage::Format_ARGB32).pixel(0, 0), 0xFF0000FFu);

    // Given a picture, the control holds it as a one-frame animation of the picture's size.
    control->setAnimatedGIF(frame);
    EXPECT_EQ(control->FrameCount(), 1);
    EXPECT_EQ(control->ActualWidth(), 90);

    ASSERT_TRUE(control->LoadAnimatedGIF_Array(WinAnimation()));
    ASSERT_EQ(control->Action(), ucAniGIF::Playing);
    // A null picture empties the control and stops playback with no change due.
    control->setAnimatedGIF(GifPicture());
    EXPECT_EQ(control->FrameCount(), 0);
    EXPECT_EQ(control->Action(), ucAniGIF::Stopped);
    EXPECT_EQ(TimeToNextFrame(), -1);
}

TEST_F(Control, PaintShowsTheComposedFrameAndReportsTheLastOne)
{
    ShowParent();
    std::vector<int> reported;
    QObject::connect(control, &ucAniGIF::reportOver, [&reported](int frame) { reported.push_back(frame); });
    control->repaint();
    // Never loaded: every paint reports frame 0 of 0.
    EXPECT_EQ(reported, (std::vector<int>{0}));
    reported.clear();

    control->setDelayAnimation(0);
    // 300 x 300 fits a scale of min(2, 2.098) = 2, so the control becomes 300 x 286.
    control->resize(300, 300);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(WinAnimation()));
    ASSERT_FLOAT_EQ(control->ScaleFactorX(), 2.0f);
    clock.advanceBy(100);
    ASSERT_EQ(control->CurrentFrame(), 2);
    // The load and the move to frame 2 yield a single report, of frame 2.
    EXPECT_EQ(reported, (std::vector<int>{2}));

    // Scaled by 2: frame 2's blue over frame 1's red.
    const QImage shown = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(300, 286));
    // In picture pixels frame 2 spans 46..135 by 4..133. So 96,12 lies inside it, and 276,272 lies
    // past its lower right and still shows frame 1's red.
    EXPECT_EQ(shown.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(2 * 46 + 4, 2 * 4 + 4), 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(2 * 136 + 4, 2 * 134 + 4), 0xFFFF0000u);

    // Stopped, the control shows nothing and the window beneath shows.
    control->setAction(ucAniGIF::ActionStop);
    const QImage empty = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(empty.pixel(10, 10), 0xFFFFFFFFu);
}

TEST_F(Control, TransparentPartsShowWhatLiesBeneathTheControl)
{
    ShowParent();
    // One row reads red, transparent, transparent, blue. Stretch 4 sizes the control to exactly 4
    // x 1, and the white comes from the parent's stylesheet.
    const QByteArray gif = GifBuilder(4, 1, Rgb).control(10, 1, 0).image(0, 0, 4, 1, {1, 0, 0, 3}).trailer();
    control->setStretch(4);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(gif));
    ASSERT_EQ(control->size(), QSize(4, 1));
    const QImage shown = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(3, 0), 0xFF0000FFu);
}

TEST_F(Control, MirroringAPlayingControlKeepsItPlaying)
{
    control->setDelayAnimation(0);
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(WinAnimation()));
    control->setMirrored(1);
    EXPECT_EQ(control->Mirrored(), 1);
    EXPECT_EQ(control->Action(), ucAniGIF::Playing);
    // Mirrored 1 flips frames left to right: frame 2's left becomes 150 - 46 - 90 = 14.
    EXPECT_EQ(control->animation().frame(2).Left, 14);
    EXPECT_EQ(TimeToNextFrame(), 100);
}

TEST_F(Control, PropertiesSaveAndLoadWithTheForm)
{
    PropertyBag defaults;
    control->WriteProperties(defaults);
    // Only the GIF itself is written whatever it holds.
    EXPECT_EQ(defaults.values().keys(), QStringList{"GIF"});

    control->setMinFrameDelay(120);
    control->setStretch(3);
    control->setDelayAnimation(0);
    control->setMirrored(2);
    control->setMousePointer(11);
    control->setEnabled(false);
    PropertyBag saved;
    control->WriteProperties(saved);
    // The GIF carries 7 loops, but the loaded control reports the stored Loops value of 4.
    saved.WriteProperty(QStringLiteral("GIF"), Animation({10, 10}, 7));
    saved.WriteProperty(QStringLiteral("Loops"), 4);

    ucAniGIF loaded(clock, parent.get());
    loaded.ReadProperties(saved);
    EXPECT_EQ(loaded.MinFrameDelay(), 120);
    EXPECT_EQ(loaded.Stretch(), 3);
    EXPECT_EQ(loaded.DelayAnimation(), 0);
    EXPECT_EQ(loaded.Mirrored(), 2);
    EXPECT_EQ(loaded.MousePointer(), 11);
    EXPECT_FALSE(loaded.isEnabled());
    EXPECT_EQ(loaded.FrameCount(), 2);
    EXPECT_EQ(loaded.loops(), 4);

    // Stored values out of range read as their defaults; -1 of DelayLoad is 1.
    PropertyBag odd;
    odd.WriteProperty(QStringLiteral("DelayLoad"), -1);
    odd.WriteProperty(QStringLiteral("Stretch"), 9);
    odd.WriteProperty(QStringLiteral("Delay"), 3);
    odd.WriteProperty(QStringLiteral("Mirror"), QStringLiteral("sideways"));
    odd.WriteProperty(QStringLiteral("MousePointer"), 50);
    ucAniGIF reread(clock, parent.get());
    reread.ReadProperties(odd);
    // Stretch 9 reads as 1, Delay 3 as the minimum of 10, a text Mirror as 0 and MousePointer 50
    // as 0.
    EXPECT_EQ(reread.DelayAnimation(), 1);
    EXPECT_EQ(reread.Stretch(), 1);
    EXPECT_EQ(reread.MinFrameDelay(), 10);
    EXPECT_EQ(reread.Mirrored(), 0);
    EXPECT_EQ(reread.MousePointer(), 0);
}

TEST_F(Control, ClearingTheMouseIconResetsThePointer)
{
    QPixmap icon(8, 8);
    icon.fill(Qt::red);
    // With pointer 99 and an icon, the cursor is the icon's bitmap. Clearing the icon puts the
    // pointer back to 0, and the later value 42 is refused, so 3 stays.
    control->setMousePointer(99);
    control->setMouseIcon(icon);
    EXPECT_EQ(control->cursor().shape(), Qt::BitmapCursor);
    control->setMouseIcon(QPixmap());
    EXPECT_EQ(control->MousePointer(), 0);
    control->setMousePointer(3);
    EXPECT_EQ(control->cursor().shape(), Qt::IBeamCursor);
    control->setMousePointer(42);
    EXPECT_EQ(control->MousePointer(), 3);
}

TEST_F(Control, MouseEventsCarryButtonShiftAndPosition)
{
    std::vector<std::tuple<QString, int, int, float, float>> events;
    auto record = [&events](const QString& name) {
        return [&events, name](int button, int shift, float x, float y) {
            events.emplace_back(name, button, shift, x, y);
        };
    };
    QObject::connect(control, &ucAniGIF::MouseDown, record(QStringLiteral("down")));
    QObject::connect(control, &ucAniGIF::MouseUp, record(QStringLiteral("up")));
    int clicks = 0;
    QObject::connect(control, &ucAniGIF::Click, [&clicks] { ++clicks; });

    // The right button is 2 and the left 1. Shift counts 1, Ctrl 2 and Alt 4, so Ctrl+Shift is 3.
    // Positions are cut to whole pixels, so 12.7 becomes 12.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(12.7, 3.2), QPointF(12.7, 3.2), Qt::RightButton,
                      Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 6), QPointF(5, 6), Qt::LeftButton, Qt::NoButton,
                        Qt::AltModifier);
    QCoreApplication::sendEvent(control, &release);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_tuple(QStringLiteral("down"), 2, 3, 12.0f, 3.0f));
    EXPECT_EQ(events[1], std::make_tuple(QStringLiteral("up"), 1, 4, 5.0f, 6.0f));
    EXPECT_EQ(clicks, 1);
}

// Runs the event loop until the control reports on its download.
struct RemoteResult {
    // Holds a count of each signal and the size last passed to RemoteLoadComplete.
    int failures = 0;
    int completions = 0;
    float width = 0;
    float height = 0;
};

// The bytes written as a file in the folder, by its file: URL.
QString WrittenFileUrl(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile out(dir.filePath(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    // The QFile closes when out is destroyed at the return, so the bytes are on disk before the
    // caller loads the URL.
    return QUrl::fromLocalFile(dir.filePath(name)).toString();
}

RemoteResult LoadRemote(ucAniGIF* control, const QString& url, bool cancel = false)
{
    RemoteResult result;
    QEventLoop loop;
    QObject::connect(control, &ucAniGIF::RemoteLoadFailure, &loop, [&] {
        ++result.failures;
        loop.quit();
    });
    // The stop flag is set from cancel; true makes the control drop what arrived and keep what it
    // had.
    QObject::connect(control, &ucAniGIF::RemoteLoadComplete, &loop, [&](float width, float height, bool* stop) {
        ++result.completions;
        result.width = width;
        result.height = height;
        *stop = cancel;
        loop.quit();
    });
    control->LoadAnimatedGIF_Remote(url);
    // Caps the wait at 10 seconds, so a load that never reports ends with both counts at 0 instead
    // of hanging.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(control, &ucAniGIF::RemoteLoadFailure, &loop, nullptr);
    QObject::disconnect(control, &ucAniGIF::RemoteLoadComplete, &loop, nullptr);
    return result;
}

TEST_F(Control, RemoteLoads)
{
    NetworkUrlFetcher fetcher;
    control->SetUrlFetcher(&fetcher);
    QTemporaryDir dir;
    auto file = [&dir](const QString& name, const QByteArray& bytes) { return WrittenFileUrl(dir, name, bytes); };

    // Twelve bytes cut short after the header, a PNG signature, a missing file and a GIF padded
    // past 8 MiB each give exactly one failure.
    EXPECT_EQ(LoadRemote(control, file("short.gif", QByteArray("GIF89a\x10\0\x10\0\0\0\0", 12))).failures, 1);
    EXPECT_EQ(LoadRemote(control, file("picture.png", QByteArray("\x89PNG\r\n\x1A\n") + QByteArray(40, 'x'))).failures, 1);
    EXPECT_EQ(LoadRemote(control, QUrl::fromLocalFile(dir.filePath("missing.gif")).toString()).failures, 1);
    // Larger than 8 MiB: refused before it is all in memory.
    QByteArray huge = Animation({10, 10});
    huge.append(QByteArray(8 * 1024 * 1024, '\0'));
    EXPECT_EQ(LoadRemote(control, file("huge.gif", huge)).failures, 1);
    EXPECT_EQ(control->FrameCount(), 0);

    // The logical screen is 200 x 180 but its one image is 150 x 143. Completion reports the
    // screen size, while ActualWidth gives the image's 150.
    const QString gif = file("win.gif", GifBuilder(200, 180, Rgb).solid(0, 0, 150, 143, 1).trailer());
    RemoteResult result = LoadRemote(control, gif);
    EXPECT_EQ(result.completions, 1);
    EXPECT_EQ(result.width, 200.0f);
    EXPECT_EQ(result.height, 180.0f);
    EXPECT_EQ(control->FrameCount(), 1);
    EXPECT_EQ(control->ActualWidth(), 150);

    // Cancelling keeps the control as it was.
    result = LoadRemote(control, file("other.gif", Animation({10, 10, 10})), true);
    EXPECT_EQ(result.completions, 1);
    EXPECT_EQ(control->FrameCount(), 1);
    EXPECT_EQ(control->ActualWidth(), 150);
}

// A control given nothing to fetch with (a program without its network)
// fails every remote load at once and keeps what it shows.
TEST_F(Control, ARemoteLoadWithoutAFetcherFailsAndKeepsThePicture)
{
    ASSERT_TRUE(control->LoadAnimatedGIF_Array(Animation({10, 10})));
    int failures = 0;
    QObject::connect(control, &ucAniGIF::RemoteLoadFailure, [&failures] { ++failures; });
    // The failure is signalled before the call returns, with no event loop running.
    control->LoadAnimatedGIF_Remote(QStringLiteral("file:///nowhere/win.gif"));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(control->FrameCount(), 2);
}

// A second remote load started before the first has arrived replaces it:
// only the second reports, and a control gone with its load in flight is
// not called back.
TEST_F(Control, ALaterRemoteLoadReplacesOneStillOnItsWay)
{
    NetworkUrlFetcher fetcher;
    control->SetUrlFetcher(&fetcher);
    QTemporaryDir dir;
    auto file = [&dir](const QString& name, const QByteArray& bytes) { return WrittenFileUrl(dir, name, bytes); };
    // The first load is started without waiting, and LoadRemote then starts the second, which
    // reports alone.
    control->LoadAnimatedGIF_Remote(file("first.gif", GifBuilder(30, 20, Rgb).solid(0, 0, 30, 20, 1).trailer()));
    const RemoteResult result = LoadRemote(control, file("second.gif", GifBuilder(50, 40, Rgb).solid(0, 0, 50, 40, 2).trailer()));
    EXPECT_EQ(result.completions, 1);
    EXPECT_EQ(result.width, 50.0f);
    int lateReports = 0;
    QObject::connect(control, &ucAniGIF::RemoteLoadComplete, [&lateReports] { ++lateReports; });
    QObject::connect(control, &ucAniGIF::RemoteLoadFailure, [&lateReports] { ++lateReports; });
    // Two rounds of events give any reply to the first load time to arrive. None may report or
    // replace the 50-wide picture.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(lateReports, 0);
    EXPECT_EQ(control->ActualWidth(), 50);

    control->LoadAnimatedGIF_Remote(file("third.gif", Animation({10})));
    // The control is deleted with third.gif still in flight, then events run so a late reply would
    // find it gone. Setting the pointer to null keeps anything later from using it.
    delete control;
    control = nullptr;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace
