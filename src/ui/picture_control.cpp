#include "ui/picture_control.h"

#include <QMouseEvent>

PictureControl::PictureControl(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureControl::setPicture(const QPixmap& picture, int resourceId)
{
    setPixmap(picture);
    m_resourceId = resourceId;
}

void PictureControl::clearPicture()
{
    clear();
    m_resourceId = NoPicture;
}

void PictureControl::setStretch(bool stretch)
{
    setScaledContents(stretch);
}

void PictureControl::setExactGeometry(const QRectF& rect)
{
    m_exact = rect;
    setGeometry(qRound(rect.left()), qRound(rect.top()), qRound(rect.width()), qRound(rect.height()));
}

QRectF PictureControl::exactGeometry() const
{
    // A control sized or moved by plain pixel calls stands where it stands.
    const QRect rounded(qRound(m_exact.left()), qRound(m_exact.top()), qRound(m_exact.width()),
                        qRound(m_exact.height()));
    return rounded == geometry() ? m_exact : QRectF(geometry());
}

void PictureControl::moveExact(double left, double top)
{
    const QRectF current = exactGeometry();
    setExactGeometry(QRectF(left, top, current.width(), current.height()));
}

void PictureControl::resizeExact(double width, double height)
{
    const QRectF current = exactGeometry();
    setExactGeometry(QRectF(current.left(), current.top(), width, height));
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}
