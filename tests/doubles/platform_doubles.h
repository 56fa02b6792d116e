#pragma once

#include "doubles/recorder.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "platform/screen_info.h"
#include "platform/url_opener.h"
#include "platform/video_component.h"

#include <QStringList>

#include <array>
#include <vector>

// Records the end of the program and stops its caller, as the real exit
// stops the process; the clock it was given stops with it.
class RecordingExit : public ProcessExit {
public:
    explicit RecordingExit(Clock* clock = nullptr)
        : m_clock(clock)
    {
    }
    int count() const { return m_count; }
    bool ended() const { return m_count > 0; }

protected:
    // Counts, then halts the clock, then throws. The throw unwinds the caller, so nothing after
    // the exit call runs, just as with a real exit.
    void Stop() override
    {
        ++m_count;
        if (m_clock)
            m_clock->halt();
        // Leaves through ProgramEnded, which EndsProgram expects to catch.
        throw ProgramEnded{};
    }

private:
    Clock* m_clock;
    int m_count = 0;
};

// Runs what a test expects to end the program; true when it did.
template <typename Work>
bool EndsProgram(Work&& work)
{
    // Any other exception from work passes through unchanged.
    try {
        work();
    } catch (const ProgramEnded&) {
        return true;
    }
    // work returned normally, so the program did not end.
    return false;
}

class RecordingNotice : public NoticeService {
public:
    struct Shown {
        QString text;
        QString title;
    };
    // Kept in call order, each with its title.
    void ShowNotice(const QString& text, const QString& title) override { m_shown.push_back({text, title}); }
    const std::vector<Shown>& shown() const { return m_shown; }

private:
    std::vector<Shown> m_shown;
};

// The addresses the client asked the desktop to open.
class RecordingUrlOpener : public UrlOpener {
public:
    bool OpenUrl(const QUrl& address) override
    {
        opened.push_back(address.toString());
        // Every address counts as opened.
        return true;
    }
    QStringList opened;
};

class FixedScreenInfo : public ScreenInfo {
public:
    explicit FixedScreenInfo(QSize size)
        : m_size(size)
    {
    }
    // The same size is returned on every call, whatever the real screens are.
    QSize ScreenSize() const override { return m_size; }

private:
    QSize m_size;
};

class FakeInstanceGuard : public InstanceGuard {
public:
    // previous decides whether the client sees another instance running.
    bool PreviousInstance() override { return previous; }
    // Only counted, so a test can check that the guard was given up, and how often.
    void Release() override { ++releases; }
    bool previous = false;
    int releases = 0;
};

class RecordingVideo : public VideoComponent, public Recorder {
public:
    // Kept so that a test can raise video events on the client directly.
    void SetEvents(VideoEvents* sink) override { events = sink; }
    void InitCapture() override { note(QStringLiteral("InitCapture")); }
    void SetCaptureOptions(bool, bool, int16_t mode, bool) override { note(QStringLiteral("CaptureMode %1").arg(mode)); }
    int32_t StartCapture() override
    {
        note(QStringLiteral("StartCapture"));
        return captureResult;
    }
    void StopCapture() override { note(QStringLiteral("StopCapture")); }
    void CloseCapture() override { note(QStringLiteral("CloseCapture")); }
    QByteArray VideoFormat() const override { return format; }
    // Always 2, whatever mode SetCaptureOptions noted.
    int16_t CaptureMode() const override { return 2; }
    void SetVideoServerHost(const QString& host) override { note(QStringLiteral("VideoServerHost %1").arg(host)); }
    void SetVideoServerPort(int32_t port) override { note(QStringLiteral("VideoServerPort %1").arg(port)); }
    void SetUserCount(int16_t count) override
    {
        userCount = count;
        note(QStringLiteral("UserCount %1").arg(count));
    }
    int16_t UserCount() const override { return userCount; }
    void VideoLogin(const QString& name) override { note(QStringLiteral("VideoLogin %1").arg(name)); }
    void VideoLogout() override { note(QStringLiteral("VideoLogout")); }
    // Slots outside 1..3 are only noted and leave the peer arrays unchanged.
    void ConnectPeer(int16_t slot, const QByteArray& name) override
    {
        if (slot >= 1 && slot <= 3) {
            peerNames[static_cast<std::size_t>(slot)] = name;
            peerStates[static_cast<std::size_t>(slot)] = 1;
        }
        // The name is noted in hex, so raw bytes show readably: a name "ab" is noted as
        // "ConnectPeer 1 6162".
        note(QStringLiteral("ConnectPeer %1 %2").arg(slot).arg(QString::fromLatin1(name.toHex())));
    }
    void DisconnectPeer(int16_t slot) override
    {
        if (slot >= 1 && slot <= 3) {
            peerNames[static_cast<std::size_t>(slot)].clear();
            peerStates[static_cast<std::size_t>(slot)] = 0;
        }
        note(QStringLiteral("DisconnectPeer %1").arg(slot));
    }
    int16_t PeerState(int16_t slot) const override
    {
        // Slots outside 1..3 read as state 0.
        return slot >= 1 && slot <= 3 ? peerStates[static_cast<std::size_t>(slot)] : int16_t{0};
    }
    QByteArray PeerName(int16_t slot) const override
    {
        return slot >= 1 && slot <= 3 ? peerNames[static_cast<std::size_t>(slot)] : QByteArray();
    }
    void SendVideoFormat(int16_t slot, const QByteArray& sent) override
    {
        note(QStringLiteral("SendVideoFormat %1 %2").arg(slot).arg(QString::fromLatin1(sent)));
    }
    void SendVideoValue(int16_t slot, int16_t value) override
    {
        note(QStringLiteral("SendVideoValue %1 %2").arg(slot).arg(value));
    }
    void SendVideoFrame(int16_t slot, const QByteArray& frame) override
    {
        note(QStringLiteral("SendVideoFrame %1 %2").arg(slot).arg(frame.size()));
    }

    // StartCapture reports no device unless a test sets another result.
    int32_t captureResult = NoVideoComponent::NoDevice;
    QByteArray format = "BMP24 160x120";
    int16_t userCount = 0;
    // Index 0 is never used.
    std::array<QByteArray, 4> peerNames;  // by slot 1..3
    std::array<int16_t, 4> peerStates{};
    VideoEvents* events = nullptr;
};
