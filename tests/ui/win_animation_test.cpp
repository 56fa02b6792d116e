#include "anigif/frame_timing.h"
#include "anigif/uc_ani_gif.h"
#include "doubles/virtual_clock.h"
#include "ui/main_form.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Resource(int id)
{
    QFile file(QStringLiteral(":/pictures/%1").arg(id));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main window's win-animation control, playing in virtual time.
class WinAnimation : public ::testing::Test {
protected:
    qint64 TimeToNextFrame(qint64 limit) { return ::TimeToNextFrame(clock, *control, limit); }

    VirtualClock clock;
    MainForm form{clock};
    ucAniGIF* control = form.table.bombPlayer;
};

// The table's three win animations play once through all their frames; the
// frames reach the whole 150 x 143 screen, so the player draws them unscaled
// in a box of that size.
TEST_F(WinAnimation, EachPlaysItsFramesOnceThenEnds)
{
    control->resize(150, 150);
    for (auto [id, frames] : {std::pair{876, 17}, {877, 16}, {878, 21}}) {
        SCOPED_TRACE(id);
        const QByteArray bytes = Resource(id);
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_TRUE(control->LoadAnimatedGIF_Array(bytes, id));
        EXPECT_EQ(control->FrameCount(), frames);
        EXPECT_EQ(control->resourceId(), id);
        EXPECT_EQ(control->ActualWidth(), 150);
        EXPECT_EQ(control->ActualHeight(), 143);
        EXPECT_EQ(control->size(), QSize(150, 143));
        EXPECT_EQ(control->ScaleFactorX(), 1.0f);
        EXPECT_EQ(control->ScaleFactorY(), 1.0f);
        control->setLoops(1);
        int ended = 0;
        auto connection = QObject::connect(control, &ucAniGIF::LoopsEnded, [&ended] { ++ended; });
        int changes = 0;
        while (ended == 0 && changes < 3 * frames) {
            if (TimeToNextFrame(3000) < 0)
                break;
            ++changes;
        }
        QObject::disconnect(connection);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(changes, frames);
        EXPECT_EQ(control->FrameCount(), 0);
    }
}

} // namespace
