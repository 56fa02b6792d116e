#include "platform/test_pattern_camera.h"

#include <QColor>
#include <QFont>
#include <QPainter>

#include <array>

namespace {

// The classic bars: white, yellow, cyan, green, magenta, red, blue, black.
constexpr std::array<QRgb, 8> BarColours{0xffffff, 0xffff00, 0x00ffff, 0x00ff00,
                                         0xff00ff, 0xff0000, 0x0000ff, 0x000000};
constexpr int BarWidth = BmpFrame::Width / static_cast<int>(BarColours.size());
// Pixels the bars move to the left each frame; after FrameCycle frames the
// pattern is where it began.
constexpr int BarStep = 2;
constexpr int FrameCycle = BmpFrame::Width / BarStep;
// The band at the bottom that holds the name.
constexpr int NameBandTop = 88;
constexpr int NamePixelSize = 14;
const char* const NameFace = "Noto Sans CJK SC";

} // namespace

TestPatternCamera::TestPatternCamera(Clock& clock, QString playerName, QObject* parent)
    : Camera(parent)
    , m_timer(clock, FrameIntervalMs, [this] { captureFrame(); })
    , m_playerName(std::move(playerName))
{
}

int32_t TestPatternCamera::StartCapture()
{
    m_timer.setEnabled(true);
    return Running;
}

void TestPatternCamera::StopCapture()
{
    m_timer.setEnabled(false);
}

void TestPatternCamera::CloseCapture()
{
    m_timer.setEnabled(false);
}

QImage TestPatternCamera::Pattern(int frame, const QString& playerName)
{
    QImage picture(BmpFrame::Width, BmpFrame::Height, QImage::Format_RGB32);
    const int shift = (frame % FrameCycle) * BarStep;
    for (int y = 0; y < NameBandTop; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < BmpFrame::Width; ++x) {
            const int bar = ((x + shift) % BmpFrame::Width) / BarWidth;
            row[x] = 0xff000000 | BarColours[static_cast<size_t>(bar)];
        }
    }

    QPainter painter(&picture);
    const QRect band(0, NameBandTop, BmpFrame::Width, BmpFrame::Height - NameBandTop);
    painter.fillRect(band, QColor(32, 32, 48));
    // A face of its own, not the program's: the same name gives the same
    // picture in any program that draws the pattern.
    QFont font(QString::fromLatin1(NameFace));
    font.setPixelSize(NamePixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, playerName);
    return picture;
}

void TestPatternCamera::captureFrame()
{
    const QByteArray frame = BmpFrame::Encode(Pattern(m_frame, m_playerName));
    m_frame = (m_frame + 1) % FrameCycle;
    emit FrameCaptured(frame);
}
