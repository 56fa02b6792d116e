#include "video/video_link.h"

#include "platform/bmp_frame.h"
#include "seat_video_world.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

constexpr int Frames = 70;

// The own camera's frames sent to three peers, whose link states the test
// sets frame by frame.
struct VideoLinkWorld : SeatVideoWorld {
    VideoLinkWorld()
    {
        world.videoComponent.userCount = 3;
        QImage picture(BmpFrame::Width, BmpFrame::Height, QImage::Format_RGB32);
        picture.fill(Qt::green);
        frame = BmpFrame::Encode(picture);
    }

    // Captures frames 1..Frames, the peers' states set before each by
    // statesAt; the frame numbers each slot was sent.
    template <typename StatesAt>
    std::array<QList<int>, 4> SendFrames(StatesAt statesAt)
    {
        std::array<QList<int>, 4> sent;
        for (int n = 1; n <= Frames; ++n) {
            world.videoComponent.peerStates = statesAt(n);
            world.journal.clear();
            link.FrameCaptured(frame);
            for (const QString& call : world.journal) {
                if (call.startsWith(QLatin1String("SendVideoFrame ")))
                    sent.at(call.section(u' ', 1, 1).toUInt()) << n;
            }
        }
        return sent;
    }

    VideoLink link{parts, displays};
    QByteArray frame;
};

QList<int> EveryFrame()
{
    QList<int> frames;
    for (int n = 1; n <= Frames; ++n)
        frames << n;
    return frames;
}

// Below full rate a peer gets the first three frames, then every 21st.
TEST(VideoLink, EachPeerIsSentTheOwnFramesAtTheRateOfItsLink)
{
    const struct {
        int16_t state;
        QList<int> frames;
    } cases[] = {
        {15, EveryFrame()},
        {14, {1, 2, 3, 24, 45, 66}},
        {10, {1, 2, 3, 24, 45, 66}},
        {9, {}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        VideoLinkWorld w;
        const auto sent = w.SendFrames([&c](int) { return std::array<int16_t, 4>{0, c.state, 0, 0}; });
        EXPECT_EQ(sent[1], c.frames);
        EXPECT_EQ(sent[2], QList<int>());
    }
}

// Each peer's count starts with its own first usable frame, and a peer not
// yet usable leaves its count where it is.
TEST(VideoLink, APeerThatBecomesUsableLaterCountsFromItsOwnFirstFrame)
{
    VideoLinkWorld w;
    const auto sent = w.SendFrames([](int n) {
        return std::array<int16_t, 4>{0, 14, n >= 11 ? int16_t{12} : int16_t{5}, 15};
    });
    EXPECT_EQ(sent[1], (QList<int>{1, 2, 3, 24, 45, 66}));
    EXPECT_EQ(sent[2], (QList<int>{11, 12, 13, 34, 55}));
    EXPECT_EQ(sent[3], EveryFrame());
}

} // namespace
