#include "results/form_background.h"

#include <QPainter>

#include <utility>

FormBackground::FormBackground(QString source)
    : m_source(std::move(source))
{
}

void FormBackground::Draw(QPainter& painter)
{
    // Named, so that no image plug-in is asked whether the bytes are its own.
    if (!isDecoded())
        m_picture.load(std::exchange(m_source, QString()), "PNG");
    painter.drawPixmap(0, 0, m_picture);
}
