#include "platform/video_frame_view.h"

#include "platform/bmp_frame.h"

#include <QPainter>

VideoFrameView::VideoFrameView(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel is painted: the picture, or black before the first one.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoFrameView::ShowFrame(const QByteArray& frame)
{
    QImage picture = BmpFrame::Decode(frame);
    if (picture.isNull()) {
        ++m_framesRefused;
        return;
    }
    m_picture = std::move(picture);
    m_scaled = QImage();
    ++m_framesShown;
    update();
}

void VideoFrameView::SetShowFlag1(bool on)
{
    if (on == m_smooth)
        return;
    m_smooth = on;
    m_scaled = QImage();
    update();
}

void VideoFrameView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (!m_smooth) {
        painter.drawImage(rect(), m_picture);
        return;
    }
    // Scaled once per frame and size: the painter's own filtered scaling
    // costs several times as much (it spreads each draw over threads).
    if (m_scaled.size() != size())
        m_scaled = m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(0, 0, m_scaled);
}
