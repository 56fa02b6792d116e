#pragma once

#include "anigif/uc_ani_gif.h"
#include "anigif/frame_timing.h"
#include "doubles/virtual_clock.h"

#include "gif_fixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A control on a parent window, playing in virtual time.
class ControlTest : public ::testing::Test {
protected:
    ControlTest()
        : parent(std::make_unique<QWidget>())
        , control(new ucAniGIF(clock, parent.get()))
    {
        parent->resize(400, 400);
        control->resize(150, 150);
    }

    // Frames of 4 x 4, frame k filled with index k % 4, with the given delays
    // in hundredths of a second; a loop extension when loops >= 0.
    static QByteArray Animation(const std::vector<int>& delays, int loops = -1)
    {
        GifBuilder builder(4, 4);
        if (loops >= 0)
            builder.netscape(loops);
        for (size_t k = 0; k < delays.size(); ++k)
            builder.control(delays[k], 1).solid(0, 0, 4, 4, static_cast<quint8>((k + 1) % 4));
        return builder.trailer();
    }

    qint64 TimeToNextFrame(qint64 limit = 5000) { return ::TimeToNextFrame(clock, *control, limit); }

    VirtualClock clock;
    std::unique_ptr<QWidget> parent;
    ucAniGIF* control;
};
