#include "game_flow/clicked_game.h"

#include "doubles/screenshot.h"
#include "results/hand_history.h"
#include "results/score_board.h"
#include "ui/picture_resources.h"

#include <QListWidget>
#include <QPixmap>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

void SaveScreenshot(const QPixmap& picture, const char* name, QSize screen)
{
    KeepScreenshot(picture.toImage(), QStringLiteral("game-%1-%2x%3.png")
                                          .arg(QLatin1String(name))
                                          .arg(screen.width())
                                          .arg(screen.height()));
}

// A won hand of the game as the player sees it, at both screen sizes: the
// seated table before the first hand, the dealt hand on the player's first
// turn, the first claim offer, the settlement board and the history after it.
TEST(GameScreens, AWonHandAsThePlayerSeesIt)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        // The player wins this deal's first hand on a claim offer.
        ClickedGame game(44, &pictures, screen);
        MainForm& form = game.s.form;
        const double scale = game.s.state.scale.ScaleX;
        const PictureIdTables& ids = game.s.state.pictureIds;
        std::map<std::string, int> taken;
        // Keeps the first picture of each name, with the controls every
        // picture of the table shows; true when it was the first.
        auto takeOnce = [&](const char* name, const QPixmap& picture) {
            if (taken[name]++ != 0)
                return false;
            SCOPED_TRACE(name);
            SaveScreenshot(picture, name, screen);
            ExpectTableLaidOut(form, scale);
            return true;
        };
        game.beforeFrame = [&](const Frame& frame) {
            // The game seats the player as 一号玩家, number 10001, portrait m3.
            if (frame[3] == CmdHandStart && game.table.handNumber() == 1 && takeOnce("seating", form.grab())) {
                EXPECT_EQ(form.seats.Nid[0]->text(), QStringLiteral("[10001] 一号玩家"));
                EXPECT_EQ(form.seats.Tou[0]->resourceId(), ids.FacePicIds[2].toInt());
                EXPECT_EQ(form.seats.Location->text(), QStringLiteral("一号桌"));
            }
        };
        game.beforeClaim = [&] {
            // The offer's buttons show once the client has taken the frame;
            // the pass button stands fifth in the row, in its offered picture.
            if (form.claims.Operation[4]->isVisible() && takeOnce("claim", form.grab())) {
                EXPECT_EQ(form.claims.Operation[4]->geometry(), AtScale(358 + 4 * 50, 461, 50, 71, scale));
                EXPECT_EQ(form.claims.Operation[4]->resourceId(), ids.OperationPicIds[3 * 4 + 1].toInt());
            }
        };
        Score& board = game.s.client.scoreBoard();
        game.eachStep = [&] {
            if (game.table.phase() == GameTable::Phase::Discard && game.s.state.table.CanDiscard != 0
                && takeOnce("dealt", form.grab())) {
                // The own hand shows its faces.
                const SeatRecord& own = game.s.state.table.custom[0];
                for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k)
                    EXPECT_EQ(form.table.MJ_Image[own.Hand[k].ImageIndex]->resourceId(),
                              ids.TilePicIds[LargeFacePictureIndex(own.Hand[k].Tile)].toInt())
                        << k;
            }
            if (board.isVisible()) {
                takeOnce("settlement-table", form.grab());
                if (taken["settlement"]++ == 0) {
                    SaveScreenshot(board.grab(), "settlement", screen);
                    EXPECT_EQ(board.ID[0]->text(), QStringLiteral("一号玩家"));
                    EXPECT_EQ(board.Tou[0]->resourceId(), ids.FacePicIds[2].toInt());
                }
            }
        };
        ASSERT_TRUE(game.Login());
        ASSERT_TRUE(game.PlayHand());
        EXPECT_TRUE(game.refusals.isEmpty()) << game.refusals.join('\n').toStdString();
        for (const char* name : {"seating", "dealt", "claim", "settlement-table", "settlement"})
            EXPECT_EQ(taken[name] > 0, true) << name;

        Hero& history = game.s.client.history();
        history.ShowOnTable();
        ASSERT_EQ(history.Num->count(), 1);
        SaveScreenshot(history.grab(), "history", screen);
        EXPECT_EQ(history.ID[0]->text(), QStringLiteral("一号玩家"));
        EXPECT_EQ(history.Grade[0]->count(), 1);
    }
}

} // namespace
