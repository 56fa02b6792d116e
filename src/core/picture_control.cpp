/*
 * Wraps QLabel as a clickable picture that records the resource id it shows. It keeps an unrounded
 * rectangle, so exact moves and resizes build on fractional values rather than on the rounded
 * widget geometry.
 */
#include "core/picture_control.h"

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

void PictureControl::moveExact(double left, double top)
{
    setExactGeometry(QRectF(left, top, m_exact.width(), m_exact.height()));
}

void PictureControl::resizeExact(double width, double height)
{
    setExactGeometry(QRectF(m_exact.left(), m_exact.top(), width, height));
}

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    // Clicked fires on the left-button press, not on the release; the event still reaches QLabel.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}
