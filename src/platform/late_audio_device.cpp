#include "platform/late_audio_device.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <utility>

// Remembers what is asked of it until it has its real buffer, then passes
// every call on.
class LateAudioDevice::WaitingBuffer : public SoundBuffer {
public:
    WaitingBuffer(LateAudioDevice& device, QString path)
        : m_device(&device)
        , m_path(std::move(path))
    {
    }

    ~WaitingBuffer() override
    {
        if (m_device)
            m_device->Forget(this);
    }

    void Play(bool looping) override
    {
        if (m_real) {
            m_real->Play(looping);
            return;
        }
        m_playing = true;
        m_looping = looping;
    }

    void Stop() override
    {
        if (m_real)
            m_real->Stop();
        m_playing = false;
    }

    void SetVolume(int32_t hundredthsOfDecibel) override
    {
        if (m_real)
            m_real->SetVolume(hundredthsOfDecibel);
        m_volume = hundredthsOfDecibel;
    }

    const QString& path() const { return m_path; }

    // The load is over: real is its buffer, or nothing when it cannot sound.
    void Settle(std::unique_ptr<SoundBuffer> real)
    {
        m_device = nullptr;
        m_real = std::move(real);
        if (!m_real)
            return;
        // The volume first: a sound must not start loud for a moment.
        if (m_volume)
            m_real->SetVolume(*m_volume);
        if (m_playing)
            m_real->Play(m_looping);
    }

private:
    LateAudioDevice* m_device;
    QString m_path;
    std::unique_ptr<SoundBuffer> m_real;
    bool m_playing = false;
    bool m_looping = false;
    std::optional<int32_t> m_volume;
};

LateAudioDevice::LateAudioDevice(DeviceMaker makeDevice)
    : m_makeDevice(std::move(makeDevice))
{
}

LateAudioDevice::~LateAudioDevice()
{
    for (WaitingBuffer* buffer : std::exchange(m_waiting, {}))
        buffer->Settle(nullptr);
}

bool LateAudioDevice::Open()
{
    if (!m_loaded) {
        m_openAsked = true;
        return true;
    }
    if (!m_open && m_device)
        m_open = m_device->Open();
    return m_open;
}

std::unique_ptr<SoundBuffer> LateAudioDevice::CreateBufferFromFile(const QString& path)
{
    if (m_loaded)
        return m_open ? m_device->CreateBufferFromFile(path) : nullptr;
    auto buffer = std::make_unique<WaitingBuffer>(*this, path);
    m_waiting.push_back(buffer.get());
    return buffer;
}

void LateAudioDevice::Forget(WaitingBuffer* buffer)
{
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), buffer), m_waiting.end());
}

void LateAudioDevice::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_makeDevice)
        m_device = m_makeDevice();
    m_open = m_openAsked && m_device && m_device->Open();
    if (!m_open) {
        for (WaitingBuffer* buffer : std::exchange(m_waiting, {}))
            buffer->Settle(nullptr);
        if (m_openAsked && onNoOutput)
            onNoOutput();
        return;
    }
    while (!m_waiting.empty()) {
        WaitingBuffer* next = m_waiting.front();
        std::unique_ptr<SoundBuffer> real = m_device->CreateBufferFromFile(next->path());
        // Making a buffer delivers queued calls (see QtAudioDevice), which
        // may have released this one: only one still waiting is settled.
        if (m_waiting.empty() || m_waiting.front() != next)
            continue;
        m_waiting.erase(m_waiting.begin());
        next->Settle(std::move(real));
    }
}
