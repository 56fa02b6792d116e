/*
 * Drives each pop-up window into the state a player would meet, saves an image of it with
 * KeepScreenshot for a person to look at, and checks what can be checked automatically: sizes, the
 * picture resource each button uses, and label text. The windows load their real pictures through
 * one ResourcePictureLoader, and the fixture's Start must succeed before the world's state is
 * used.
 */
#include "core_fixture.h"

#include "core/exit_dialog.h"
#include "core/information_popup.h"
#include "core/leaving_dialogs.h"
#include "core/other_exit_notice.h"
#include "core/sound_service.h"
#include "core/sound_settings_dialog.h"
#include "core/zhahu_notice.h"
#include "doubles/screenshot.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Pictures of the pop-up windows as the player sees them, with their real
// pictures, kept for a person to look at.
class DialogScreenshot : public CoreFixture {
protected:
    // Expects the window to be visible before grabbing it, so the saved image is of a shown
    // window; the file name is included in the failure message.
    static void Save(QWidget& window, const QString& name)
    {
        EXPECT_TRUE(window.isVisible()) << name.toStdString();
        KeepScreenshot(window.grab().toImage(), name);
    }

    // The resource id the picture table gives for a dialog entry, compared with the id a button
    // reports.
    int DialogPicture(int entry) const { return state.pictureIds.DialogPicIds[entry].toInt(); }

    ResourcePictureLoader loader;
};

TEST_F(DialogScreenshot, LeavingDialogsAndNotices)
{
    ASSERT_TRUE(Start());
    state.session.InGame = true;
    LeavingDialogs dialogs(LeaveDialogContext{w.clock, state.session, state.tick, state.launch, w.socket, w.leave,
                                              w.tableSeam, w.propPlugin, w.lobby, w.exit, w.form, loader,
                                              state.pictureIds, w.fatal});
    // The toggle opens the exit dialog. Because InGame was set, the penalty label is expected to
    // be visible.
    dialogs.ToggleExitDialog();
    ExitDialog& exit = *dialogs.exitDialog();
    Save(exit, QStringLiteral("dialog-exit.png"));
    EXPECT_EQ(exit.size(), QSize(ExitDialog::DesignWidth, ExitDialog::DesignHeight));
    EXPECT_EQ(exit.pbCloseMe->resourceId(), DialogPicture(0));
    EXPECT_EQ(exit.pbCancel->resourceId(), DialogPicture(2));
    // In a running game the penalty warning shows.
    EXPECT_TRUE(exit.Label2->isVisibleTo(&exit));
    const QString gone = QStringLiteral("玩家【张三】已经离开，游戏结束！请返回大厅重新入座。");
    // The notice must show the text it is given, unchanged.
    dialogs.ShowOtherExit(gone);
    Save(*dialogs.otherExitNotice(), QStringLiteral("dialog-other-exit.png"));
    EXPECT_EQ(dialogs.otherExitNotice()->Label1->text(), gone);

    frmZhahu zhahu(state.session, w.fatal, &w.form);
    zhahu.show();
    Save(zhahu, QStringLiteral("dialog-zhahu.png"));
    EXPECT_FALSE(zhahu.Label1->text().isEmpty());

    Information information(&w.form);
    // The nine values go to fields 0 to 8 in order; the checks read fields 2 and 8 back.
    const char* values[] = {"张三", "男", "广东 深圳", "1200", "100", "35", "2", "20", "13"};
    for (int i = 0; i < 9; ++i)
        information.SetInf(i, QString::fromUtf8(values[i]));
    information.show();
    Save(information, QStringLiteral("dialog-information.png"));
    EXPECT_EQ(information.Inf[2]->text(), QStringLiteral("广东 深圳"));
    EXPECT_TRUE(information.Inf[8]->isVisibleTo(&information));

    SoundService sound(state.sound, w.audio, w.folder.path());
    VosSet settings(SoundSettingsParts{state.sound, sound, w.tableSeam, w.seatVideo, w.propPlugin, loader,
                                       state.pictureIds, w.fatal});
    // Toggle opens the settings over the table's picture, and clicking the first Command2 switches
    // music off. That button should then show picture entry 5, while the effects button keeps
    // entry 4.
    settings.Toggle(w.form, *w.form.table.Pic1);
    settings.Command2_Click(0);
    Save(settings, QStringLiteral("dialog-sound-settings.png"));
    // Music was switched off, effects stay on.
    EXPECT_EQ(settings.Command2[0]->resourceId(), DialogPicture(5));
    EXPECT_EQ(settings.Command2[1]->resourceId(), DialogPicture(4));
    EXPECT_EQ(settings.Command1[0]->resourceId(), DialogPicture(0));
}

} // namespace
