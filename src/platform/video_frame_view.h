#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

// Shows one seat's video (vshow): each frame arrives as the bytes of a BMP
// file and is painted scaled to the widget's size. Bytes that are no
// acceptable BMP leave the last good picture in place.
class VideoFrameView : public QWidget {
    Q_OBJECT

public:
    explicit VideoFrameView(QWidget* parent = nullptr);

    void ShowFrame(const QByteArray& frame);

    // Smooth (filtered) scaling; off, pixels are repeated, which is cheaper.
    void SetShowFlag1(bool on);
    bool ShowFlag1() const { return m_smooth; }
    // Has no effect on the picture; kept as it is set.
    void SetShowFlag0(bool on) { m_showFlag0 = on; }
    bool ShowFlag0() const { return m_showFlag0; }

    int framesShown() const { return m_framesShown; }
    int framesRefused() const { return m_framesRefused; }
    // Null until the first good frame.
    const QImage& lastPicture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    // The picture at the widget's size, made on the first smooth paint.
    QImage m_scaled;
    int m_framesShown = 0;
    int m_framesRefused = 0;
    bool m_smooth = false;
    bool m_showFlag0 = false;
};
