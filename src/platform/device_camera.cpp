#include "platform/device_camera.h"

#include "platform/video_input.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <utility>

namespace {

// "video" and a number, as capture nodes are named. Read by hand, entry by
// entry: a name pattern is compiled before it is used, which costs more than
// reading the device folder.
bool IsVideoNodeName(QStringView name)
{
    static constexpr QStringView Prefix = u"video";
    const QStringView number = name.mid(Prefix.size());
    return name.startsWith(Prefix) && !number.isEmpty()
        && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool HasVideoDeviceNode(const QString& folder)
{
    for (QDirIterator entries(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot); entries.hasNext();) {
        if (IsVideoNodeName(entries.nextFileInfo().fileName()))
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
