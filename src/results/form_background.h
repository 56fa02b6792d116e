#pragma once

#include <QPixmap>
#include <QString>

class QPainter;

// The background picture of a form that starts hidden: decoded the first time
// the form is drawn, so a form that is never opened never pays for it.
class FormBackground {
public:
    // source names a compiled-in PNG picture.
    explicit FormBackground(QString source);

    // Draws it at the top left, decoding it first when needed.
    void Draw(QPainter& painter);
    bool isDecoded() const { return m_source.isEmpty(); }

private:
    QString m_source;
    QPixmap m_picture;
};
