/*
 * Checks that FatalPath turns any failure in a handler into one controlled end of the program.
 * Some tests run timers on a real clock with Qt's event loop. In them, a throwing handler must
 * restore the lobby window once, end the program once, stop every other timer and halt the clock,
 * and a wait already running must not resume. Others call RunHandler directly with each kind of
 * thrown value, with no lobby present, and with a handler that ends the program itself.
 */
#include "core/fatal_path.h"

#include "core/lobby_contract.h"
#include "doubles/fake_lobby_link.h"
#include "doubles/platform_doubles.h"
#include "platform/real_clock.h"
#include "platform/timer.h"
#include "platform/waits.h"
#include "protocol/lobby_messages.h"
#include "protocol/run_time_error.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The program's guard on the real clock, with a lobby that is there.
class FatalPathTest : public ::testing::Test {
protected:
    FatalPathTest()
    {
        lobby.LobbyCaption = QStringLiteral("翠宝山庄");
        // Timer handlers on this clock run inside the fatal path. The guard is cleared in the
        // destructor because fatal, declared after clock, is destroyed before it.
        clock.setHandlerGuard(&fatal);
    }
    ~FatalPathTest() override { clock.setHandlerGuard(nullptr); }

    // Runs Qt's event loop for a while, as the program's main loop does.
    static void RunEventLoop(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Only restore commands sent to the lobby count; other messages are ignored.
    std::vector<uint32_t> restores() const
    {
        std::vector<uint32_t> found;
        for (const auto& message : lobbyLink.messages) {
            if (message.message == WmSysCommand && message.wParam == ScRestore)
                found.push_back(message.message);
        }
        return found;
    }

    RealClock clock;
    RecordingExit exit{&clock};
    FakeLobbyLink lobbyLink;
    LobbyContract lobby{lobbyLink, exit};
    FatalPath fatal{lobby, exit};
};

TEST_F(FatalPathTest, ATimerHandlerThatThrowsRestoresTheLobbyAndEndsWithNothingLeftRunning)
{
    int ticksAfterTheEnd = 0;
    Timer failing(clock, 20, [] { throw RunTimeError("tile control index out of range"); });
    // This faster timer counts any tick it gets after the end; the test expects zero.
    Timer other(clock, 5, [&] {
        if (exit.ended())
            ++ticksAfterTheEnd;
    });
    failing.setEnabled(true);
    other.setEnabled(true);
    RunEventLoop(300);
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(restores().size(), 1u);
    EXPECT_EQ(ticksAfterTheEnd, 0);
    EXPECT_TRUE(clock.halted());
}

TEST_F(FatalPathTest, AWaitUnderWayWhenTheProgramEndsGoesNoFurther)
{
    bool resumed = false;
    Timer waiting(clock, 10, [&] {
        WaitSeconds(clock, 10.0f);
        resumed = true;
    });
    Timer failing(clock, 30, [] { throw RunTimeError("seat out of range"); });
    waiting.setEnabled(true);
    failing.setEnabled(true);
    QElapsedTimer elapsed;
    elapsed.start();
    RunEventLoop(500);
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(exit.count(), 1);
    EXPECT_FALSE(resumed);
}

TEST_F(FatalPathTest, EveryKindOfFailureTakesThePath)
{
    // The error type the program throws, a standard exception and a thrown int: each must take the
    // same path.
    const std::function<void()> failures[] = {
        [] { throw RunTimeError("index"); },
        [] { throw std::out_of_range("at"); },
        [] { throw 42; },
    };
    for (const auto& failure : failures) {
        // A fresh lobby link and exit for each failure, so every case expects exactly one end and
        // one message.
        FakeLobbyLink link;
        RecordingExit localExit;
        LobbyContract localLobby{link, localExit};
        localLobby.LobbyCaption = QStringLiteral("大厅");
        FatalPath path{localLobby, localExit};
        path.RunHandler(failure);
        EXPECT_EQ(localExit.count(), 1);
        EXPECT_EQ(link.messages.size(), 1u);
    }
}

TEST_F(FatalPathTest, AnEndWithoutALobbyEndsOnce)
{
    // With no lobby to restore, the program still ends, and only once.
    lobbyLink.lobbyPresent = false;
    fatal.RunHandler([] { throw RunTimeError("index"); });
    EXPECT_EQ(exit.count(), 1);
}

TEST_F(FatalPathTest, AHandlerThatEndsTheProgramItselfEndsItOnce)
{
    // A handler that ends the program by itself is not ended a second time, and the lobby is not
    // restored.
    fatal.RunHandler([this] { exit.EndProgram(); });
    EXPECT_EQ(exit.count(), 1);
    EXPECT_TRUE(lobbyLink.messages.empty());
}

} // namespace
