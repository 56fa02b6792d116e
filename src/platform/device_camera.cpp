#include "platform/device_camera.h"

#include "platform/video_input.h"

#include <QDir>
#include <QRegularExpression>

#include <utility>

bool HasVideoDeviceNode(const QString& folder)
{
    static const QRegularExpression node(QStringLiteral("^video\\d+$"));
    const QStringList entries =
        QDir(folder).entryList({QStringLiteral("video*")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (node.match(entry).hasMatch())
            return true;
    }
    return false;
}

DeviceCamera::DeviceCamera(InputMaker makeInput, QString deviceFolder, QObject* parent)
    : Camera(parent)
    , m_makeInput(std::move(makeInput))
    , m_deviceFolder(std::move(deviceFolder))
{
}

DeviceCamera::~DeviceCamera() = default;

int32_t DeviceCamera::StartCapture()
{
    if (!m_input) {
        if (!HasVideoDeviceNode(m_deviceFolder) || !m_makeInput)
            return NoDevice;
        m_input = m_makeInput();
        if (!m_input)
            return NoDevice;
        m_input->onFrame = [this](const QByteArray& frame) { emit FrameCaptured(frame); };
    }
    return m_input->StartCapture();
}

void DeviceCamera::StopCapture()
{
    if (m_input)
        m_input->StopCapture();
}

void DeviceCamera::CloseCapture()
{
    if (m_input)
        m_input->CloseCapture();
}
