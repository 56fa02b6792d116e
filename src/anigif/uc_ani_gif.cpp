/*
 * Implements the player control's widget side: property setters, size and scale handling, painting
 * of the shown frame, and mouse input. Setters check their value, pause playback around a change,
 * restart it if it was running and emit propertyChanged with the saved name. A resize runs
 * CalcScale and resizes the widget to its result, guarded so that the control's own resize changes
 * nothing. Qt mouse input becomes button and shift codes for the MouseDown, MouseUp and MouseMove
 * signals. A current frame of 0 means nothing is shown, and most methods return early on it.
 */
#include "anigif/uc_ani_gif.h"

#include "anigif/mouse_pointer.h"
#include "anigif/scale_calc.h"
#include "platform/url_fetcher.h"

#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr int MaxMirrorStyle = 3;
constexpr int MaxDelayAnimation = 3;

// Maps the single button that changed to the signal's code; any button other than these three
// gives 0.
int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Unlike vbButton, this combines every held button into a bit set, so left plus middle gives 5.
int vbButtons(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

ucAniGIF::ucAniGIF(Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_timer(clock, 0)
{
    // Each tick goes to timerFired, which runs whichever procedure was armed last.
    m_timer.setHandler([this] { timerFired(); });
    // Moves over the control are reported without a button held, too.
    setMouseTracking(true);
}

ucAniGIF::~ucAniGIF()
{
    // The fetch is released and, through ClearGIF, the timer disabled before the members are
    // destroyed.
    cancelRemote();
    ClearGIF();
}

int ucAniGIF::FrameCount() const
{
    // A stopped control reports no frames, even though ActionStop keeps the parsed animation.
    return m_currentFrame != 0 ? m_animation.frameCount() : 0;
}

int ucAniGIF::ActualWidth() const
{
    return m_animation.ExtentWidth();
}

int ucAniGIF::ActualHeight() const
{
    return m_animation.ExtentHeight();
}

int ucAniGIF::LoopsRemaining() const
{
    // -1 marks an empty or stopped control. 0 means unlimited, since AnimationTimerProc never ends
    // playback when the loop count is 0.
    if (m_currentFrame == 0)
        return -1;
    if (m_loopCount == 0)
        return 0;
    // With `loops` set below the passes already played, the pass under way
    // is the last one.
    return std::max(1, m_loopCount - m_loopsDone);
}

void ucAniGIF::setStretch(int stretch)
{
    // Out-of-range modes and the current mode are ignored, so neither a pause and replay nor the
    // signal happens.
    if (stretch < StretchActualSize || stretch > StretchGifSize || stretch == m_stretch)
        return;
    const bool wasPlaying = m_playState == Playing;
    m_stretch = stretch;
    setAction(ActionPause);
    UserControl_Resize();
    // ActionPlay re-arms the timer with the current frame's delay. A control that was not playing
    // is only repainted.
    if (wasPlaying)
        setAction(ActionPlay);
    else
        update();
    emit propertyChanged(QStringLiteral("Stretch"));
}

void ucAniGIF::setMinFrameDelay(int ms)
{
    // Out-of-range delays are pulled into 10..32700 rather than refused, so 5 becomes 10.
    ms = std::clamp(ms, MinFrameDelayLow, MinFrameDelayHigh);
    if (ms == m_minFrameDelay)
        return;
    // The running timer keeps its interval until the next tick.
    m_minFrameDelay = ms;
    emit propertyChanged(QStringLiteral("Delay"));
}

void ucAniGIF::setLoops(int loops)
{
    if (loops == m_loopCount)
        return;
    // The value is widened to 64 bits before its magnitude is taken, because negating INT_MIN
    // overflows an int. The result is capped at qint32's maximum: -5 becomes 5 and INT_MIN becomes
    // INT_MAX.
    const qint64 magnitude = std::llabs(static_cast<qint64>(loops));
    m_loopCount = static_cast<qint32>(std::min<qint64>(magnitude, std::numeric_limits<qint32>::max()));
    emit propertyChanged(QStringLiteral("Loops"));
}

void ucAniGIF::setMirrored(int style)
{
    if (style < 0 || style > MaxMirrorStyle)
        return;
    // With nothing shown, the style is stored for the next load without a comparison or a pause,
    // and the signal is emitted even if the style is unchanged.
    if (m_currentFrame == 0) {
        m_animation.setMirrorStyle(style);
        emit propertyChanged(QStringLiteral("Mirrored"));
        return;
    }
    if (style == m_animation.MirrorStyle())
        return;
    const bool wasPlaying = m_playState == Playing;
    setAction(ActionPause);
    m_animation.setMirrorStyle(style);
    if (wasPlaying)
        setAction(ActionPlay);
    else
        update();
    emit propertyChanged(QStringLiteral("Mirrored"));
}

void ucAniGIF::setDelayAnimation(int mode)
{
    if (mode < 0 || mode > MaxDelayAnimation || mode == m_delayAnimation)
        return;
    m_delayAnimation = mode;
    emit propertyChanged(QStringLiteral("DelayAnimation"));
}

void ucAniGIF::setMouseIcon(const QPixmap& icon)
{
    m_mouseIcon = icon;
    // Clearing the icon also returns the pointer to the default, so a custom pointer cannot stay
    // selected without an icon.
    if (icon.isNull())
        m_mousePointer = MousePointerDefault;
    applyMousePointer();
    emit propertyChanged(QStringLiteral("MouseIcon"));
}

void ucAniGIF::setMousePointer(int pointer)
{
    // Unknown pointer values are ignored. Unlike the other setters, this one emits no
    // propertyChanged.
    if (!isMousePointer(pointer))
        return;
    m_mousePointer = pointer;
    applyMousePointer();
}

void ucAniGIF::applyMousePointer()
{
    // A custom pointer without an icon falls through to the shape lookup. If that lookup yields
    // nothing, the widget's own cursor is unset.
    if (m_mousePointer == MousePointerCustom && !m_mouseIcon.isNull())
        setCursor(QCursor(m_mouseIcon));
    else if (const auto shape = mousePointerShape(m_mousePointer))
        setCursor(*shape);
    else
        unsetCursor();
}

void ucAniGIF::Refresh()
{
    // repaint paints at once rather than scheduling a paint as update does.
    repaint();
}

void ucAniGIF::UserControl_Resize()
{
    // m_resizing stops the resize() call below from re-entering this method.
    if (m_currentFrame == 0 || m_resizing)
        return;
    int width = this->width();
    int height = this->height();
    CalcScale(m_stretch, m_animation.ExtentWidth(), m_animation.ExtentHeight(), width, height, m_scaleFactorX,
              m_scaleFactorY);
    // Our own size change raises the resize event again, now or (for a
    // hidden control) when it is shown; that event must change nothing.
    m_resizing = true;
    m_sizeSetByControl = QSize(width, height);
    resize(width, height);
    m_resizing = false;
}

void ucAniGIF::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize to the size this control chose itself is ignored. Any other size, such as one set
    // by the host, clears the record and recomputes the fit.
    if (event->size() == m_sizeSetByControl)
        return;
    m_sizeSetByControl = QSize();
    UserControl_Resize();
}

void ucAniGIF::RenderFrame(QPainter& painter)
{
    if (m_currentFrame == 0)
        return;
    // Only the shown rectangle is drawn, mapped by the scale factors. For example, a source of
    // (10,0,20,20) at scale 2 gives a target of (20,0,40,40).
    const GifAnimation::Rect source = m_animation.shownRect();
    if (source.width <= 0 || source.height <= 0)
        return;
    const QRect target(scaledPixels(m_scaleFactorX, source.x), scaledPixels(m_scaleFactorY, source.y),
                       scaledPixels(m_scaleFactorX, source.width), scaledPixels(m_scaleFactorY, source.height));
    if (target.width() <= 0 || target.height() <= 0)
        return;
    QImage image;
    QRect part(source.x, source.y, source.width, source.height);
    if (m_animation.hasCanvas()) {
        const GifCanvas& canvas = m_animation.canvas();
        if (canvas.isNull())
            return;
        // The QImage wraps the composed canvas's pixels without copying them, 4 bytes per pixel
        // per row, and `part` picks the shown rectangle out of it.
        image = QImage(reinterpret_cast<const uchar*>(canvas.pixels()), canvas.width(), canvas.height(),
                       canvas.width() * qsizetype(sizeof(quint32)), QImage::Format_ARGB32_Premultiplied);
    } else {
        // Only the frame's indices are kept; it is coloured for this paint alone.
        image = QImage(source.width, source.height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return;
        // bytesPerLine / 4 passes the row stride in pixels. The image holds only the frame, so
        // `part` is moved to the origin.
        m_animation.colorShownFrame(reinterpret_cast<quint32*>(image.bits()), image.bytesPerLine() / 4);
        part.moveTo(0, 0);
    }
    // Smooth filtering is turned on only when the image is actually scaled, so unscaled drawing
    // stays unfiltered.
    if (m_scaleFactorX != 1.0f || m_scaleFactorY != 1.0f)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image, part);
}

void ucAniGIF::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    RenderFrame(painter);
    painter.end();
    // The last frame of each pass raises it; so does every paint of a
    // control whose last load found no frame (both counts 0).
    if (m_currentFrame == m_frameTotal)
        emit reportOver(m_currentFrame);
}

void ucAniGIF::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the control resumes a paused animation. A stopped control has frame 0, so
    // StartStopTimer leaves it as it is.
    StartStopTimer(StartPlay);
}

void ucAniGIF::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setAction(ActionPause);
}

void ucAniGIF::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        emit propertyChanged(QStringLiteral("Enabled"));
}

void ucAniGIF::raiseMouseEvent(QMouseEvent* event, void (ucAniGIF::*signal)(int, int, float, float), int button)
{
    const QPointF position = event->position();
    // Positions are floored to whole pixels, and the modifiers become the shift code.
    emit(this->*signal)(button, vbShift(event->modifiers()), std::floor(float(position.x())),
                        std::floor(float(position.y())));
}

void ucAniGIF::mousePressEvent(QMouseEvent* event)
{
    raiseMouseEvent(event, &ucAniGIF::MouseDown, vbButton(event->button()));
}

void ucAniGIF::mouseReleaseEvent(QMouseEvent* event)
{
    raiseMouseEvent(event, &ucAniGIF::MouseUp, vbButton(event->button()));
    // Click follows MouseUp, and only for a left-button release inside the control.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void ucAniGIF::mouseMoveEvent(QMouseEvent* event)
{
    raiseMouseEvent(event, &ucAniGIF::MouseMove, vbButtons(event->buttons()));
}
