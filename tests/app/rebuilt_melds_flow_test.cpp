#include "doubles/qt_printers.h"
#include "doubles/screenshot.h"
#include "hand_frames.h"
#include "session_world.h"
#include "spectator_frames.h"

#include "table/seat_record.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace hand_frames;
using namespace spectator_frames;

constexpr int Wild = 0x29;
constexpr int Indicator = 0x28;
constexpr int SeatBits[4] = {Own, Left, Top, Right};
// Enough head images for every restored tile, nothing from the tail but a
// rebuilt kong's replacement.
constexpr int RestoredHead = 60;
constexpr int OneReplacement = 134;
constexpr int NoReplacement = 135;

// A seat's melds, in the order the snapshot lists them (the order its sort
// keeps): a chow of dots, a pung of characters, a kong of bamboo; then a
// live pung of an honour and the pung's fourth tile laid on it. Left in the
// hand beside the melds: the live pung's pair and two more, the first
// discarded after it; claiming the melds live discards three more.
struct SeatTiles {
    std::array<TileCode, 3> first;
    TileCode pung;
    TileCode kong;
    TileCode livePung;
    TileCode rest[2];
    TileCode discards[3];
};

// The player is never offered a chow, so the own seat's first meld is a pung.
constexpr SeatTiles OwnPlayerTiles{{0x84, 0x84, 0x84}, 0x45, 0x27, 0x13, {0x11, 0x12}, {0x21, 0x22, 0x23}};
constexpr SeatTiles TilesOf[4] = {
    {{0x81, 0x82, 0x83}, 0x45, 0x27, 0x13, {0x11, 0x12}, {0x21, 0x22, 0x23}},
    {{0x85, 0x86, 0x87}, 0x46, 0x26, 0x14, {0x11, 0x12}, {0x21, 0x22, 0x23}},
    {{0x87, 0x88, 0x89}, 0x47, 0x25, 0x16, {0x11, 0x12}, {0x21, 0x22, 0x23}},
    {{0x82, 0x83, 0x84}, 0x48, 0x24, 0x17, {0x11, 0x12}, {0x21, 0x22, 0x23}},
};

struct Table {
    bool spectator;
    QSize screen;
};

QString Name(const Table& table)
{
    return u"%1-%2x%3"_s.arg(table.spectator ? u"spectator"_s : u"player"_s)
        .arg(table.screen.width())
        .arg(table.screen.height());
}

const SeatTiles& Tiles(const Table& table, int view)
{
    return view == 0 && !table.spectator ? OwnPlayerTiles : TilesOf[view];
}

bool IsChow(const SeatTiles& tiles)
{
    return tiles.first[0] != tiles.first[1];
}

std::vector<TileCode> Exposed(const SeatTiles& tiles)
{
    std::vector<TileCode> exposed(tiles.first.begin(), tiles.first.end());
    exposed.insert(exposed.end(), 3, tiles.pung);
    exposed.insert(exposed.end(), 4, tiles.kong);
    return exposed;
}

// The hand beside the melds: rebuilt, the live pung's pair and the rest; to
// claim them live, first the tiles of the hand the claims take.
std::vector<TileCode> Concealed(const SeatTiles& tiles, bool rebuilt)
{
    std::vector<TileCode> hand;
    if (!rebuilt)
        hand = {tiles.first[0], tiles.first[1], tiles.pung, tiles.pung, tiles.kong, tiles.kong, tiles.kong};
    hand.insert(hand.end(), {tiles.livePung, tiles.livePung, tiles.rest[0], tiles.rest[1]});
    if (!rebuilt)
        hand.insert(hand.end(), {tiles.discards[0], tiles.discards[1]});
    return hand;
}

// A hand in progress put on the table by the server's snapshot: for a
// player, alice (seat bit 4) back at her table; for a spectator watching
// her, one who joins it. The seats in `melding` hold their melds rebuilt, or
// their tiles to claim them live; the others thirteen face-down tiles.
void RebuildTheHand(Session& s, const Table& table, const std::vector<int>& melding, bool rebuilt)
{
    if (table.spectator) {
        s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
        s.Arrive(PlayerWithUserId({.seat = Top, .account = "bob", .username = "Bob"}, 17));
        s.Arrive(PlayerWithUserId({.seat = Left, .account = "carol", .username = "Carol", .sex = 0}, 18));
        s.Arrive(PlayerWithUserId({.seat = Own, .account = "alice", .username = "Alice", .sex = 0}, WatchedUserId));
        s.Arrive(PlayerWithUserId({.seat = Right, .account = "dave", .username = "Dave"}, 19));
        s.Arrive(ServerFrame(CmdHandStart, {{6, Top}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
    } else {
        SeatTableAndStartHand(s);
    }
    s.world.clock.advanceBy(20000);
    s.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, Wild}, {15, Indicator}}));
    const int tail = rebuilt && !melding.empty() ? OneReplacement : NoReplacement;
    for (int view : {2, 0, 1, 3}) {
        if (std::find(melding.begin(), melding.end(), view) == melding.end()) {
            s.Arrive(SnapshotFrame(SeatBits[view], 0, RestoredHead, tail, {}, std::vector<TileCode>(13, 0x21)));
            continue;
        }
        const SeatTiles& tiles = Tiles(table, view);
        const std::vector<TileCode> exposed = rebuilt ? Exposed(tiles) : std::vector<TileCode>{};
        s.Arrive(SnapshotFrame(SeatBits[view], 0, RestoredHead, tail, exposed, Concealed(tiles, rebuilt)));
    }
    s.TakeSent();
    ASSERT_EQ(s.state.table.SetupCounter, 0);
}

Frame Operation3(int seat, int op, std::array<TileCode, 3> tiles)
{
    return ServerFrame(CmdOperation, {{6, seat}, {9, op}, {11, tiles[0]}, {13, tiles[1]}, {15, tiles[2]}});
}

// A point of the control that the pointer reaches in the table window: no
// other control lies over it there.
QPoint UncoveredPoint(const MainForm& form, const QWidget& control)
{
    for (int y = control.height() / 2; y < control.height(); y += 3) {
        for (int x = control.width() / 2; x < control.width(); x += 3) {
            const QPoint at = control.mapTo(&form, QPoint(x, y));
            if (form.childAt(at) == &control)
                return at;
        }
    }
    ADD_FAILURE() << "the control lies under others";
    return {};
}

void ClickOn(Session& s, const QWidget& control)
{
    QTest::mouseClick(s.form.windowHandle(), Qt::LeftButton, Qt::NoModifier, UncoveredPoint(s.form, control));
    s.world.clock.advanceBy(100);
}

// The seat that melds, played by the server's frames, or by the player's
// clicks at the own seat of a player's table.
class MeldingSeat {
public:
    MeldingSeat(Session& s, const Table& table, int view)
        : m_s(s)
        , m_view(view)
        , m_bit(SeatBits[view])
        , m_byClicks(view == 0 && !table.spectator)
        , m_tiles(Tiles(table, view))
    {
    }

    // Another seat (not the player's) draws and discards tile.
    void OtherDiscards(TileCode tile)
    {
        const int discarder = m_view == 2 ? Left : Top;
        m_s.Arrive(Draw(discarder));
        m_s.Arrive(Discard(discarder, tile));
    }

    // op 4, 8 or 16 on the latest discard, 64 on the seat's own draw.
    void Claim(int op, std::array<TileCode, 3> tiles)
    {
        if (m_byClicks) {
            m_s.Arrive(Offer(1 + op));
            m_s.TakeSent();
            const int button = op == 8 ? 1 : 2;
            ASSERT_TRUE(m_s.form.claims.Operation[button]->isVisible());
            ClickOn(m_s, *m_s.form.claims.Operation[button]);
            const QList<QByteArray> sent = m_s.TakeSent();
            const bool claimed = std::any_of(sent.begin(), sent.end(), [&](const QByteArray& frame) {
                return frame[3] == CmdOperation && frame[9] == op && (frame[15] & 0xFF) == tiles[2];
            });
            ASSERT_TRUE(claimed) << "the click claims op " << op << " of " << tiles[2];
        }
        m_s.Arrive(Operation3(m_bit, op, tiles));
    }

    void Draws(TileCode tile) { m_s.Arrive(Draw(m_bit, m_byClicks ? tile : 0)); }

    void Discards(TileCode tile)
    {
        if (m_byClicks) {
            m_s.Arrive(Offer(0));
            const SeatRecord& own = m_s.state.table.custom[0];
            int slot = own.FirstConcealed;
            while (slot < own.FirstConcealed + own.ConcealedCount && own.Hand[slot].Tile != tile)
                ++slot;
            ASSERT_LT(slot, own.FirstConcealed + own.ConcealedCount) << "no " << tile << " in the hand";
            ClickOn(m_s, *m_s.form.table.MJ_Image[own.Hand[slot].ImageIndex]);
            m_s.TakeSent();
        }
        m_s.Arrive(Discard(m_bit, tile));
    }

    // The melds the rebuilt table holds, claimed live in the snapshot's
    // order, each chow on its highest tile.
    void ClaimTheSnapshotsMelds()
    {
        const SeatTiles& t = m_tiles;
        OtherDiscards(t.first[2]);
        Claim(IsChow(t) ? 4 : 8, t.first);
        Discards(t.discards[0]);
        OtherDiscards(t.pung);
        Claim(8, {t.pung, t.pung, t.pung});
        Discards(t.discards[1]);
        OtherDiscards(t.kong);
        Claim(16, {t.kong, t.kong, t.kong});
        Draws(t.discards[2]);
        Discards(t.discards[2]);
    }

    // What both tables play after the snapshot: a live pung, then the
    // first pung's fourth tile laid on it.
    void PungThenKongOnTheFirstPung()
    {
        const SeatTiles& t = m_tiles;
        OtherDiscards(t.livePung);
        Claim(8, {t.livePung, t.livePung, t.livePung});
        Discards(t.rest[0]);
        Draws(t.pung);
        Claim(64, {t.pung, t.pung, t.pung});
        // The filed discard's blinks are over.
        m_s.world.clock.advanceBy(2000);
    }

private:
    Session& m_s;
    int m_view;
    int m_bit;
    bool m_byClicks;
    const SeatTiles& m_tiles;
};

// A tile picture as the player sees it.
struct Picture {
    QRectF place;
    int id = 0;
    bool operator==(const Picture&) const = default;
};

void PrintTo(const Picture& picture, std::ostream* out)
{
    PrintTo(picture.place, out);
    *out << " picture " << picture.id;
}

Picture PictureOf(const Session& s, int image)
{
    if (image < 0 || image >= TableControls::TileCount)
        return {QRectF(), -1};
    const PictureControl& control = *s.form.table.MJ_Image[image];
    return {control.exactGeometry(), control.isVisibleTo(&s.form) ? control.resourceId() : -1};
}

// What a rebuilt table and a live one can both know of a seat's melds.
struct MeldsSeen {
    int16_t meldCursor, firstConcealed, concealedCount;
    // The pictures of the meld slots, up to the one a one-tile kong uses.
    std::vector<Picture> slotPictures;
    // Status and tile of the slots of the first meld, the pung and the live
    // pung.
    std::vector<std::pair<int16_t, TileCode>> pungSlots;
    // Every picture of the seat's meld size, by place.
    std::vector<Picture> pictures;
};

MeldsSeen MeldsOf(const Session& s, int view, QSizeF meldSize)
{
    const SeatRecord& seat = s.state.table.custom[view];
    MeldsSeen melds{seat.MeldCursor, seat.FirstConcealed, seat.ConcealedCount, {}, {}, {}};
    const int first = view == 0 ? 1 : 2;
    for (int slot = first; slot <= std::min(seat.MeldCursor - 2, HandSlotCount - 1); ++slot)
        melds.slotPictures.push_back(PictureOf(s, seat.Hand[slot].ImageIndex));
    // Chow or pung, pung, kong, the live pung.
    for (int meld : {0, 1, 3}) {
        for (int k = 0; k < 3; ++k) {
            const HandSlot& slot = seat.Hand[first + 3 * meld + k];
            melds.pungSlots.emplace_back(slot.Status, slot.Tile);
        }
    }
    for (int image = 0; image < TableControls::TileCount; ++image) {
        const Picture picture = PictureOf(s, image);
        if (picture.id >= 0 && picture.place.size() == meldSize)
            melds.pictures.push_back(picture);
    }
    std::sort(melds.pictures.begin(), melds.pictures.end(), [](const Picture& a, const Picture& b) {
        return std::tuple(a.place.x(), a.place.y()) < std::tuple(b.place.x(), b.place.y());
    });
    return melds;
}

// The meld size of a view: the player's own melds stand taller than the
// watched seat's in a spectator's view.
QSizeF MeldSize(const Table& table, int view)
{
    const int widths[4] = {45, 45, 34, 45};
    const int heights[4] = {table.spectator ? 56 : 60, 35, 40, 35};
    const double scale = table.screen.width() / 1024.0;
    return QSizeF(std::lround(widths[view] * scale), std::lround(heights[view] * scale));
}

int TileId(const Session& s, int view, TileCode tile)
{
    return s.state.pictureIds.TilePicIds[TilePictureIndex(view, tile)].toInt();
}

const Table Tables[] = {{false, QSize(1024, 768)}, {false, QSize(800, 600)},
                        {true, QSize(1024, 768)},  {true, QSize(800, 600)}};

// A seat rebuilt from the snapshot with a chow, a pung and a kong, which
// then pungs live and lays the first pung's fourth tile on it, ends as the
// seat that claimed the same melds live and then did the same: the melds in
// the same slots, the pungs marked, the same counters, and every meld tile
// at the same place, of the same size, with the same face. For every seat,
// on a player's table and on a spectator's, at both sizes; the player plays
// the own seat by clicks.
TEST(RebuiltMeldsFlow, ARebuiltSeatsMeldsLieAndGrowAsLiveOnes)
{
    for (const Table& table : Tables) {
        for (int view = 0; view < 4; ++view) {
            SCOPED_TRACE(testing::Message() << Name(table).toStdString() << " seat " << view);
            ResourcePictureLoader livePictures;
            ResourcePictureLoader rebuiltPictures;
            const QString launch = table.spectator ? WatcherLaunchLine : SessionLaunchLine;
            Session live{&livePictures, table.screen, launch};
            Session rebuilt{&rebuiltPictures, table.screen, launch};
            live.form.show();
            rebuilt.form.show();
            RebuildTheHand(live, table, {view}, false);
            RebuildTheHand(rebuilt, table, {view}, true);
            MeldingSeat liveSeat(live, table, view);
            MeldingSeat rebuiltSeat(rebuilt, table, view);
            liveSeat.ClaimTheSnapshotsMelds();
            liveSeat.PungThenKongOnTheFirstPung();
            rebuiltSeat.PungThenKongOnTheFirstPung();
            ASSERT_FALSE(live.world.exit.ended());
            ASSERT_FALSE(rebuilt.world.exit.ended());

            const QSizeF meldSize = MeldSize(table, view);
            const MeldsSeen want = MeldsOf(live, view, meldSize);
            const MeldsSeen got = MeldsOf(rebuilt, view, meldSize);
            // The live table: four melds and the next meld's first slot, which
            // holds the tile laid on the pung; the pungs marked.
            const SeatTiles& tiles = Tiles(table, view);
            ASSERT_EQ(want.slotPictures.size(), 13u);
            ASSERT_EQ(want.pictures.size(), 14u) << "twelve meld tiles, the kong's fourth, the one on the pung";
            for (int k = IsChow(tiles) ? 3 : 0; k < 9; ++k) {
                const TileCode tile = k < 3 ? tiles.first[0] : k < 6 ? tiles.pung : tiles.livePung;
                EXPECT_EQ(want.pungSlots[k], (std::pair<int16_t, TileCode>(SlotPung, tile))) << k;
            }

            EXPECT_EQ(got.meldCursor, want.meldCursor);
            EXPECT_EQ(got.firstConcealed, want.firstConcealed);
            EXPECT_EQ(got.concealedCount, want.concealedCount);
            for (std::size_t k = 0; k < want.slotPictures.size(); ++k) {
                ASSERT_LT(k, got.slotPictures.size());
                EXPECT_EQ(got.slotPictures[k], want.slotPictures[k]) << "meld slot " << k + (view == 0 ? 1 : 2);
            }
            for (int k = IsChow(tiles) ? 3 : 0; k < 9; ++k)
                EXPECT_EQ(got.pungSlots[k], want.pungSlots[k]) << "pung slot " << k;
            EXPECT_EQ(got.pictures, want.pictures);
            // The first pung's fourth tile lies on its middle tile.
            const QPointF middle = want.slotPictures[4].place.topLeft();
            const int kongImage = live.state.table.custom[view].Hand[want.meldCursor - 2].ImageIndex;
            const QRectF kong = PictureOf(live, kongImage).place;
            EXPECT_EQ(kong.left(), middle.x());
            EXPECT_LT(kong.top(), middle.y());
            EXPECT_EQ(want.slotPictures[12].id, TileId(live, view, tiles.pung));
        }
    }
}

// Every seat rebuilt with its melds pungs live and lays the first pung's
// fourth tile on it: each seat's melds, rebuilt and live, lie in one
// straight row, a slot a step. Kept as a picture, on a player's table and a
// spectator's, at both sizes.
TEST(RebuiltMeldsFlow, RebuiltAndLiveMeldsLieInOneRowAtEverySeat)
{
    for (const Table& table : Tables) {
        SCOPED_TRACE(Name(table).toStdString());
        ResourcePictureLoader pictures;
        Session s{&pictures, table.screen, table.spectator ? WatcherLaunchLine : SessionLaunchLine};
        s.form.show();
        RebuildTheHand(s, table, {0, 1, 2, 3}, true);
        for (int view : {1, 2, 3, 0})
            MeldingSeat(s, table, view).PungThenKongOnTheFirstPung();
        ASSERT_FALSE(s.world.exit.ended());

        for (int view = 0; view < 4; ++view) {
            SCOPED_TRACE(view);
            const MeldsSeen melds = MeldsOf(s, view, MeldSize(table, view));
            ASSERT_EQ(melds.slotPictures.size(), 13u);
            const QPointF step = melds.slotPictures[1].place.topLeft() - melds.slotPictures[0].place.topLeft();
            for (std::size_t k = 1; k < 12; ++k) {
                EXPECT_EQ(melds.slotPictures[k].place.topLeft() - melds.slotPictures[k - 1].place.topLeft(), step)
                    << "slot " << k + (view == 0 ? 1 : 2);
                EXPECT_EQ(melds.slotPictures[k].place.size(), MeldSize(table, view));
            }
        }
        KeepScreenshot(s.form.grab().toImage(), u"rebuilt-melds-%1.png"_s.arg(Name(table)));
        ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
    }
}

// The player loses the line in the middle of a hand and is taken back: the
// server rebuilds the hand, where alice holds a chow and then a pung of 5
// characters. She draws the fourth 5 of characters, is offered the kong,
// clicks the kong button, and the server's echo lays the tile on the
// pung's middle tile, face up, in front, where a pung claimed live would
// have it.
TEST(RebuiltMeldsFlow, ThePlayerBackAtTheTableLaysTheFourthTileOnARebuiltPung)
{
    constexpr TileCode Pung = 0x45;
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        const double scale = screen.width() / 1024.0;
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        s.form.show();
        DealTheOpeningHand(s, 0x14);
        ASSERT_TRUE(s.DropAndReconnect());
        s.Arrive(ServerFrame(CmdReconnectResult, {{15, 1}}));
        ASSERT_TRUE(s.state.session.LoggedIn);

        s.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, Wild}, {15, Indicator}}));
        const std::vector<TileCode> hidden(13, 0x21);
        s.Arrive(SnapshotFrame(Top, 0, RestoredHead, NoReplacement, {}, hidden));
        s.Arrive(SnapshotFrame(Own, 0, RestoredHead, NoReplacement, {0x41, 0x42, 0x43, Pung, Pung, Pung},
                               {0x11, 0x12, 0x13, 0x14, 0x16, 0x16, 0x17}));
        s.Arrive(SnapshotFrame(Left, 0, RestoredHead, NoReplacement, {}, hidden));
        s.Arrive(SnapshotFrame(Right, 0, RestoredHead, NoReplacement, {}, hidden));
        const SeatRecord& own = s.state.table.custom[0];
        ASSERT_EQ(own.MeldCursor, 9);
        const int middle = own.Hand[5].ImageIndex;
        ASSERT_GE(middle, 0);
        const QRectF middlePlace = s.form.table.MJ_Image[middle]->exactGeometry();
        // Own meld slot s lies s + 1 steps of a meld tile less 2 from the
        // origin, a third of the tile below the hand's top.
        const QSizeF meld(std::lround(45 * scale), std::lround(60 * scale));
        const QPointF middleLeftTop(own.HandX + 6 * (meld.width() - 2 * scale), own.HandY + meld.height() / 3);
        EXPECT_EQ(middlePlace, QRectF(middleLeftTop, meld)) << "the pung's middle tile where a live one lies";
        s.TakeSent();

        s.Arrive(Draw(Own, Pung));
        s.Arrive(Offer(1 + 64));
        ASSERT_TRUE(s.form.claims.Operation[2]->isVisible()) << "the kong button";
        ClickOn(s, *s.form.claims.Operation[2]);
        const QList<QByteArray> sent = s.TakeSent();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0][3], CmdOperation);
        EXPECT_EQ(sent[0][9], 64);
        EXPECT_EQ(sent[0][15], Pung);
        EXPECT_EQ(own.Hand[own.MeldCursor - 2].Tile, Pung) << "the claim put the tile in the working slot";

        s.Arrive(Operation(Own, 64, Pung));
        s.world.clock.advanceBy(2000);
        const int kong = own.Hand[own.MeldCursor - 2].ImageIndex;
        const PictureControl& tile = *s.form.table.MJ_Image[kong];
        EXPECT_EQ(tile.exactGeometry().topLeft(),
                  QPointF(middlePlace.left(), own.HandY - 18 * scale + std::lround(78 * scale) / 4.0));
        EXPECT_EQ(tile.resourceId(), TileId(s, 0, Pung));
        EXPECT_TRUE(tile.isVisibleTo(&s.form));
        const QObjectList& stacking = s.form.table.Pic1->children();
        EXPECT_GT(stacking.indexOf(&tile), stacking.indexOf(s.form.table.MJ_Image[middle]));
        EXPECT_EQ(own.ConcealedCount, 7);
        EXPECT_FALSE(s.world.exit.ended());
    }
}

} // namespace
