#include "ui/picture_control.h"

#include "ui/picture_decoding.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

#include <utility>

PictureControl::PictureControl(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void PictureControl::setPicture(const QPixmap& picture, int resourceId)
{
    m_pendingSource.clear();
    setPixmap(picture);
    m_resourceId = resourceId;
}

void PictureControl::setPictureSource(const QString& source, int resourceId)
{
    m_pendingSource = source;
    m_resourceId = resourceId;
    if (isVisible())
        DecodePendingPicture();
}

void PictureControl::clearPicture()
{
    m_pendingSource.clear();
    clear();
    m_resourceId = NoPicture;
}

QPixmap PictureControl::picture()
{
    DecodePendingPicture();
    return pixmap();
}

void PictureControl::DecodePendingPicture()
{
    if (m_pendingSource.isEmpty())
        return;
    const QString source = std::exchange(m_pendingSource, QString());
    QPixmap decoded;
    if (!QPixmapCache::find(source, &decoded)) {
        decoded = DecodePicture(source);
        QPixmapCache::insert(source, decoded);
    }
    setPixmap(decoded);
}

void PictureControl::showEvent(QShowEvent* event)
{
    DecodePendingPicture();
    QLabel::showEvent(event);
}

void PictureControl::hideEvent(QHideEvent* event)
{
    // A button held while the control goes away makes no click when it
    // comes up over the control shown again.
    m_pressed = Qt::NoButton;
    QLabel::hideEvent(event);
}

void PictureControl::paintEvent(QPaintEvent* event)
{
    // Drawn without being shown, as a grab of a hidden window is.
    DecodePendingPicture();
    if (!isEnabled() && !pixmap().isNull()) {
        PaintPictureAsEnabled();
        return;
    }
    QLabel::paintEvent(event);
}

void PictureControl::PaintPictureAsEnabled()
{
    // Disabled means only that a click does nothing: the picture keeps its
    // colours, where a label would wash them out. Placed and scaled as a
    // label places and scales it.
    QPainter painter(this);
    drawFrame(&painter);
    const int inset = margin();
    const QRect box = contentsRect().adjusted(inset, inset, -inset, -inset);
    QPixmap shown = pixmap();
    if (hasScaledContents()) {
        const qreal ratio = devicePixelRatio();
        shown = QPixmap::fromImage(
            shown.toImage().scaled(box.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        shown.setDevicePixelRatio(ratio);
    }
    style()->drawItemPixmap(&painter, box, QStyle::visualAlignment(layoutDirection(), alignment()), shown);
}

void PictureControl::setStretch(bool stretch)
{
    setScaledContents(stretch);
}

void PictureControl::setFocusOnOwnPress()
{
    setFocusPolicy(Qt::TabFocus);
    m_focusOnOwnPress = true;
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
    const Qt::MouseButton button = event->button();
    if (!childAt(event->position().toPoint())) {
        if (m_focusOnOwnPress)
            setFocus(Qt::MouseFocusReason);
        m_pressed |= button;
        emit mousePressed(button);
    }
    QLabel::mousePressEvent(event);
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (m_pressed & button) {
        m_pressed &= ~button;
        // Read before the handlers run: they may move or hide the control.
        const bool inside = rect().contains(event->position().toPoint());
        emit mouseReleased(button);
        if (button == Qt::LeftButton && inside)
            emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void PictureControl::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}
