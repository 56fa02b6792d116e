/*
 * Drives a full TableUnits with real pictures through stages of play at 1024x768 and 800x600. The
 * stages are an empty table, dealt and sorted hands, seated players, the wall build with dice, a
 * hand dealt and played through the tile flow, and a hand rebuilt from a snapshot. Each test must
 * call Build first: it makes the units, sizes the form for the scale, runs the layout, does both
 * per-hand resets and stores the scale that the helpers use for tile sizes. Save grabs the form,
 * keeps the file and runs the shared layout and drawing checks, then returns the picture for the
 * test's own checks.
 */
#include "protocol/gbk_codec.h"
#include "protocol/voice_names.h"
#include "table/hand_order.h"
#include "table/indicator_tile.h"
#include "table/seat_record.h"
#include "table/table_snapshot.h"
#include "table/wall_geometry.h"
#include "doubles/screenshot.h"
#include "table_units.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Lays out the real table with the real pictures and keeps pictures of it
// (in the build's screenshots folder) for a person to look at. The steps
// follow start-up: both layout steps with the caption and the first status
// line between them, then the per-hand resets.
class TableScreenshot : public ::testing::Test {
protected:
    void Build(float scale)
    {
        // Replaces any earlier units, so each pass of a loop over both scales starts from a fresh
        // table. loader is declared before units, so it is destroyed after them.
        units = std::make_unique<TableUnits>(scale, &loader);
        MainForm& form = Form();
        // A scale below 1 picks the 800x600 screen; 0.78125 is 800/1024.
        const QSize screen = scale < 1 ? QSize(800, 600) : QSize(1024, 768);
        form.setGeometry(0, 0, screen.width(), screen.height());
        form.table.Pic1->setGeometry(0, 0, screen.width(), screen.height());
        form.ShowTablePicture(scale < 1);
        if (scale < 1) {
            // On the small screen both system lines are set to an 8-point font in their own
            // family.
            form.toolbar.Sysmsg[0]->setFont(QFont(form.toolbar.Sysmsg[0]->font().family(), 8));
            form.toolbar.Sysmsg[1]->setFont(QFont(form.toolbar.Sysmsg[1]->font().family(), 8));
        }
        const PictureIdTables& ids = units->world.state.pictureIds;
        units->layout.LayoutPlayerPanels();
        form.seats.Location->setText(QStringLiteral("一号桌"));
        form.toolbar.SetStatusLine(QStringLiteral("正在连接服务器..."));
        units->layout.LayoutPlayArea();
        for (int seat = 0; seat < 4; ++seat)
            loader.LoadGifResource(ids.FacePicIds[seat * 3], *form.seats.Tou[seat]);
        units->display.ClearHandDisplay();
        units->display.ResetTableDisplay();
        // Stored last; DealHands, PlayRounds and Save read it for tile sizes and layout checks.
        this->scale = scale;
    }

    MainForm& Form() { return units->world.form; }
    TableState& Table() { return units->world.state.table; }

    void ShowWall()
    {
        // A tile's side is i / TilesPerSide, and each side's pictures start 36 further on, so a
        // tile on side 2 gets picture 72 + LyingBackPicture.
        for (int i = 0; i < WallTiles; ++i)
            units->tiles.SetTileImage(i, 36 * (i / TilesPerSide) + LyingBackPicture);
    }

    // Thirteen tiles to each seat from the wall head, placed as the deal
    // places them, then every hand sorted.
    void DealHands()
    {
        // The own hand, deliberately unsorted. The other seats take own[(n * 5 + seat) % 13]: for
        // seat 1 and n = 1, that is own[6], 0x15.
        const TileCode own[13] = {0x85, 0x13, 0x41, 0x29, 0x87, 0x44, 0x15, 0x22, 0x86, 0x47, 0x11, 0x23, 0x49};
        TableState& table = Table();
        int head = 0;
        for (int seat = 0; seat < 4; ++seat) {
            SeatRecord& record = table.custom[seat];
            // Tile sizes per seat: the own seat 48 by 78, the top seat 36 by 50, the side seats 35
            // by 66, each rounded after scaling.
            const double w = seat == 0 ? std::nearbyint(48 * scale) : seat == 2 ? std::nearbyint(36 * scale)
                                                                              : std::nearbyint(35 * scale);
            const double h = seat == 0 ? std::nearbyint(78 * scale) : seat == 2 ? std::nearbyint(50 * scale)
                                                                              : std::nearbyint(66 * scale);
            // The concealed tiles fill slots 4 to 16, and wall images are taken in order from 0,
            // so the four hands use images 0 to 51.
            record.FirstConcealed = 4;
            record.ConcealedCount = 13;
            for (int n = 0; n < 13; ++n) {
                const int v = record.FirstConcealed + n;
                HandSlot& slot = record.Hand[v];
                slot.Status = SlotConcealed;
                slot.Tile = seat == 0 ? own[n] : own[(n * 5 + seat) % 13];
                slot.ImageIndex = static_cast<int16_t>(head);
                PictureControl& tile = *Form().table.MJ_Image[head++];
                double x = record.HandX;
                double y = record.HandY;
                // The own seat runs rightwards and the top seat leftwards, one width per slot. The
                // side seats step 5 * scale across and half a width down for seat 1, or up for
                // seat 3, with seat 3 shifted one extra step.
                switch (seat) {
                case 0: x += v * w; break;
                case 1: x -= 5 * scale * v; y += v * w / 2; break;
                case 2: x -= v * w; break;
                default: x -= 5 * scale * (v + 1); y -= (v + 1) * w / 2; break;
                }
                tile.setExactGeometry(QRectF(x, y, w, h));
                // Overlapping side tiles need a fixed stacking: each later tile of seat 1 goes in
                // front, and each later tile of seat 3 goes to the back.
                if (seat == 1)
                    tile.raise();
                if (seat == 3)
                    tile.lower();
            }
            // Sorts the hand and redraws it, which is why ExpectWallAndOwnHand finds it in sorted
            // order.
            SortAndDrawHand(table, units->tiles, seat, record.ConcealedCount);
        }
    }

    // Four players around a watched player with seat bit 1; the one with
    // bit 8 deals.
    void SeatFourPlayers()
    {
        struct Player {
            uint8_t seat;
            uint64_t userId;
            const char* name;
            const char* showId;
            const char* face;
            uint64_t coins;
            const char* level;
        };
        // Seat bits 4, 1, 8 and 2. The player with bit 1 (user 7001) is the watched one, and the
        // player with bit 8 deals.
        const Player players[4] = {
            {4, 7003, "竹林小仙", "三号", "w2", 8800, "雀士"},
            {1, 7001, "东风吹Alice", "一号", "m3", 125000, "雀圣"},
            {8, 7004, "Bob", "四号", "m7", 0, "新手"},
            {2, 7002, "发财哥", "二号", "w6", 3050, "雀豪"},
        };
        SpectatorSeating::PlayerFrames frames{};
        for (int k = 0; k < 4; ++k) {
            const Player& p = players[k];
            Frame& frame = frames[k];
            // Each frame is packed by byte offset: name at 16, face at 48, level at 112, account
            // at 168 and show id at 184. The text fields are GBK encoded, except face and account,
            // which are plain bytes.
            frame[FrameCommandLow] = 20;
            frame[FrameSeat] = p.seat;
            auto put = [&frame](int offset, const QByteArray& bytes) {
                for (int i = 0; i < bytes.size(); ++i)
                    frame.at(offset + i) = static_cast<uint8_t>(bytes[i]);
            };
            put(16, gbk::encode(QString::fromUtf8(p.name)));
            put(48, p.face);
            put(112, gbk::encode(QString::fromUtf8(p.level)));
            put(168, QByteArray("acct") + QByteArray::number(k));
            put(184, gbk::encode(QString::fromUtf8(p.showId)));
            // Coins at 96 and user id at 226, each 8 bytes with the lowest byte first. For
            // example, 125000 is 0x1E848 and is written as 0x48, 0xE8, 0x01 followed by zeros.
            for (int i = 0; i < 8; ++i) {
                frame[96 + i] = static_cast<uint8_t>(p.coins >> (8 * i));
                frame[226 + i] = static_cast<uint8_t>(p.userId >> (8 * i));
            }
        }
        // Marks user 7001 as the watched player; the test then expects that player's name and
        // portrait m3 in seat 0.
        Table().Detail[0].UserId = 7001;
        // With these arguments the wall head ends at 118, which SpectatorSeatingAtBothScales
        // checks.
        units->startOfHand.SeatPlayers(frames, 8, {3, 5});
        // Every seat label is shown explicitly, so that all four appear in the picture.
        for (int seat = 0; seat < 4; ++seat) {
            Form().seats.Tou[seat]->show();
            Form().seats.Nid[seat]->show();
            Form().seats.Cash[seat]->show();
            Form().seats.Level[seat]->show();
        }
    }

    // The wall rises and the dice roll; the table is kept as the first pair
    // lands on its faces.
    void BuildWallAndRollDice(const QString& name)
    {
        // The shuffle and dice sounds get their files before the two animations play them.
        for (int slot : {ShuffleSlot, DiceSlot})
            units->world.state.sound.SoundFile[slot] = SoundSlotFile(slot);
        units->startOfHand.AnimateWallBuild();
        MainForm& form = Form();
        form.table.Zhuang->setText(QStringLiteral("北"));
        form.table.Host->show();
        form.table.Zhuang->show();
        form.table.Zhuang->raise();
        bool saved = false;
        // The clock calls this pump while the dice animation waits. The first time the two dice
        // show resources 163 and 165, the table is saved and checked, once only.
        units->world.clock.setEventPump([&] {
            const int left = form.table.Sai_Image[0]->resourceId();
            const int right = form.table.Sai_Image[1]->resourceId();
            if (!saved && left == 163 && right == 165) {
                saved = true;
                const QImage shot = Save(name);
                ExpectShown(shot, *form.table.Sai_Image[0]);
                ExpectShown(shot, *form.table.Sai_Image[1]);
                EXPECT_TRUE(form.table.Sai_Image[0]->isVisibleTo(&form));
                EXPECT_EQ(form.table.Zhuang->text(), QStringLiteral("北"));
                EXPECT_TRUE(form.table.Zhuang->isVisibleTo(&form));
            }
        });
        std::array<int16_t, 4> dice = {3, 5, 2, 6};
        units->startOfHand.AnimateDiceRoll(1, dice);
        // Cleared before returning, because the pump captures saved and form by reference and must
        // not run after this function ends.
        units->world.clock.setEventPump(nullptr);
        // Fails if the dice never showed that pair while rolling.
        EXPECT_TRUE(saved);
    }

    // A hand dealt through the tile displays from a wall built at head 40:
    // the own seat (bit 1) deals, so it ends with fourteen tiles.
    void DealThroughTheFlow()
    {
        TableState& table = Table();
        // Seat index to bit: seat 0 has bit 1, seat 1 has bit 8, seat 2 has bit 4 and seat 3 has
        // bit 2.
        const std::array<uint8_t, 4> bits = {1, 8, 4, 2};
        for (int seat = 0; seat < 4; ++seat)
            table.custom[seat].Seat = bits[seat];
        table.custom[0].IsDealer = 1;
        table.WallHead = 40;
        table.WallTail = WallTailFor(40);
        ShowWall();
        // Three rounds of four tiles to each seat, then one tile each, then one more for the
        // dealer. That is 12 + 1 = 13 per seat and 14 for the own seat, taking 53 tiles from the
        // wall, so the head moves from 40 to 93.
        const std::array<std::array<int16_t, 4>, 3> portions = {
            {{0x85, 0x13, 0x41, 0x29}, {0x87, 0x44, 0x15, 0x22}, {0x86, 0x47, 0x11, 0x23}}};
        for (const auto& tiles : portions) {
            for (uint8_t bit : {1, 2, 4, 8})
                units->tileFlow.GiveTiles(bit, 4, tiles);
        }
        for (uint8_t bit : {1, 2, 4, 8})
            units->tileFlow.GiveTiles(bit, 1, {0, 0, 0, 0x49});
        units->tileFlow.GiveTiles(1, 1, {0, 0, 0, 0x82});
    }

    // The indicator turned up on the tail's stack and the wild tile known,
    // then rounds of discards and draws: the own seat discards its drawn
    // tile (the click puts it in the centre), the others their last.
    void PlayRounds(int rounds)
    {
        TableState& table = Table();
        MainForm& form = Form();
        // The image at the head becomes the indicator, and the head moves on by one, wrapping at
        // WallTiles.
        table.IndicatorTile = 0x23;
        table.IndicatorImage = table.WallHead;
        table.WallHead = static_cast<int16_t>((table.WallHead + 1) % WallTiles);
        ShowIndicatorTile(table, units->tiles, units->world.state.scale);
        table.WildTile = 0x24;
        // The own hand is sorted and drawn again now that WildTile is set, since the earlier draw
        // came before it.
        SortAndDrawHand(table, units->tiles, 0, table.custom[0].ConcealedCount);
        const int16_t discards[] = {0x82, 0x17, 0x35, 0x48, 0x12, 0x89, 0x26, 0x41, 0x13};
        int n = 0;
        for (int round = 0; round < rounds; ++round) {
            for (uint8_t bit : {1, 2, 4, 8}) {
                // Discards cycle through the nine codes, one per seat in bit order 1, 2, 4, 8.
                const int16_t tile = discards[n++ % 9];
                if (bit == 1) {
                    SeatRecord& own = table.custom[0];
                    // The own seat's last concealed slot holds its drawn tile. That image is given
                    // the discard's face and centred in Pic1, as a click would place it, before
                    // the flow shows the discard.
                    const int image = own.Hand[own.FirstConcealed + own.ConcealedCount - 1].ImageIndex;
                    const double w = std::nearbyint(36 * scale);
                    const double h = std::nearbyint(50 * scale);
                    units->tiles.SetTileImage(image, TilePictureIndex(0, tile));
                    form.table.MJ_Image[image]->setExactGeometry(QRectF(
                        (form.table.Pic1->width() - w) / 2, (form.table.Pic1->height() - h) / 2, w, h));
                    units->world.state.tick.LastDiscardImage = image;
                    --own.ConcealedCount;
                }
                units->tileFlow.ShowDiscard(bit, tile);
                // Seats take turns 1, 2, 4, 8 and then back to 1. Each discard is followed by a
                // draw for the next seat, using the code three places ahead in the list.
                const uint8_t next = bit == 8 ? 1 : static_cast<uint8_t>(bit * 2);
                units->tileFlow.GiveTiles(next, 1, {0, 0, 0, discards[(n + 3) % 9]});
            }
        }
    }

    // Keeps the picture and checks what every picture of the table shows,
    // with the caption and the first status line Build gave it; the picture,
    // for the test's own checks.
    QImage Save(const QString& name)
    {
        // Failures inside are labelled with the picture's file name.
        SCOPED_TRACE(name.toStdString());
        const QImage shot = Form().grab().toImage();
        EXPECT_EQ(shot.size(), Form().size());
        KeepScreenshot(shot, name);
        ExpectTableLaidOut(Form(), scale);
        ExpectTableDrawn(shot, Form());
        EXPECT_EQ(Form().seats.Location->text(), QStringLiteral("一号桌"));
        EXPECT_EQ(Form().toolbar.SystemLine(0), QStringLiteral("正在连接服务器..."));
        return shot;
    }
    void ExpectShown(const QImage& shot, PictureControl& control) { ExpectPictureShown(shot, Form(), control); }

    // Turns a picture index into the loaded resource id through the picture id tables, so checks
    // compare against what the loader actually gave.
    int TilePicture(int picture) const { return units->world.state.pictureIds.TilePicIds[picture].toInt(); }
    int FacePicture(int portrait) const { return units->world.state.pictureIds.FacePicIds[portrait].toInt(); }

    // The wall tiles nobody took lie face down, each side on its own back;
    // the own hand shows its faces in sorted order, each at its place.
    void ExpectWallAndOwnHand(const QImage& shot, int firstWallImage)
    {
        // Samples every 17th wall image from firstWallImage and expects each to show its side's
        // lying back.
        for (int image = firstWallImage; image < WallTiles; image += 17)
            EXPECT_EQ(Form().table.MJ_Image[image]->resourceId(),
                      TilePicture(36 * (image / TilesPerSide) + LyingBackPicture))
                << image;
        const SeatRecord& own = Table().custom[0];
        std::vector<TileCode> tiles;
        // Each concealed tile must show its large face and be visible in the picture. Collecting
        // the codes in slot order then lets the hand's order be checked.
        for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k) {
            const HandSlot& slot = own.Hand[k];
            EXPECT_EQ(Form().table.MJ_Image[slot.ImageIndex]->resourceId(),
                      TilePicture(LargeFacePictureIndex(slot.Tile)))
                << k;
            ExpectShown(shot, *Form().table.MJ_Image[slot.ImageIndex]);
            tiles.push_back(slot.Tile);
        }
        std::vector<TileCode> sorted = tiles;
        // A sorted copy equal to the original proves the hand was drawn in sorted order.
        SortTiles(sorted);
        EXPECT_EQ(tiles, sorted);
    }

    ResourcePictureLoader loader;
    std::unique_ptr<TableUnits> units;
    float scale = 1.0f;
};

TEST_F(TableScreenshot, EmptyTableAtBothScales)
{
    Build(1.0f);
    const QImage shot = Save(QStringLiteral("table-empty-1024x768.png"));
    // At full scale button 2 uses resource 105; the small screen uses 383 instead.
    EXPECT_EQ(Form().toolbar.AnNiu[2]->resourceId(), 105);
    EXPECT_EQ(Form().seats.Tou[0]->resourceId(), FacePicture(0));
    ExpectShown(shot, *Form().toolbar.AnNiu[2]);
    ExpectShown(shot, *Form().seats.Tou[0]);
    EXPECT_EQ(Form().seats.Tou[2]->geometry(), QRect(350, 15, 70, 62));
}

TEST_F(TableScreenshot, EmptySmallTable)
{
    Build(0.78125f);
    const QImage shot = Save(QStringLiteral("table-empty-800x600.png"));
    EXPECT_EQ(Form().toolbar.AnNiu[2]->resourceId(), 383);
    EXPECT_EQ(Form().seats.Tou[3]->resourceId(), FacePicture(9));
    ExpectShown(shot, *Form().toolbar.AnNiu[2]);
    ExpectShown(shot, *Form().seats.Tou[3]);
    // AtScale scales the full-screen rectangle, so the top portrait keeps its relative place at
    // 800x600.
    EXPECT_EQ(Form().seats.Tou[2]->geometry(), AtScale(350, 15, 70, 62, scale));
}

TEST_F(TableScreenshot, FullWallAndFourSortedHands)
{
    Build(1.0f);
    ShowWall();
    DealHands();
    const QImage shot = Save(QStringLiteral("table-hands-1024x768.png"));
    EXPECT_EQ(Table().custom[0].Hand[4].Tile, 0x85);
    // DealHands used images 0 to 51, so the untouched wall is checked from image 52.
    ExpectWallAndOwnHand(shot, 52);
}

TEST_F(TableScreenshot, FullWallAndFourSortedHandsSmall)
{
    Build(0.78125f);
    ShowWall();
    DealHands();
    const QImage shot = Save(QStringLiteral("table-hands-800x600.png"));
    ExpectWallAndOwnHand(shot, 52);
    // The other seats show their hands' backs, the top seat's standing.
    const HandSlot& top = Table().custom[2].Hand[4];
    // The top seat's hand shows the standing picture for seat 2, not the lying back used by the
    // wall.
    EXPECT_NE(Form().table.MJ_Image[top.ImageIndex]->resourceId(), TilePicture(LyingBackPicture));
    EXPECT_EQ(Form().table.MJ_Image[top.ImageIndex]->resourceId(), TilePicture(TilePictureIndex(2, top.Tile)));
}

// Every text the table shows besides the message lines, on both screens:
// seat labels, the countdown and both multiplier displays with their rule
// notices.
TEST_F(TableScreenshot, SeatLabelsCountdownAndMultipliers)
{
    for (const float scale : {1.0f, 0.78125f}) {
        // Build runs again on each pass, so each scale starts from a fresh table.
        Build(scale);
        MainForm& form = Form();
        for (int seat = 0; seat < 4; ++seat) {
            form.seats.Nid[seat]->setText(QStringLiteral("玩家%1 Player").arg(seat + 1));
            form.seats.Cash[seat]->setText(QStringLiteral("金币：%1").arg(12000 + seat));
            form.seats.Level[seat]->setText(QStringLiteral("等级：雀圣"));
            form.seats.Nid[seat]->show();
            form.seats.Cash[seat]->show();
            form.seats.Level[seat]->show();
        }
        for (QWidget* control : std::initializer_list<QWidget*>{
                 form.claims.Time_Img, form.claims.Number, form.table.imgBeishu, form.table.lblDifen,
                 form.table.Imgwealth, form.table.lbwealth, form.table.lbfont[0], form.table.lbfont[1]})
            control->show();
        // The countdown number is raised so it draws above its timer picture.
        form.claims.Number->raise();
        form.table.lblDifen->setText(QStringLiteral("2"));
        form.table.lbwealth->setText(QStringLiteral("10"));
        const QImage shot =
            Save(scale < 1 ? QStringLiteral("table-labels-800x600.png") : QStringLiteral("table-labels-1024x768.png"));
        ExpectShown(shot, *form.claims.Time_Img);
        ExpectShown(shot, *form.table.imgBeishu);
        EXPECT_EQ(form.seats.Nid[1]->text(), QStringLiteral("玩家2 Player"));
        // Label positions come from the full-screen coordinates scaled by AtScale.
        EXPECT_EQ(form.seats.Nid[1]->pos(), AtScale(165, 15, 0, 0, scale).topLeft());
        EXPECT_EQ(form.seats.Cash[3]->pos(), AtScale(852, 40, 0, 0, scale).topLeft());
        EXPECT_TRUE(form.seats.Level[0]->isVisibleTo(&form));
        EXPECT_EQ(form.table.lblDifen->text(), QStringLiteral("2"));
        EXPECT_TRUE(form.table.lblDifen->isVisibleTo(&form));
        EXPECT_TRUE(form.claims.Time_Img->isVisibleTo(&form));
    }
}

// A spectator's table: four portraits, names, coins and levels, and the
// compass of the watched seat, at both screen sizes.
TEST_F(TableScreenshot, SpectatorSeatingAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        Build(scale);
        SeatFourPlayers();
        const QImage shot =
            Save(scale < 1 ? QStringLiteral("table-seated-800x600.png") : QStringLiteral("table-seated-1024x768.png"));
        EXPECT_EQ(Form().table.ZhiNan->resourceId(), 126);
        ExpectShown(shot, *Form().table.ZhiNan);
        // The head that SeatPlayers leaves after seating with the arguments given in
        // SeatFourPlayers.
        EXPECT_EQ(Table().WallHead, 118);
        // The watched player sits in the own seat, with portrait m3.
        EXPECT_EQ(Form().seats.Nid[0]->text(), QStringLiteral("[一号] 东风吹Alice"));
        EXPECT_EQ(Form().seats.Tou[0]->resourceId(), FacePicture(2));
        EXPECT_TRUE(Form().seats.Cash[2]->isVisibleTo(&Form()));
    }
}

TEST_F(TableScreenshot, WallBuildAndDiceAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        Build(scale);
        SeatFourPlayers();
        // Each scale writes its own picture, named for its screen size.
        BuildWallAndRollDice(scale < 1 ? QStringLiteral("table-dice-800x600.png")
                                       : QStringLiteral("table-dice-1024x768.png"));
    }
}

} // namespace

namespace {

TEST_F(TableScreenshot, DealtTableAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        Build(scale);
        DealThroughTheFlow();
        const QImage shot =
            Save(scale < 1 ? QStringLiteral("table-dealt-800x600.png") : QStringLiteral("table-dealt-1024x768.png"));
        EXPECT_EQ(Table().custom[0].ConcealedCount, 14);
        EXPECT_EQ(Table().custom[2].ConcealedCount, 13);
        // The 53 tiles dealt in DealThroughTheFlow, counted from head 40.
        EXPECT_EQ(Table().WallHead, 40 + 53);
        // The wall left untouched starts at image 93, that is 40 + 53.
        ExpectWallAndOwnHand(shot, 93);
    }
}

// Nine discards in each pool, so every pool has started its second row,
// and the own drawn tile standing apart.
TEST_F(TableScreenshot, MidHandAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        Build(scale);
        DealThroughTheFlow();
        PlayRounds(9);
        const QImage shot =
            Save(scale < 1 ? QStringLiteral("table-midhand-800x600.png") : QStringLiteral("table-midhand-1024x768.png"));
        // Nine rounds give each seat nine discards.
        EXPECT_EQ(Table().RightDiscardCount, 9);
        // The last discard, the seat with bit 8 (seat 1) putting down 0x13,
        // lies face up as that seat sees it.
        PictureControl& last = *Form().table.MJ_Image[units->world.state.tick.LastDiscardImage];
        // 36 discards are made in all. The last comes from list position 35 % 9 = 8, which is
        // 0x13, played by bit 8, that is seat 1, so it must show seat 1's face picture for 0x13.
        EXPECT_EQ(last.resourceId(), TilePicture(TilePictureIndex(1, 0x13)));
        EXPECT_TRUE(last.isVisibleTo(&Form()));
        ExpectShown(shot, last);
    }
}

// A hand rebuilt from a snapshot: one-tile kongs, a kong and melds in every
// seat, face-down hands, the wall that is left, the indicator and the
// face-down discards.
TEST_F(TableScreenshot, RebuiltHandAtBothScales)
{
    for (const float scale : {1.0f, 0.78125f}) {
        Build(scale);
        TableState& table = Table();
        table.WallHead = 40;
        table.WallTail = WallTailFor(40);
        table.WildTile = 0x41;
        table.IndicatorTile = 0x18;
        // Built over the live table parts, so laying seats and completing changes the same state
        // and controls that Save checks.
        TableSnapshot snapshot(TileFlowParts{.clock = units->world.clock,
                                             .table = Form().table,
                                             .state = table,
                                             .tick = units->world.state.tick,
                                             .tiles = units->tiles,
                                             .scale = units->world.state.scale,
                                             .sound = units->world.state.sound,
                                             .player = units->world.soundPlayer},
                               loader, units->world.state.pictureIds, false);
        // The frames give the counters before any seat is laid.
        table.RestoreHeadCount = 110;
        // Restore counters are set before any seat is laid, as the frames would give them.
        table.RestoreTailCount = 133;
        const std::vector<TileCode> hand = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x81};
        for (int seat = 0; seat < 4; ++seat) {
            // Every seat gets the same ten meld tiles and seven-tile hand. The assertion stops the
            // pass if a seat cannot be planned, before LaySeat uses the plan.
            const auto plan = snapshot.PlanSeat(
                seat, SnapshotLists{{0x15, 0x41, 0x15, 0x29, 0x29, 0x29, 0x29, 0x85, 0x86, 0x87}, hand},
                table.RestoreIndex);
            ASSERT_TRUE(plan);
            snapshot.LaySeat(*plan);
        }
        // Nine face-down discards per seat, which shows up below as nine discards counted.
        table.HiddenDiscardCount = {9, 9, 9, 9};
        snapshot.Complete();
        const QImage shot =
            Save(scale < 1 ? QStringLiteral("table-rebuilt-800x600.png") : QStringLiteral("table-rebuilt-1024x768.png"));
        EXPECT_EQ(table.RightDiscardCount, 9);
        EXPECT_EQ(table.WallHead, 14);
        EXPECT_TRUE(Form().table.CB_Image->isVisibleTo(&Form()));
        ExpectShown(shot, *Form().table.CB_Image);
        // The indicator stands face up on the tail's side of the wall.
        EXPECT_EQ(Form().table.MJ_Image[table.IndicatorImage]->resourceId(),
                  TilePicture(TilePictureIndex(table.WallTail / TilesPerSide, 0x18)));
        EXPECT_TRUE(Form().table.MJ_Image[table.IndicatorImage]->isVisibleTo(&Form()));
        ExpectShown(shot, *Form().table.MJ_Image[table.IndicatorImage]);
    }
}

} // namespace
