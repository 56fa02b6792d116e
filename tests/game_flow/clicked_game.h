#pragma once

#include "app/session_world.h"

#include "protocol/frame_codec.h"
#include "table_server/game_table.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// The client on the platform's doubles plays the game table's rules on its
// own clicks: a win when offered, a pung when offered, else a pass, and the
// newest tile on its turn. Clicks are mouse presses through the event
// system, so a hidden or disabled control takes none.
struct ClickedGame {
    explicit ClickedGame(uint32_t seed, PictureLoader* pictures = nullptr, QSize screen = QSize(1024, 768))
        : table(Options(seed, refusals))
        , s(pictures, screen)
    {
    }

    static GameOptions Options(uint32_t seed, QStringList& refusals)
    {
        GameOptions options;
        options.seed = seed;
        // Long turns: the time-out move never plays for the player here.
        options.turnSeconds = 60;
        options.log = [&refusals](const QString& line) { refusals << line; };
        return options;
    }

    void Arrive(const std::vector<Frame>& frames)
    {
        for (const Frame& frame : frames) {
            if (beforeFrame)
                beforeFrame(frame);
            s.Arrive(frame);
        }
    }

    // Hands what the client sent to the game and its answers back; false
    // when the client sent nothing.
    bool Exchange()
    {
        const QList<QByteArray> sent = s.TakeSent();
        for (const QByteArray& bytes : sent) {
            Frame frame{};
            std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), FrameSize), frame.begin());
            received.push_back(frame);
            Arrive(table.onClientFrame(frame));
        }
        return !sent.isEmpty();
    }

    static void Press(PictureControl& control)
    {
        const QPointF centre(control.width() / 2.0, control.height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, centre, control.mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&control, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, control.mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&control, &release);
    }

    // Presses the first shown and enabled claim button of the order given
    // (0 chow, 1 pung, 2 kong, 3 win, 4 pass).
    bool ClickFirst(std::initializer_list<int> order)
    {
        for (int index : order) {
            PictureControl& button = *s.form.claims.Operation[index];
            if (button.isVisible() && button.isEnabled()) {
                Press(button);
                return true;
            }
        }
        return false;
    }

    bool ClickNewestTile()
    {
        const SeatRecord& own = s.state.table.custom[0];
        if (own.ConcealedCount <= 0)
            return false;
        Press(*s.form.table.MJ_Image[own.Hand[own.FirstConcealed + own.ConcealedCount - 1].ImageIndex]);
        return true;
    }

    bool Login()
    {
        const std::optional<Frame> login = BuildLoginFrame(u"alice", u"k3y");
        if (!login)
            return false;
        received.push_back(*login);
        Arrive(table.onClientFrame(*login));
        return table.handNumber() == 1;
    }

    // Plays until the hand in progress has ended and the next has started;
    // false when it did not within the step bound.
    bool PlayHand()
    {
        const int hand = table.handNumber();
        bool clicked = false;
        for (int step = 0; step < 20000 && table.handNumber() == hand; ++step) {
            if (eachStep)
                eachStep();
            const bool answered = Exchange();
            unanswered += clicked && !answered ? 1 : 0;
            clicked = false;
            if (answered)
                continue;
            if (table.phase() == GameTable::Phase::Claim) {
                if (beforeClaim)
                    beforeClaim();
                clicked = ClickFirst({3, 1, 4});
            } else if (table.phase() == GameTable::Phase::Discard) {
                clicked = ClickFirst({3}) || ClickNewestTile();
            }
            // Between clicks, and through the board's ready countdown at the end.
            s.world.clock.advanceBy(clicked ? 100 : 500);
        }
        return table.handNumber() == hand + 1;
    }

    QStringList refusals;
    GameTable table;
    Session s;
    // Every frame the client sent, in order.
    std::vector<Frame> received;
    // Clicks the client did not answer at once: a control that shows an
    // offer it does not take.
    int unanswered = 0;
    std::function<void(const Frame&)> beforeFrame;
    std::function<void()> beforeClaim;
    std::function<void()> eachStep;
};
