#pragma once

#include <QLabel>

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

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_resourceId = NoPicture;
};
