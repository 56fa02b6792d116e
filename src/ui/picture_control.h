#pragma once

#include <QLabel>
#include <QRectF>

// A control that shows one picture resource and remembers which one, so that
// what it shows can be asked without comparing pixels. A picture given by its
// source is decoded when the control is first shown or painted, or when it is
// asked for: controls that stay hidden never pay for theirs, and a picture
// is decoded once however many controls show it.
class PictureControl : public QLabel {
    Q_OBJECT
public:
    static constexpr int NoPicture = 0;

    explicit PictureControl(QWidget* parent = nullptr);

    int resourceId() const { return m_resourceId; }
    void setPicture(const QPixmap& picture, int resourceId);
    // A compiled-in picture (":/..."), decoded when needed.
    void setPictureSource(const QString& source, int resourceId = NoPicture);
    void clearPicture();
    // The picture it shows, decoded now if it was not yet.
    QPixmap picture();

    // Stretched pictures fill the control; others keep their size at the top left.
    void setStretch(bool stretch);

    // Takes the keyboard from a press on itself only. A press on a control
    // lying on it leaves the focus where it was, where Qt would hand the
    // press's focus up to this control.
    void setFocusOnOwnPress();

    // Table layout works in fractional pixels: the exact values are kept for
    // the layout to read back, and the widget stands on the nearest pixels.
    void setExactGeometry(const QRectF& rect);
    void moveExact(double left, double top);
    void resizeExact(double width, double height);
    QRectF exactGeometry() const;

signals:
    // The left button went down on it and came up inside it, as a click does:
    // a player who presses, thinks again and drags off has done nothing.
    void clicked();
    // Any button went down on it, and came up after going down on it. A
    // press on a control lying on this one is that control's, even when the
    // control hands it on.
    void mousePressed(Qt::MouseButton button);
    void mouseReleased(Qt::MouseButton button);
    // The pointer moving over it (with mouse tracking on) or while it holds
    // the mouse.
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DecodePendingPicture();
    void PaintPictureAsEnabled();

    int m_resourceId = NoPicture;
    QString m_pendingSource;
    QRectF m_exact;
    // The buttons that went down on the control itself and are still down.
    Qt::MouseButtons m_pressed;
    bool m_focusOnOwnPress = false;
};
