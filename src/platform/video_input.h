#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>

// The machine's video input as the multimedia module hands it out: no Qt
// object crosses the module's edge, so frames come through a plain callback,
// each a complete 160 x 120 BMP file.
class VideoInput {
public:
    virtual ~VideoInput() = default;

    // Camera::Running when frames will come; Camera::NoDevice or
    // Camera::DeviceBusy otherwise.
    virtual int32_t StartCapture() = 0;
    virtual void StopCapture() = 0;
    virtual void CloseCapture() = 0;

    std::function<void(const QByteArray& frame)> onFrame;
};
