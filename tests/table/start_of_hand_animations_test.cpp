/*
 * Tests the start-of-hand animations: the seat-wind draw, the compass, the wall build and the dice
 * rolls. The fixture gives TableUnits a TimedPictureLoader tied to the world clock, so each load
 * is recorded with its time, picture id and target. It fills the three sound slots used here and
 * loads the sixteen dice pictures into their holders. It then clears the hand and table displays
 * before emptying the records. The clock's event pump counts the short waits that keep the window
 * alive, while its slept total counts the blocking pauses.
 */
#include "table/start_of_hand_animations.h"

#include "protocol/voice_names.h"
#include "table/seat_record.h"
#include "table_units.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Ids 167 to 176 are the tumbling dice frames; the tests show ids 161 to 166 as faces 1 to 6.
constexpr int FirstTumblingId = 167;  // DicePicIds[6]
constexpr int LastTumblingId = 176;

// The table after a per-hand reset, with the sound table filled and the dice
// holders loaded as the play-area layout loads them.
class StartOfHandTest : public ::testing::Test {
protected:
    explicit StartOfHandTest(float scale = 1.0f)
        : units(scale, &loader)
    {
        loader.clock = &world.clock;
        const bool small = scale < 1;
        // The table picture is sized to the full or the small screen because the animations centre
        // on it.
        form.table.Pic1->setGeometry(0, 0, small ? 800 : 1024, small ? 600 : 768);
        for (int slot : {DrawSlot, ShuffleSlot, DiceSlot})
            world.state.sound.SoundFile[slot] = QStringLiteral("/prog/../common/music/") + SoundSlotFile(slot);
        for (int i = 0; i < 16; ++i)
            loader.LoadGifResource(world.state.pictureIds.DicePicIds[i], *form.table.SZ_Image[i]);
        units.display.ClearHandDisplay();
        units.display.ResetTableDisplay();
        // Cleared after the setup's loads and resets, so only the animation under test is
        // recorded.
        loader.loads.clear();
        world.journal.clear();
    }

    int TilePictureId(int picture) const { return world.state.pictureIds.TilePicIds[picture].toInt(); }

    TimedPictureLoader loader;
    TableUnits units;
    TableWorld& world = units.world;
    MainForm& form = units.world.form;
    TableState& table = units.world.state.table;
    StartOfHand& startOfHand = units.startOfHand;
};

TEST_F(StartOfHandTest, SeatWindDrawTurnsOneBackIntoTheOwnWindThenHidesAll)
{
    const qint64 start = world.clock.nowMs();
    startOfHand.AnimateSeatWindDraw(2);  // South

    EXPECT_EQ(world.journal, QStringList{QStringLiteral("play qupai.wav")});
    // Four standing backs are loaded at once, then one turn follows half a second later.
    ASSERT_EQ(loader.loads.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loader.loads[i].atMs, start) << i;
        EXPECT_EQ(loader.loads[i].id, TilePictureId(StandingBackPicture)) << i;
        EXPECT_EQ(loader.loads[i].target, form.table.MJ_Image[i]) << i;
        // Centred on the 1024-pixel table, lower edge on its middle line.
        EXPECT_EQ(form.table.MJ_Image[i]->geometry(), QRect(440 + 36 * i, 334, 36, 50)) << i;
        EXPECT_FALSE(form.table.MJ_Image[i]->isVisibleTo(&form)) << i;
    }
    const TimedPictureLoader::Load& turn = loader.loads[4];
    EXPECT_EQ(turn.atMs, start + 500);
    EXPECT_EQ(turn.id, TilePictureId(145));
    const auto* first = &form.table.MJ_Image[0];
    // The turned tile is one of the four, but which one is not fixed.
    EXPECT_TRUE(std::find(first, first + 4, turn.target) != first + 4);
    EXPECT_EQ(world.clock.nowMs(), start + 1000);
    EXPECT_EQ(world.clock.sleptMs(), 1000) << "the pauses block";
}

TEST_F(StartOfHandTest, SeatWindDrawOfEachWindAndOfNone)
{
    world.state.sound.SoundOn = false;
    for (const auto& [wind, picture] : std::initializer_list<std::pair<int16_t, int>>{
             {3, 144}, {2, 145}, {1, 146}, {0, 147}, {4, -1}, {-1, -1}}) {
        // Winds 3, 2, 1 and 0 turn to pictures 144 to 147; 4 and -1 name no wind, so only the four
        // backs load.
        loader.loads.clear();
        startOfHand.AnimateSeatWindDraw(wind);
        if (picture < 0) {
            EXPECT_EQ(loader.loads.size(), 4u) << "no turn for wind " << wind;
        } else {
            ASSERT_EQ(loader.loads.size(), 5u) << wind;
            EXPECT_EQ(loader.loads[4].id, TilePictureId(picture)) << wind;
        }
    }
    EXPECT_TRUE(world.journal.isEmpty()) << "sound off";
}

TEST_F(StartOfHandTest, CompassShowsTheOwnWind)
{
    for (const auto& [seat, id] : std::initializer_list<std::pair<uint8_t, int>>{
             {0, 126}, {1, 126}, {2, 127}, {4, 128}, {8, 129}}) {
        // Seat bits 0 and 1 show picture 126, and 2, 4 and 8 show 127, 128 and 129; hiding the
        // compass first proves that the call shows it again.
        form.table.ZhiNan->hide();
        table.custom[0].Seat = seat;
        startOfHand.ShowSeatCompass();
        EXPECT_EQ(form.table.ZhiNan->resourceId(), id) << int(seat);
        EXPECT_TRUE(form.table.ZhiNan->isVisibleTo(&form));
        EXPECT_EQ(form.table.ZhiNan->geometry(), QRect(8, 104, 80, 79)) << "design place on the full table";
    }
    table.custom[0].Seat = 0;
    startOfHand.ShowSeatCompass();
    // Seat 0 is rewritten to 1, the bit it is shown as.
    EXPECT_EQ(table.custom[0].Seat, 1);

    // A seat byte with a higher bit names no wind: the last picture stays.
    table.custom[0].Seat = 0x20;
    startOfHand.ShowSeatCompass();
    EXPECT_EQ(form.table.ZhiNan->resourceId(), 126);
    EXPECT_TRUE(form.table.ZhiNan->isVisibleTo(&form));
}

class SmallStartOfHandTest : public StartOfHandTest {
protected:
    SmallStartOfHandTest()
        : StartOfHandTest(TableWorld::SmallScale)
    {
    }
};

TEST_F(SmallStartOfHandTest, CompassAndDiceMoveOnTheSmallTable)
{
    table.custom[0].Seat = 8;
    startOfHand.ShowSeatCompass();
    EXPECT_EQ(form.table.ZhiNan->exactGeometry(), QRectF(7.03125, 87.5, 61.71875, 63.28125));
    EXPECT_EQ(form.table.ZhiNan->resourceId(), 129);

    std::array<int16_t, 4> dice = {1, 2, 3, 4};
    startOfHand.AnimateDiceRoll(0, dice);
    // The two dice stand 125 pixels apart on the small table, which is 160 x 0.78125.
    EXPECT_EQ(form.table.Sai_Image[0]->exactGeometry().topLeft(), QPointF(312.5, 221.875));
    EXPECT_EQ(form.table.Sai_Image[1]->exactGeometry().topLeft(), QPointF(437.5, 221.875));

    // The seat-wind tiles centre on the 800-pixel table: 28 x 39 tiles.
    startOfHand.AnimateSeatWindDraw(0);
    // Four 28-pixel tiles span 112, so the row starts at (800 - 112) / 2 = 344; the 39-high tiles
    // end at 300, half of 600.
    EXPECT_EQ(form.table.MJ_Image[0]->exactGeometry(), QRectF(344, 261, 28, 39));
}

TEST_F(StartOfHandTest, WallBuildTellsTheLobbyFirstThenRaisesEveryStack)
{
    int waits = 0;
    world.clock.setEventPump([&] { ++waits; });
    // Leftover hand picks and showdown tiles that the build must clear.
    table.HandPickA.fill(3);
    table.HandPickB.fill(4);
    table.HandPickFlag.fill(1);
    table.HandPickCount = 7;
    table.ShowdownTile.fill(0x11);
    table.ShowdownImage.fill(12);
    table.ShowdownCount = 2;

    startOfHand.AnimateWallBuild();

    // The lobby is told with post 1127 before the shuffle sound plays.
    EXPECT_EQ(world.journal, (QStringList{QStringLiteral("post 1127"), QStringLiteral("play xipai.wav")}));
    for (int i = 0; i < 136; ++i) {
        EXPECT_TRUE(form.table.MJ_Image[i]->isVisibleTo(&form)) << i;
        // The side i / 34 picks the picture, 36 apart per side: images 0 to 33 show picture 8, and
        // 34 to 67 show picture 44.
        EXPECT_EQ(form.table.MJ_Image[i]->resourceId(), TilePictureId(36 * (i / 34) + 8)) << i;
    }
    // Only the first stack of each side is loaded.
    std::vector<int> loaded;
    for (const TimedPictureLoader::Load& load : loader.loads)
        loaded.push_back(static_cast<int>(std::find(form.table.MJ_Image.begin(), form.table.MJ_Image.end(),
                                                    load.target) - form.table.MJ_Image.begin()));
    // Each side loads only its first stack's two images, in the order shown; the rest show the
    // same picture without a recorded load.
    EXPECT_EQ(loaded, (std::vector<int>{1, 0, 35, 34, 69, 68, 102, 103}));
    EXPECT_EQ(waits, 16);
    EXPECT_EQ(world.clock.sleptMs(), 0) << "the window stays alive while the wall rises";

    EXPECT_EQ(table.HandPickA, decltype(table.HandPickA){});
    EXPECT_EQ(table.HandPickB, decltype(table.HandPickB){});
    EXPECT_EQ(table.HandPickFlag, decltype(table.HandPickFlag){});
    EXPECT_EQ(table.HandPickCount, 0);
    EXPECT_EQ(table.ShowdownTile, decltype(table.ShowdownTile){});
    EXPECT_EQ(table.ShowdownImage, decltype(table.ShowdownImage){});
    EXPECT_EQ(table.ShowdownCount, 0);
}

TEST_F(StartOfHandTest, WallBuildWithoutLobbyOrSound)
{
    world.lobbyLink.lobbyPresent = false;
    world.state.sound.SoundOn = false;
    startOfHand.AnimateWallBuild();
    EXPECT_TRUE(world.journal.isEmpty());
    // With no lobby and the sound off, nothing is posted or played, yet the wall still rises.
    EXPECT_TRUE(world.lobbyLink.posted().empty());
    for (int i = 0; i < 136; ++i)
        EXPECT_TRUE(form.table.MJ_Image[i]->isVisibleTo(&form)) << i;
}

// The dice as each frame shows them, noted at every short wait; the two
// rolls are told apart by the blocking pauses before them.
struct DiceFrames {
    std::vector<std::pair<int, int>> first, second;
};

class DiceRollTest : public StartOfHandTest {
protected:
    // Runs one AnimateDiceRoll and sorts each shown pair into the first roll while no blocking
    // pause has passed since the start, and into the second roll after one has. Each wait also
    // journals frame, so the sound entries can be placed among the frames. The pump is removed
    // afterwards so that it never outlives the local frames it writes to.
    DiceFrames Roll(std::array<int16_t, 4>& dice)
    {
        DiceFrames frames;
        const qint64 slept = world.clock.sleptMs();
        world.clock.setEventPump([&] {
            const auto shown = std::make_pair(form.table.Sai_Image[0]->resourceId(),
                                              form.table.Sai_Image[1]->resourceId());
            (world.clock.sleptMs() == slept ? frames.first : frames.second).push_back(shown);
            world.journal.append(QStringLiteral("frame"));
        });
        startOfHand.AnimateDiceRoll(0, dice);
        world.clock.setEventPump(nullptr);
        return frames;
    }
    static bool Tumbling(int id) { return id >= FirstTumblingId && id <= LastTumblingId; }
};

TEST_F(DiceRollTest, TwoRollsOfTumblingFramesEndOnTheThrownFaces)
{
    // Dice 0 and 1 drive the first roll and dice 2 and 3 the second; each 0 is set to 1 in place.
    std::array<int16_t, 4> dice = {3, 0, 6, 0};
    const DiceFrames frames = Roll(dice);

    EXPECT_EQ(dice, (std::array<int16_t, 4>{3, 1, 6, 1})) << "a 0 becomes 1 in the caller's array";
    for (const auto* roll : {&frames.first, &frames.second}) {
        // Each roll shows 21 to 25 frames, and every frame but the last is a tumbling one.
        ASSERT_GE(roll->size(), 21u);
        EXPECT_LE(roll->size(), 25u);
        for (std::size_t f = 0; f + 1 < roll->size(); ++f)
            EXPECT_TRUE(Tumbling((*roll)[f].first) && Tumbling((*roll)[f].second)) << f;
    }
    // The last frames show the faces as 160 + value, so 3 and 1 give 163 and 161, then 6 and 1
    // give 166 and 161.
    EXPECT_EQ(frames.first.back(), std::make_pair(163, 161));
    EXPECT_EQ(frames.second.back(), std::make_pair(166, 161));

    // The sound comes before each roll's frames.
    ASSERT_FALSE(world.journal.isEmpty());
    EXPECT_EQ(world.journal.front(), QStringLiteral("play zhise.wav"));
    const qsizetype secondSound = world.journal.lastIndexOf(QStringLiteral("play zhise.wav"));
    // The journal order is the sound, the first roll's frames, the sound again, then the second
    // roll's frames.
    EXPECT_EQ(secondSound, static_cast<qsizetype>(1 + frames.first.size()));
    EXPECT_EQ(world.journal.size(), static_cast<qsizetype>(2 + frames.first.size() + frames.second.size()));

    // 0.6 s after each roll and 0.6 s before the second, then hidden.
    EXPECT_EQ(world.clock.sleptMs(), 1800);
    for (PictureControl* die : form.table.Sai_Image)
        EXPECT_FALSE(die->isVisibleTo(&form));
    // The dice end hidden at their full-table places, 160 pixels apart.
    EXPECT_EQ(form.table.Sai_Image[0]->geometry().topLeft(), QPoint(400, 284));
    EXPECT_EQ(form.table.Sai_Image[1]->geometry().topLeft(), QPoint(560, 284));
}

TEST_F(DiceRollTest, ValuesWithoutAFaceNeverReachPastTheHolders)
{
    struct Case {
        int16_t value;
        int finalId;  // 0: any tumbling frame
    };
    // Values 1 to 16 end on picture 160 + value, which for 7 to 16 is itself a tumbling id; values
    // outside that range leave a tumbling frame as the last one shown. dice[0] and dice[3] carry
    // the value, so both rolls see it.
    for (const Case c : {Case{1, 161}, Case{6, 166}, Case{7, 167}, Case{16, 176}, Case{17, 0}, Case{300, 0},
                         Case{-1, 0}, Case{-32768, 0}}) {
        std::array<int16_t, 4> dice = {c.value, 2, 2, c.value};
        const DiceFrames frames = Roll(dice);
        ASSERT_FALSE(frames.first.empty());
        ASSERT_FALSE(frames.second.empty());
        const int first = frames.first.back().first;
        const int second = frames.second.back().second;
        if (c.finalId != 0) {
            EXPECT_EQ(first, c.finalId) << c.value;
            EXPECT_EQ(second, c.finalId) << c.value;
        } else {
            EXPECT_TRUE(Tumbling(first)) << c.value;
            EXPECT_TRUE(Tumbling(second)) << c.value;
        }
        EXPECT_EQ(dice[0], c.value) << "only a 0 is changed";
    }
}

} // namespace
