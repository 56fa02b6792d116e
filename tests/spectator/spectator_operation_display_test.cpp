#include "spectator_operation_world.h"

#include "protocol/run_time_error.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

constexpr float Small = 0.78125f;
constexpr int Left = 1;
constexpr int Top = 2;
constexpr int Right = 3;

// Resource ids of the word pictures: ActionPicIds(0..7) from 182 on.
constexpr int PungWords = 183;
constexpr int EarlierWords = 999;

bool Played(const QStringList& journal)
{
    for (const QString& entry : journal) {
        if (entry.startsWith(QStringLiteral("play ")) || entry.startsWith(QStringLiteral("sound volume")))
            return true;
    }
    return false;
}

// The right seat pungs the left seat's discard on a live table: its bubble
// and the pung's word picture stand on the painted table through one
// two-second hold while its voice plays, then go, and the meld lies in the
// right seat's first meld slots; the left seat's next discard goes where the
// claimed one lay.
TEST(SpectatorOperationDisplay, LivePungOfAnotherSeatIsAnnouncedHeldAndLaidOut)
{
    for (const float scale : {1.0f, Small}) {
        SCOPED_TRACE(scale);
        SpectatorOperationWorld w(scale);
        w.ShowWindow();
        PictureControl& bubble = *w.form.seats.Speak[2];
        PictureControl& words = *w.form.seats.Words;
        PaintWatch bubblePaints(bubble, w.clock);
        PaintWatch wordPaints(words, w.clock);
        const QPoint taken = w.spectatorTable.LastDiscardPlace();
        ASSERT_NE(QPoint(w.Seat(Left).PoolX, w.Seat(Left).PoolY), taken);
        const qint64 sleptBefore = w.clock.sleptMs();
        w.journal.clear();

        w.Show(8, Right, {0x23, 0x23, 0x23});

        EXPECT_EQ(bubble.exactGeometry(), QRectF(936 * scale, 330 * scale, 80 * scale, 64 * scale));
        EXPECT_EQ(bubble.exactGeometry().left(), scale == 1.0f ? 936 : 731.25);
        EXPECT_EQ(bubble.exactGeometry().top(), scale == 1.0f ? 330 : 257.8125);
        EXPECT_EQ(words.exactGeometry().topLeft(),
                  QPointF(936 * scale + 0.17 * 80 * scale, 330 * scale + 0.24 * 64 * scale));
        EXPECT_EQ(words.resourceId(), PungWords);
        EXPECT_EQ(w.clock.sleptMs() - sleptBefore, 2000) << "one hold of two seconds";
        EXPECT_EQ(bubblePaints.paintedAtSleptMs, std::vector<qint64>{sleptBefore}) << "painted before the hold";
        EXPECT_EQ(wordPaints.paintedAtSleptMs, std::vector<qint64>{sleptBefore});
        EXPECT_TRUE(bubble.isHidden());
        EXPECT_TRUE(words.isHidden());
        EXPECT_EQ(w.journal, (QStringList{"play v27100202.wav", "sound volume 3000"}));

        for (int slot = 2; slot <= 4; ++slot) {
            EXPECT_EQ(w.Seat(Right).Hand[slot].Status, SlotPung) << slot;
            EXPECT_EQ(w.Seat(Right).Hand[slot].Tile, 0x23) << slot;
            EXPECT_EQ(w.SlotTile(Right, slot).resourceId(), w.TilePicture(TilePictureIndex(Right, 0x23))) << slot;
        }
        EXPECT_EQ(w.Seat(Right).Hand[4].ImageIndex, SpectatorOperationWorld::DiscardImage);
        EXPECT_EQ(QPoint(w.Seat(Left).PoolX, w.Seat(Left).PoolY), taken);
    }
}

struct CallCase {
    int16_t op;
    TileCode tile;
    TileCode wild;
    int words;        // resource id Words shows afterwards
    QString voice;    // the voice file played; empty for a call without a name
    bool bubble;
};

// Each operation of another seat is called with its word picture and the
// seat's voice (Dialect 27, VoiceCode 10, Sex 0, VoiceSet 2); a pass and an
// unknown code keep the picture Words had, the pass shows no bubble, and
// both still hold the table two seconds.
TEST(SpectatorOperationDisplay, EachOperationHasItsWordPictureAndVoice)
{
    const CallCase cases[] = {
        {4, 0x23, 0x29, 182, "v27100201.wav", true},
        {8, 0x23, 0x29, 183, "v27100202.wav", true},
        {16, 0x23, 0x29, 184, "v27100203.wav", true},
        {32, 0x47, 0x29, 185, "v27100206.wav", true},
        {64, 0x15, 0x29, 186, "v27100204.wav", true},
        {64, 0x15, 0x15, 186, "v27100204.wav", true},
        {64, 0x29, 0x29, 187, "v27100205.wav", true},
        {64, 0x47, 0x29, 188, "v27100203.wav", true},
        {128, 0x23, 0x29, 189, "v27100209.wav", true},
        {1, 0, 0x29, EarlierWords, "", false},
        {2, 0x23, 0x29, EarlierWords, "", true},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " tile " << c.tile << " wild " << c.wild);
        SpectatorOperationWorld w;
        w.ShowWindow();
        w.state.table.WildTile = c.wild;
        w.form.seats.Words->setPicture(QPixmap(), EarlierWords);
        PaintWatch bubblePaints(*w.form.seats.Speak[2], w.clock);
        w.journal.clear();

        w.Show(c.op, Right, {c.tile, c.tile, c.tile});

        EXPECT_EQ(w.form.seats.Words->resourceId(), c.words);
        ASSERT_GE(w.journal.size(), 2);
        EXPECT_EQ(w.journal[0], QStringLiteral("play ") + c.voice);
        EXPECT_EQ(w.journal[1], QStringLiteral("sound volume 3000"));
        EXPECT_EQ(w.clock.sleptMs(), 2000);
        EXPECT_EQ(!bubblePaints.paintedAtSleptMs.empty(), c.bubble);
        EXPECT_TRUE(w.form.seats.Speak[2]->isHidden());
        EXPECT_TRUE(w.form.seats.Words->isHidden());
    }
}

// The watched seat's own operations and anything before the first rebuild
// are not announced: no bubble, no word picture, no voice, no hold; the
// tiles are regrouped all the same.
TEST(SpectatorOperationDisplay, NoAnnouncementForTheWatchedSeatOrBeforeTheTableIsLive)
{
    struct Case {
        int seat;
        bool live;
    };
    for (const Case c : {Case{0, true}, Case{Right, false}, Case{Left, false}}) {
        SCOPED_TRACE(testing::Message() << "seat " << c.seat << " live " << c.live);
        SpectatorOperationWorld w;
        w.ShowWindow();
        w.state.table.SpectatorLive = c.live;
        w.form.seats.Words->setPicture(QPixmap(), EarlierWords);
        w.journal.clear();

        w.Show(8, c.seat, {0x23, 0x23, 0x23});

        EXPECT_EQ(w.clock.sleptMs(), 0);
        EXPECT_FALSE(Played(w.journal)) << w.journal.join(u'|').toStdString();
        EXPECT_EQ(w.form.seats.Words->resourceId(), EarlierWords);
        for (PictureControl* bubble : w.form.seats.Speak)
            EXPECT_TRUE(bubble->isHidden());
        const int meldEnd = c.seat == 0 ? 3 : 4;
        EXPECT_EQ(w.Seat(c.seat).Hand[meldEnd].Status, SlotPung);
        EXPECT_EQ(w.Seat(c.seat).MeldCursor, meldEnd + 3);
    }
}

// With sound off no voice is named or played; the hold is as long.
TEST(SpectatorOperationDisplay, SoundOffStillHoldsTwoSeconds)
{
    SpectatorOperationWorld w;
    w.state.sound.SoundOn = false;
    w.journal.clear();
    w.Show(16, Top, {0x23, 0x23, 0x23});
    EXPECT_FALSE(Played(w.journal));
    EXPECT_EQ(w.form.seats.Words->resourceId(), 184);
    EXPECT_EQ(w.clock.sleptMs(), 2000);
}

// The left bubble stands at the table's left edge, the top one on the top
// seat's avatar, four fifths across and down it.
TEST(SpectatorOperationDisplay, LeftAndTopBubblesStandByTheirSeats)
{
    for (const float scale : {1.0f, Small}) {
        SCOPED_TRACE(scale);
        SpectatorOperationWorld w(scale);
        std::vector<QRectF> shown;
        PictureControl& left = *w.form.seats.Speak[0];
        PictureControl& top = *w.form.seats.Speak[1];
        w.Show(4, Left, {0x21, 0x22, 0x23});
        shown.push_back(left.exactGeometry());
        w.LayDiscard(Left, 121, 0x47);
        w.Show(8, Top, {0x47, 0x47, 0x47});
        shown.push_back(top.exactGeometry());
        EXPECT_EQ(shown[0].topLeft(), scale == 1.0f ? QPointF(8, 330) : QPointF(6.25, 257.8125));
        EXPECT_EQ(shown[1].topLeft(), QPointF((470 + 64) * scale, (10 + 64) * scale));
        EXPECT_EQ(shown[1].size(), QSizeF(80 * scale, 64 * scale));
    }
}

// The hand's first win colours the score sheet's names, the others green and
// the winner red, and is the hand's winner; a second win changes neither.
TEST(SpectatorOperationDisplay, TheFirstWinnerIsMarkedOnTheScoreSheetOnce)
{
    SpectatorOperationWorld w;
    const SeatRecord before = w.Seat(Right);
    w.journal.clear();
    w.Show(128, Right, {0x23, 0x23, 0x23});
    const QStringList names = w.journal.filter(QStringLiteral("name "));
    EXPECT_EQ(names, (QStringList{"name 0 #00ff00", "name 1 #00ff00", "name 2 #00ff00", "name 3 #00ff00",
                                  "name 3 #ff0000"}));
    EXPECT_EQ(w.state.table.WinnerSeat, Right);
    EXPECT_EQ(w.Seat(Right).ConcealedCount, before.ConcealedCount);
    EXPECT_EQ(w.Seat(Right).MeldCursor, before.MeldCursor);

    w.journal.clear();
    w.Show(128, Left, {0x23, 0x23, 0x23});
    EXPECT_TRUE(w.journal.filter(QStringLiteral("name ")).isEmpty());
    EXPECT_EQ(w.state.table.WinnerSeat, Right);
    EXPECT_EQ(w.clock.sleptMs(), 4000) << "the second win is announced too";
}

// After any operation the left column's concealed tiles stand each in front
// of the one above, the right column's each behind; all are shown. The top
// and watched rows are left as they stand.
TEST(SpectatorOperationDisplay, SideColumnsAreStackedAgainAfterEveryOperation)
{
    for (const int16_t op : {1, 2, 8, 128}) {
        SCOPED_TRACE(op);
        SpectatorOperationWorld w;
        for (const int seat : {Left, Right}) {
            const SeatRecord& record = w.Seat(seat);
            // Out of order before: the last tile first.
            for (int k = 4; k < 17; ++k) {
                if (seat == Left)
                    w.SlotTile(seat, k).lower();
                else
                    w.SlotTile(seat, k).raise();
            }
            w.Show(op, seat, {0x23, 0x23, 0x23});
            for (int k = record.FirstConcealed; k < record.FirstConcealed + record.ConcealedCount; ++k) {
                EXPECT_TRUE(w.SlotTile(seat, k).isVisibleTo(w.form.table.Pic1)) << seat << " " << k;
                if (k == record.FirstConcealed)
                    continue;
                const int here = w.StackingOf(record.Hand[k].ImageIndex);
                const int above = w.StackingOf(record.Hand[k - 1].ImageIndex);
                if (seat == Left)
                    EXPECT_GT(here, above) << k;
                else
                    EXPECT_LT(here, above) << k;
            }
        }
    }
}

} // namespace
