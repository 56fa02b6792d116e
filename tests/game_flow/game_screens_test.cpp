#include "game_flow/clicked_game.h"

#include "results/hand_history.h"
#include "results/score_board.h"
#include "ui/picture_resources.h"

#include <QDir>
#include <QListWidget>
#include <QPixmap>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

void SaveScreenshot(const QPixmap& picture, const char* name, QSize screen)
{
    const QDir folder(QStringLiteral(MJ_SCREENSHOT_DIR));
    QDir().mkpath(folder.path());
    EXPECT_TRUE(picture.save(folder.filePath(
        QStringLiteral("game-%1-%2x%3.png").arg(QLatin1String(name)).arg(screen.width()).arg(screen.height()))));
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
        std::map<std::string, int> taken;
        auto takeOnce = [&](const char* name, const QPixmap& picture) {
            if (taken[name]++ == 0)
                SaveScreenshot(picture, name, screen);
        };
        game.beforeFrame = [&](const Frame& frame) {
            if (frame[3] == CmdHandStart && game.table.handNumber() == 1)
                takeOnce("seating", game.s.form.grab());
        };
        game.beforeClaim = [&] {
            // The offer's buttons show once the client has taken the frame.
            if (game.s.form.claims.Operation[4]->isVisible())
                takeOnce("claim", game.s.form.grab());
        };
        Score& board = game.s.client.scoreBoard();
        game.eachStep = [&] {
            if (game.table.phase() == GameTable::Phase::Discard && game.s.state.table.CanDiscard != 0)
                takeOnce("dealt", game.s.form.grab());
            if (board.isVisible()) {
                takeOnce("settlement-table", game.s.form.grab());
                takeOnce("settlement", board.grab());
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
    }
}

} // namespace
