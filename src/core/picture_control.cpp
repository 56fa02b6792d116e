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

void PictureControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}
