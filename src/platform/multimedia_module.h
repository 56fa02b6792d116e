#pragma once

#include <QLibrary>
#include <QString>

#include <memory>

class AudioDevice;
class Clock;
class VideoInput;

// Everything over Qt Multimedia (the sound output and the camera) lives in a
// module beside the program, loaded when first asked for: linked in, Qt
// Multimedia, the sound server's client and the codecs were loaded and paged
// in before the first frame, though nothing needs them that early. Without
// the module the machine has no sound output and no camera.
class MultimediaModule {
public:
    static constexpr const char* ModuleName = "mahjong-multimedia";

    explicit MultimediaModule(const QString& moduleFolder);

    // Nothing without the module.
    std::unique_ptr<AudioDevice> CreateAudioDevice();
    std::unique_ptr<VideoInput> CreateVideoInput(Clock& clock);

    bool IsLoaded() const { return m_module.isLoaded(); }

private:
    using CreateAudioFunction = AudioDevice* (*)();
    using CreateVideoFunction = VideoInput* (*)(Clock*);
    bool Load();

    QLibrary m_module;
    CreateAudioFunction m_createAudio = nullptr;
    CreateVideoFunction m_createVideo = nullptr;
    bool m_loadTried = false;
};
