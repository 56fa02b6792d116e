/*
 * Drives the sound settings dialog VosSet, backed by a TableWorld of doubles, through its five
 * toggles and its OK and Cancel buttons. The fixture starts the sound service and then clears the
 * journal, so only device calls caused by the dialog remain. Toggle on the table picture opens the
 * dialog, and a second Toggle closes it. Command2 clicks switch a setting straight away and mark
 * it in PendingToggle; Command1 index 0 is OK and index 1 is Cancel, which reverts each toggle
 * clicked an odd number of times. Shown turns a toggle's current picture back into its index in
 * the dialog picture table, and the On, Off, Dialect and Mandarin constants name the indices the
 * tests expect.
 */
#include "core/sound_settings_dialog.h"

#include "core/sound_service.h"
#include "doubles/table_world.h"
#include "ui/picture_control.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SoundSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The music must already be playing, so that switching it off in the dialog produces a
        // stop line.
        sound.StartSound();
        w.journal.clear();
    }
    // The picture a toggle shows, as its entry of the dialog picture table.
    int Shown(int toggle) const
    {
        // Searches linearly for the table entry whose id matches the toggle's resource id. The
        // search returns -1 when no entry matches.
        const int id = dialog.Command2[toggle]->resourceId();
        for (int entry = 0; entry < static_cast<int>(w.state.pictureIds.DialogPicIds.size()); ++entry) {
            if (w.state.pictureIds.DialogPicIds[entry].toInt() == id)
                return entry;
        }
        return -1;
    }
    // Keeps only the play and stop lines, dropping the volume and release lines that the tests do
    // not check.
    QStringList Heard() const { return w.journal.filter(QRegularExpression("^(play|stop) ")); }

    TableWorld w;
    // A reference into the world's state, so the dialog, the service and TableWorld all read and
    // change the same sound settings.
    SoundState& state = w.state.sound;
    SoundService sound{state, w.audio, w.folder.path()};
    VosSet dialog{SoundSettingsParts{state, sound, w.tableSeam, w.seatVideo, w.propPlugin, w.pictures,
                                     w.state.pictureIds, w.fatal}};
};

// Indices into DialogPicIds, matched against what Shown returns.
constexpr int On = 4;
constexpr int Off = 5;
constexpr int Dialect = 6;
constexpr int Mandarin = 7;

TEST_F(SoundSettingsTest, FirstOpeningShowsTheFirstThreeSwitchedOnWhateverTheyHold)
{
    // Music and sound are set off here, yet the first opening shows toggles 0 to 2 as On. Toggle 3
    // shows Mandarin, following tableSeam.mandarin, and toggle 4 shows Off, following the disabled
    // seat video.
    state.MusicOn = false;
    state.SoundOn = false;
    w.seatVideo.enabled = false;
    w.tableSeam.mandarin = true;
    dialog.Toggle(w.form, *w.form.table.Pic1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Shown(0), On);
    EXPECT_EQ(Shown(1), On);
    EXPECT_EQ(Shown(2), On);
    EXPECT_EQ(Shown(3), Mandarin);
    EXPECT_EQ(Shown(4), Off);
    EXPECT_DOUBLE_EQ(dialog.windowOpacity(), 200 / 255.0);
    // OK and Cancel share one row, with their left edges 119 - 28 = 91 pixels apart.
    EXPECT_EQ(dialog.Command1[0]->geometry(), QRect(28, 320, 65, 30));
    EXPECT_EQ(dialog.Command1[1]->geometry(), QRect(119, 320, 65, 30));
    // Each toggle sits 21 pixels right of and 3 pixels below the top-right corner of its label
    // image.
    EXPECT_EQ(dialog.Command2[0]->geometry().topLeft(),
              dialog.Image1[0]->geometry().topRight() + QPoint(21, 3));
    dialog.Toggle(w.form, *w.form.table.Pic1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SoundSettingsTest, CancelUndoesTheTogglesClickedAnOddNumberOfTimes)
{
    dialog.Toggle(w.form, *w.form.table.Pic1);
    dialog.Command2_Click(0);
    // Music is clicked twice, so it ends where it started and Cancel has nothing to undo for it.
    // Effects is clicked once, so Cancel reverts it.
    dialog.Command2_Click(0);
    dialog.Command2_Click(1);
    EXPECT_FALSE(state.EffectsOn);
    EXPECT_EQ(Shown(1), Off);
    w.journal.clear();
    dialog.Command1_Click(1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(state.MusicOn);
    EXPECT_TRUE(state.EffectsOn);
    EXPECT_TRUE(Heard().isEmpty()) << "music toggled twice stays as it was";
}

TEST_F(SoundSettingsTest, MusicToggledOnceAndCancelledStopsOrRestarts)
{
    dialog.Toggle(w.form, *w.form.table.Pic1);
    dialog.Command2_Click(0);
    EXPECT_FALSE(state.MusicOn);
    EXPECT_EQ(Heard(), QStringList{"stop majiang.wav"});
    EXPECT_EQ(Shown(0), Off);
    w.journal.clear();
    dialog.Command1_Click(1);
    EXPECT_TRUE(state.MusicOn);
    // Cancel brings the music back with a stop and then a looping play, not with a play alone.
    EXPECT_EQ(Heard(), (QStringList{"stop majiang.wav", "play majiang.wav looping"}));
    EXPECT_EQ(Shown(0), On);

    // From off, the other way round.
    dialog.Toggle(w.form, *w.form.table.Pic1);
    dialog.Command2_Click(0);
    dialog.Command1_Click(0);  // OK keeps it
    w.journal.clear();
    dialog.Toggle(w.form, *w.form.table.Pic1);
    // Starting from music off, the click turns it on with the same stop-then-play pair.
    dialog.Command2_Click(0);
    EXPECT_TRUE(state.MusicOn);
    EXPECT_EQ(Heard(), (QStringList{"stop majiang.wav", "play majiang.wav looping"}));
    w.journal.clear();
    dialog.Command1_Click(1);
    EXPECT_FALSE(state.MusicOn);
    EXPECT_EQ(Heard(), QStringList{"stop majiang.wav"});
}

TEST_F(SoundSettingsTest, MandarinThenCancelGivesTheDialectVoicesBack)
{
    const QString dialectPath = state.VoicePath;
    dialog.Toggle(w.form, *w.form.table.Pic1);
    dialog.Command2_Click(3);
    // Toggle 3 points VoicePath at the mandarin folder straight away. Cancel then restores the
    // dialect path and picture, and each switch is reported once to the table seam.
    EXPECT_TRUE(state.VoicePath.endsWith(QStringLiteral("/common/mj/")));
    EXPECT_EQ(Shown(3), Mandarin);
    dialog.Command1_Click(1);
    EXPECT_EQ(state.VoicePath, dialectPath);
    EXPECT_EQ(Shown(3), Dialect);
    EXPECT_EQ(w.journal.filter(QStringLiteral("SwitchVoiceLanguage")),
              (QStringList{"SwitchVoiceLanguage Mandarin", "SwitchVoiceLanguage dialect"}));
}

TEST_F(SoundSettingsTest, VoicesSwitchTellsALoadedPlugIn)
{
    for (int16_t pluginState : {0, 1}) {
        w.propPlugin.state = pluginState;
        w.journal.clear();
        dialog.Toggle(w.form, *w.form.table.Pic1);
        dialog.Command2_Click(2);
        // Toggle 2 switches SoundOn, and the rec_state line reaches the plug-in only when its
        // state is above 0. After two loops, each ended by OK, the toggle has been switched twice.
        EXPECT_EQ(w.journal.contains(QStringLiteral("rec_state 1 %1 0").arg(state.SoundOn)), pluginState > 0);
        dialog.Command1_Click(0);
        EXPECT_EQ(dialog.PendingToggle[2], false);
    }
    EXPECT_TRUE(state.SoundOn) << "switched twice";
    // Toggle 4 only records a pending change here and does not switch anything.
    dialog.Command2_Click(4);
    EXPECT_TRUE(dialog.PendingToggle[4]) << "the video toggle is shown, not switched";
}

// A toggle switches, and OK and Cancel close, as a click does: pressed and
// dragged off before the button comes up, nothing changes.
TEST_F(SoundSettingsTest, TheButtonsActOnlyWhenLetGoOverThem)
{
    const struct {
        const char* what;
        PictureControl* button;
    } cases[] = {
        {"music", dialog.Command2[0]},
        {"effects", dialog.Command2[1]},
        {"OK", dialog.Command1[0]},
        {"cancel", dialog.Command1[1]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!dialog.isVisible())
            dialog.Toggle(w.form, *w.form.table.Pic1);
        w.journal.clear();
        const bool music = state.MusicOn;
        const bool effects = state.EffectsOn;
        const auto pending = dialog.PendingToggle;

        // The press lands inside the button, but the release at y = -15 is above it, so the press
        // must have no effect at all.
        QTest::mousePress(c.button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QTest::mouseRelease(c.button, Qt::LeftButton, Qt::NoModifier, QPoint(3, -15));

        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(state.MusicOn, music);
        EXPECT_EQ(state.EffectsOn, effects);
        EXPECT_EQ(dialog.PendingToggle, pending);
        EXPECT_TRUE(Heard().isEmpty());

        // A full click inside the button does act: a toggle changes its setting, and OK or Cancel
        // closes the dialog.
        QTest::mouseClick(c.button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));

        if (c.button == dialog.Command2[0])
            EXPECT_NE(state.MusicOn, music);
        else if (c.button == dialog.Command2[1])
            EXPECT_NE(state.EffectsOn, effects);
        else
            EXPECT_FALSE(dialog.isVisible());
    }
}

} // namespace
