/*
 * Checks SoundService against a RecordingAudio double that writes each device call into a shared
 * journal, so every test compares the exact order of play, stop, release and volume calls.
 * SoundWorld wires the state, the double and the service together, and most tests call StartSound
 * first so that the looping start-up music is loaded and later calls act on it. The last test
 * swaps in a LateAudioDevice whose real device is built only when Load runs. It checks that music
 * asked for before that point is played on load, or that sound is turned off if no output turns
 * up.
 */
#include "core/sound_service.h"

#include "core/sound_state.h"
#include "doubles/audio_doubles.h"
#include "platform/late_audio_device.h"

#include <gtest/gtest.h>

namespace {

struct SoundWorld {
    // The journal pointer is set here, before any test step reaches the service, so every device
    // call the service makes is recorded in journal.
    SoundWorld() { audio.journal = &journal; }
    QStringList journal;
    SoundState state;
    RecordingAudio audio;
    // Declared after state and audio so both exist when the service is built. The base folder ends
    // in bin, and the first test shows the shared files are looked up in common beside it.
    SoundService sound{state, audio, QStringLiteral("/games/mj/bin")};
};

TEST(SoundService, FileTableAndVoiceFolderLieInTheSharedFolder)
{
    SoundWorld w;
    w.sound.InitSoundFileTable();
    // Slot 1 holds the start-up music that later tests hear as majiang.wav. Slot 7 is left empty,
    // so the table has gaps.
    EXPECT_EQ(w.state.SoundFile[1], QStringLiteral("/games/mj/common/music/majiang.wav"));
    EXPECT_EQ(w.state.SoundFile[2], QStringLiteral("/games/mj/common/music/dapai.wav"));
    EXPECT_EQ(w.state.SoundFile[8], QStringLiteral("/games/mj/common/music/lianlai.wav"));
    EXPECT_TRUE(w.state.SoundFile[7].isEmpty());
    EXPECT_EQ(w.state.VoicePath, QStringLiteral("/games/mj/common/langkmj/"));
    EXPECT_EQ(w.sound.MandarinVoicePath(), QStringLiteral("/games/mj/common/mj/"));
}

TEST(SoundService, StartUpLoopsTheMusicAndAVoiceEndsIt)
{
    SoundWorld w;
    w.sound.StartSound();
    // The music starts looping and is then set to volume 0, which is the top of the scale checked
    // in the volume test.
    EXPECT_EQ(w.journal, (QStringList{"play majiang.wav looping", "volume majiang.wav 0"}));
    w.journal.clear();
    w.sound.PlaySoundFile(QStringLiteral("/v/v27101315.wav"), false);
    // Passing false gives a plain play with no looping. The music is stopped and released before
    // the voice plays, so it is not heard again afterwards, while SoundOn stays true.
    EXPECT_EQ(w.journal, (QStringList{"stop majiang.wav", "release majiang.wav", "play v27101315.wav"}));
    EXPECT_TRUE(w.state.SoundOn);
}

TEST(SoundService, WithoutADeviceEverythingIsSilentAndSoundIsOff)
{
    SoundWorld w;
    w.audio.present = false;
    w.sound.StartSound();
    EXPECT_FALSE(w.state.SoundOn);
    w.sound.PlaySoundFile(w.state.SoundFile[1], true);
    w.sound.PlayEffectOnChannel(w.state.SoundFile[2], 0);
    w.sound.SetSoundVolume(3000);
    w.sound.StopSound();
    // With no device present, StartSound turns SoundOn off and every later call sends nothing to
    // the double.
    EXPECT_TRUE(w.journal.isEmpty());
}

TEST(SoundService, AFileThatCannotPlayPlaysNothingAndChangesNothing)
{
    SoundWorld w;
    w.sound.StartSound();
    w.audio.missing.insert(QStringLiteral("broken.wav"));
    w.journal.clear();
    w.sound.PlaySoundFile(QStringLiteral("/x/broken.wav"), false);
    // The music is still stopped and released before the failed play, so only the play line of the
    // broken file is missing.
    EXPECT_EQ(w.journal, (QStringList{"stop majiang.wav", "release majiang.wav"}));
    EXPECT_TRUE(w.state.SoundOn);
    w.journal.clear();
    w.sound.SetSoundVolume(3000);
    w.sound.StopSound();
    EXPECT_TRUE(w.journal.isEmpty()) << "no main buffer is left";
}

TEST(SoundService, VolumeRunsFromMinusThirtyDecibelsToFull)
{
    // The value sent is the volume minus 3000, in hundredths of a decibel: 1500 becomes 1500 -
    // 3000 = -1500, which is -15 dB. Values outside 0 to 3000 send nothing at all.
    const struct {
        int volume;
        QStringList heard;
    } cases[] = {
        {3000, {"volume majiang.wav 0"}},
        {0, {"volume majiang.wav -3000"}},
        {1500, {"volume majiang.wav -1500"}},
        {3001, {}},
        {-1, {}},
    };
    // A fresh world for each case keeps one case's volume from leaking into the next.
    for (const auto& c : cases) {
        SoundWorld w;
        w.sound.StartSound();
        w.journal.clear();
        w.sound.SetSoundVolume(c.volume);
        EXPECT_EQ(w.journal, c.heard) << c.volume;
    }
}

TEST(SoundService, EffectChannelsPlayAtMinusEightDecibelsBesideTheMusic)
{
    SoundWorld w;
    w.sound.StartSound();
    w.journal.clear();
    w.sound.PlayEffectOnChannel(QStringLiteral("/v/a.wav"), 0);
    w.sound.PlayEffectOnChannel(QStringLiteral("/v/b.wav"), 3);
    // Channel 0 is still busy with a.wav, so a.wav is stopped and released before c.wav plays.
    // Each effect is then set to -800, which is -8 dB.
    w.sound.PlayEffectOnChannel(QStringLiteral("/v/c.wav"), 0);
    // Channels 4 and -1 produce no journal lines, so only channels 0 to 3 play.
    w.sound.PlayEffectOnChannel(QStringLiteral("/v/d.wav"), 4);
    w.sound.PlayEffectOnChannel(QStringLiteral("/v/e.wav"), -1);
    EXPECT_EQ(w.journal, (QStringList{"play a.wav", "volume a.wav -800", "play b.wav", "volume b.wav -800",
                                      "stop a.wav", "release a.wav", "play c.wav", "volume c.wav -800"}));
}

// The output made after the first frame: the start-up music asked for before
// is heard then; a machine without output turns sound off then, as one whose
// device failed at start-up does.
TEST(SoundService, ALateOutputPlaysTheStartUpMusicOrTurnsSoundOffWhenMade)
{
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "with an output" : "without an output");
        QStringList journal;
        SoundState state;
        // The factory runs only when late.Load is called, so until then the service has no real
        // device to send calls to.
        LateAudioDevice late([&] {
            auto device = std::make_unique<RecordingAudio>();
            device->journal = &journal;
            device->present = present;
            return device;
        });
        SoundService sound{state, late, QStringLiteral("/games/mj/bin")};
        sound.StartSound();
        EXPECT_TRUE(state.SoundOn);
        EXPECT_TRUE(journal.isEmpty());

        late.Load();
        EXPECT_EQ(state.SoundOn, present);
        // After the late load, the volume is set before the music plays, which is the reverse of
        // the order in the start-up test above.
        EXPECT_EQ(journal, present ? QStringList({"volume majiang.wav 0", "play majiang.wav looping"}) : QStringList());
        journal.clear();
        sound.PlayEffectOnChannel(state.SoundFile[2], 0);
        sound.PlaySoundFile(QStringLiteral("/v/v27101315.wav"), false);
        EXPECT_EQ(journal, present ? QStringList({"play dapai.wav", "volume dapai.wav -800", "stop majiang.wav",
                                                  "release majiang.wav", "play v27101315.wav"})
                                   : QStringList());
    }
}

} // namespace
