/*
 * Checks LateAudioDevice, which answers Open and hands out sound buffers at once but makes the
 * real audio device through its factory only at Load. What was asked of the buffers before the
 * load is then replayed on the real device, and afterwards each call goes straight through. When
 * Load finds no output it calls onNoOutput once, and the sound stays off. The real device is a
 * RecordingAudio double whose journal lists what reached it.
 */
#include "platform/late_audio_device.h"

#include "doubles/audio_doubles.h"
#include "platform/multimedia_module.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A late device over a recording one (where broken.wav cannot play),
// counting how often that was made, and the buffers a test holds.
struct LateWorld {
    // Lists what reached the real device, one line per call.
    QStringList journal;
    int made = 0;
    // The maker captures this, so a LateWorld must not be copied or moved, or a copy's device
    // would write to the first one's journal and count.
    LateAudioDevice late{[this] {
        ++made;
        auto device = std::make_unique<RecordingAudio>();
        device->journal = &journal;
        // broken.wav is the file the double cannot play.
        device->missing.insert(QStringLiteral("broken.wav"));
        return device;
    }};
    // Declared after late, so the buffers are destroyed before the device that made them.
    std::map<QString, std::unique_ptr<SoundBuffer>> buffers;
};

// Runs steps such as "make a.wav", "play a.wav loop", "volume a.wav -800",
// "stop a.wav", "release a.wav" and "load" against the late device.
void Perform(LateWorld& w, const QStringList& steps)
{
    auto& buffers = w.buffers;
    for (const QString& step : steps) {
        // Each step is a verb and a file name, with an optional third word.
        const QStringList word = step.split(QLatin1Char(' '));
        if (word[0] == QLatin1String("load")) {
            w.late.Load();
            continue;
        }
        // Every step but load carries a name, so word[1] exists.
        const QString& name = word[1];
        if (word[0] == QLatin1String("make"))
            buffers[name] = w.late.CreateBufferFromFile(QStringLiteral("/music/") + name);
        else if (!buffers[name])
            continue;
        else if (word[0] == QLatin1String("play"))
            buffers[name]->Play(word.value(2) == QLatin1String("loop"));
        else if (word[0] == QLatin1String("stop"))
            buffers[name]->Stop();
        else if (word[0] == QLatin1String("volume"))
            buffers[name]->SetVolume(word[2].toInt());
        else if (word[0] == QLatin1String("release"))
            buffers.erase(name);
    }
}

TEST(LateAudioDevice, WhatIsAskedBeforeTheLoadIsHeardAfterIt)
{
    // Before the load only each buffer's last state counts. In the first two cases the volume
    // reaches the device before the play, even though it was asked for after it.
    const struct {
        const char* what;
        QStringList steps;
        QStringList heard;
    } cases[] = {
        {"the start-up music, looping at full volume",
         {"make majiang.wav", "play majiang.wav loop", "volume majiang.wav 0", "load"},
         {"volume majiang.wav 0", "play majiang.wav looping"}},
        {"an effect asked for once",
         {"make dapai.wav", "play dapai.wav", "volume dapai.wav -800", "load"},
         {"volume dapai.wav -800", "play dapai.wav"}},
        {"a sound stopped before the load is not heard", {"make a.wav", "play a.wav loop", "stop a.wav", "load"}, {}},
        {"stopped and played again: the last play counts",
         {"make a.wav", "play a.wav loop", "stop a.wav", "play a.wav", "load"},
         {"play a.wav"}},
        {"a buffer given up before the load is never made",
         {"make a.wav", "play a.wav", "release a.wav", "make b.wav", "play b.wav", "load"},
         {"play b.wav"}},
        {"after the load every call reaches the output",
         {"make a.wav", "play a.wav loop", "load", "stop a.wav", "make b.wav", "play b.wav", "release a.wav"},
         {"play a.wav looping", "stop a.wav", "play b.wav", "release a.wav"}},
        {"a file the output cannot play stays silent", {"make broken.wav", "play broken.wav", "load"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateWorld w;
        EXPECT_TRUE(w.late.Open());
        // Every case holds a load. The steps before it run first so the test can check that
        // nothing reached the device yet; the rest begin with the load itself.
        const qsizetype load = c.steps.indexOf(QStringLiteral("load"));
        Perform(w, c.steps.mid(0, load));
        EXPECT_EQ(w.made, 0) << "nothing of the output before the load";
        EXPECT_TRUE(w.journal.isEmpty());
        Perform(w, c.steps.mid(load));
        // Exactly one device is made, however many buffers there were.
        EXPECT_EQ(w.made, 1);
        EXPECT_EQ(w.journal, c.heard);
    }
}

// Without an output, or without the module, the sound goes off once the
// load finds out; nothing crashes and nothing is heard.
TEST(LateAudioDevice, WithoutAnOutputSoundGoesOffAtTheLoadAndStaysSilent)
{
    QTemporaryDir noModule;
    ASSERT_TRUE(noModule.isValid());
    // An empty folder, so this module has nothing to load.
    MultimediaModule missingModule(noModule.path());
    const struct {
        const char* what;
        // The three ways to lack an output: a device that says it is not present, a null device,
        // and a module that cannot load.
        LateAudioDevice::DeviceMaker make;
    } cases[] = {
        {"a machine without sound output", [] {
             auto device = std::make_unique<RecordingAudio>();
             device->present = false;
             return device;
         }},
        {"no device made", [] { return std::unique_ptr<AudioDevice>(); }},
        {"the module is not beside the program", [&missingModule] { return missingModule.CreateAudioDevice(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAudioDevice late(c.make);
        int noOutput = 0;
        late.onNoOutput = [&noOutput] { ++noOutput; };
        // Before the load, Open still succeeds and a buffer is still handed out, since nothing is
        // known yet.
        ASSERT_TRUE(late.Open());
        std::unique_ptr<SoundBuffer> music = late.CreateBufferFromFile(QStringLiteral("/music/majiang.wav"));
        ASSERT_TRUE(music);
        music->Play(true);
        late.Load();
        EXPECT_EQ(noOutput, 1);
        // Calls on the buffer after the sound went off must be harmless.
        music->SetVolume(0);
        music->Stop();
        // Once off, Open fails and no new buffer is given.
        EXPECT_FALSE(late.Open());
        EXPECT_EQ(late.CreateBufferFromFile(QStringLiteral("/music/majiang.wav")), nullptr);
        late.Load();
        EXPECT_EQ(noOutput, 1) << "loaded once";
    }
    // The factory ran at Load, yet the module was never loaded.
    EXPECT_FALSE(missingModule.IsLoaded());
}

} // namespace
