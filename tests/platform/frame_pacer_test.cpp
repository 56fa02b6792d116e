/*
 * Checks FramePacer, which is built with an interval in milliseconds and answers take(time) for
 * each arriving frame. The cases show which arrival times are kept at an interval of 100, and that
 * reset makes the next frame be taken.
 */
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds all arrivals to one fresh pacer and returns the accepted ones in order.
std::vector<qint64> Taken(const std::vector<qint64>& arrivals)
{
    FramePacer pacer(100);
    std::vector<qint64> taken;
    for (const qint64 at : arrivals)
        if (pacer.take(at))
            taken.push_back(at);
    return taken;
}

// Returns times from fromMs to untilMs inclusive, every stepMs; Every(20, 500) gives 0, 20, ...,
// 500.
std::vector<qint64> Every(qint64 stepMs, qint64 untilMs, qint64 fromMs = 0)
{
    std::vector<qint64> times;
    for (qint64 at = fromMs; at <= untilMs; at += stepMs)
        times.push_back(at);
    return times;
}

TEST(FramePacer, KeepsAboutTenFramesASecond)
{
    struct Case {
        const char* name;
        std::vector<qint64> arrivals;
        std::vector<qint64> taken;
    };
    // Frames somewhat early still count: 80 is taken after 0. After the stall, 680 is taken 80
    // after 600, while 620 to 660 are not.
    const Case cases[] = {
        {"a 50 frames a second camera gives one in five", Every(20, 500), {0, 80, 180, 280, 380, 480}},
        {"a 30 frames a second camera gives every third", {0, 33, 67, 100, 133, 167, 200, 233, 267, 300},
         {0, 100, 200, 300}},
        {"frames a little early or late around the interval are all taken", {0, 97, 204, 298, 401, 499},
         {0, 97, 204, 298, 401, 499}},
        {"after a stall the rate stays, no burst", {0, 600, 620, 640, 660, 680, 700, 720},
         {0, 600, 680}},
        {"a slow camera gives all it has", Every(250, 1000), Every(250, 1000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Taken(c.arrivals), c.taken) << c.name;
}

TEST(FramePacer, TakesTheFirstFrameAfterAReset)
{
    FramePacer pacer(100);
    EXPECT_TRUE(pacer.take(1000));
    EXPECT_FALSE(pacer.take(1010));
    pacer.reset();
    // 1020 is taken only 20 after 1000 because of the reset; 1120 is then 100 after it.
    EXPECT_TRUE(pacer.take(1020));
    EXPECT_FALSE(pacer.take(1050));
    EXPECT_TRUE(pacer.take(1120));
}

} // namespace
