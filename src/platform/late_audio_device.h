#pragma once

#include "platform/audio_device.h"

#include <functional>
#include <memory>
#include <vector>

// The sound output made only when Load is called (the program calls it once
// its window has painted the first frame), so that nothing of it costs the
// start. What is asked before is kept: Open answers yes, and each buffer is a
// stand-in that remembers whether it plays, loops and how loud, and passes
// that on to the real buffer at the load. When the load finds no output
// (or no device at all), onNoOutput is called and every buffer stays silent.
class LateAudioDevice : public AudioDevice {
public:
    using DeviceMaker = std::function<std::unique_ptr<AudioDevice>()>;

    explicit LateAudioDevice(DeviceMaker makeDevice);
    ~LateAudioDevice() override;

    bool Open() override;
    std::unique_ptr<SoundBuffer> CreateBufferFromFile(const QString& path) override;

    // Makes and opens the real device; once only.
    void Load();
    bool Loaded() const { return m_loaded; }

private:
    class WaitingBuffer;
    void Forget(WaitingBuffer* buffer);

    DeviceMaker m_makeDevice;
    std::unique_ptr<AudioDevice> m_device;
    bool m_loaded = false;
    bool m_openAsked = false;
    bool m_open = false;
    // Made before the load and not yet handed their real buffer, oldest first.
    std::vector<WaitingBuffer*> m_waiting;
};
