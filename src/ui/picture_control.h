#pragma once

#include <QLabel>
#include <QRectF>

// A control that shows one picture resource and remembers which one, so that
// what it shows can be asked without comparing pixels.
class PictureControl : public QLabel {
    Q_OBJECT
public:
    static constexpr int NoPicture = 0;

    explicit PictureControl(QWidget* parent = nullptr);

    int resourceId() const { return m_resourceId; }
    void setPicture(const QPixmap& picture, int resourceId);
    void clearPicture();

    // Stretched pictures fill the control; others keep their size at the top left.
    void setStretch(bool stretch);

    // Table layout works in fractional pixels: the exact values are kept for
    // the layout to read back, and the widget stands on the nearest pixels.
    void setExactGeometry(const QRectF& rect);
    void moveExact(double left, double top);
    void resizeExact(double width, double height);
    QRectF exactGeometry() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_resourceId = NoPicture;
    QRectF m_exact;
};
