#include "core_fixture.h"

#include "core/exit_dialog.h"
#include "core/information_popup.h"
#include "core/leaving_dialogs.h"
#include "core/other_exit_notice.h"
#include "core/sound_service.h"
#include "core/sound_settings_dialog.h"
#include "core/zhahu_notice.h"
#include "ui/picture_resources.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Pictures of the pop-up windows as the player sees them, with their real
// pictures, kept for a person to look at.
class DialogScreenshot : public CoreFixture {
protected:
    static void Save(QWidget& window, const QString& name)
    {
        const QDir folder(QStringLiteral(MJ_SCREENSHOT_DIR));
        QDir().mkpath(folder.path());
        const QImage shot = window.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(folder.filePath(name)));
    }

    ResourcePictureLoader loader;
};

TEST_F(DialogScreenshot, LeavingDialogsAndNotices)
{
    ASSERT_TRUE(Start());
    state.session.InGame = true;
    LeavingDialogs dialogs(LeaveDialogContext{w.clock, state.session, state.tick, state.launch, w.socket, w.leave,
                                              w.tableSeam, w.propPlugin, w.lobby, w.exit, w.form, loader,
                                              state.pictureIds, w.fatal});
    dialogs.ToggleExitDialog();
    Save(*dialogs.exitDialog(), QStringLiteral("dialog-exit.png"));
    dialogs.ShowOtherExit(QStringLiteral("玩家【张三】已经离开，游戏结束！请返回大厅重新入座。"));
    Save(*dialogs.otherExitNotice(), QStringLiteral("dialog-other-exit.png"));

    frmZhahu zhahu(state.session, w.fatal, &w.form);
    zhahu.show();
    Save(zhahu, QStringLiteral("dialog-zhahu.png"));

    Information information(&w.form);
    const char* values[] = {"张三", "男", "广东 深圳", "1200", "100", "35", "2", "20", "13"};
    for (int i = 0; i < 9; ++i)
        information.SetInf(i, QString::fromUtf8(values[i]));
    information.show();
    Save(information, QStringLiteral("dialog-information.png"));

    SoundService sound(state.sound, w.audio, w.folder.path());
    VosSet settings(SoundSettingsParts{state.sound, sound, w.tableSeam, w.seatVideo, w.propPlugin, loader,
                                       state.pictureIds, w.fatal});
    settings.Toggle(w.form);
    settings.Command2_Click(0);
    Save(settings, QStringLiteral("dialog-sound-settings.png"));
}

} // namespace
