/*
 * RecordingAudio is an audio device that logs each buffer's creation path, and each play, stop,
 * volume change and release, through its Recorder. Open() and buffer creation fail while present
 * is false. Creation also fails for any file name listed in missing, and then nothing is logged in
 * paths. Each Buffer holds a reference to the device that made it, so the device must outlive its
 * buffers.
 */
#pragma once

#include "doubles/recorder.h"
#include "platform/audio_device.h"

#include <QFileInfo>
#include <QSet>

// A sound output that notes what is made, played, stopped and how loud.
// Files named in missing (by file name) cannot be made into buffers.
class RecordingAudio : public AudioDevice, public Recorder {
public:
    class Buffer : public SoundBuffer {
    public:
        Buffer(RecordingAudio& audio, QString name)
            : m_audio(audio)
            , m_name(std::move(name))
        {
        }
        // The release is noted when the owner destroys the buffer, so the log shows when a sound
        // was dropped.
        ~Buffer() override { m_audio.note(QStringLiteral("release ") + m_name); }
        void Play(bool looping) override
        {
            m_audio.note(QStringLiteral("play ") + m_name + (looping ? QStringLiteral(" looping") : QString()));
        }
        void Stop() override { m_audio.note(QStringLiteral("stop ") + m_name); }
        void SetVolume(int32_t volume) override
        {
            m_audio.note(QStringLiteral("volume %1 %2").arg(m_name).arg(volume));
        }

    private:
        RecordingAudio& m_audio;
        QString m_name;
    };

    bool Open() override { return present; }
    std::unique_ptr<SoundBuffer> CreateBufferFromFile(const QString& path) override
    {
        // Missing files are matched by file name alone, so the same name in any directory fails.
        const QString name = QFileInfo(path).fileName();
        if (!present || missing.contains(name))
            return nullptr;
        // Only buffers that were created have their full path recorded.
        paths.append(path);
        return std::make_unique<Buffer>(*this, name);
    }

    bool present = true;
    QSet<QString> missing;
    QStringList paths;
};
