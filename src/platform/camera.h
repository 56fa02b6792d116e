#pragma once

#include "platform/bmp_frame.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>

// The own camera (the table window's vcap1): while it runs it hands out
// frames as complete 160 x 120 BMP files, about ten a second.
class Camera : public QObject {
    Q_OBJECT

public:
    static constexpr int32_t Running = 0;
    static constexpr int32_t NoDevice = -1;
    // The device is there but failed to start or is held by another program.
    static constexpr int32_t DeviceBusy = -2;

    // The one preset: BMP frames of 160 x 120.
    static constexpr int16_t PresetMode = 2;
    static constexpr int FrameIntervalMs = 100;

    using QObject::QObject;

    // Nothing to prepare: each start looks for the device anew.
    void InitCapture() {}
    // The flags mean nothing to our cameras and every mode gives the
    // preset's frames; the mode is kept because it is passed on to peers.
    void SetCaptureOptions(bool flag4, bool flag2, int16_t mode, bool flag1)
    {
        Q_UNUSED(flag4);
        Q_UNUSED(flag2);
        Q_UNUSED(flag1);
        m_mode = mode;
    }
    int16_t CaptureMode() const { return m_mode; }
    QByteArray VideoFormat() const { return QByteArray(BmpFrame::FormatName); }

    // Running when frames will come; NoDevice or DeviceBusy otherwise.
    virtual int32_t StartCapture() = 0;
    virtual void StopCapture() = 0;
    // At program end, after the last stop.
    virtual void CloseCapture() = 0;

signals:
    void FrameCaptured(const QByteArray& frame);

private:
    int16_t m_mode = PresetMode;
};
