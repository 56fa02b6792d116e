#pragma once

#include "platform/camera.h"

#include <QString>

#include <functional>
#include <memory>

class VideoInput;

// Where the system keeps its device nodes.
inline constexpr char DeviceFolder[] = "/dev";

// Whether folder holds a video capture node (video0, video1, ...). Without
// one the machine has no camera Qt Multimedia could find.
bool HasVideoDeviceNode(const QString& folder);

// The machine's camera: the video input of the multimedia module, made at
// the first start. A machine without video device nodes has no camera, and
// learns it without loading the module; without the module there is no
// camera either.
class DeviceCamera : public Camera {
    Q_OBJECT

public:
    using InputMaker = std::function<std::unique_ptr<VideoInput>()>;

    DeviceCamera(InputMaker makeInput, QString deviceFolder, QObject* parent = nullptr);
    ~DeviceCamera() override;

    int32_t StartCapture() override;
    void StopCapture() override;
    void CloseCapture() override;

private:
    InputMaker m_makeInput;
    QString m_deviceFolder;
    std::unique_ptr<VideoInput> m_input;
};
