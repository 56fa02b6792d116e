/*
 * Loads GIF bytes into the control from a file, a byte array, a picture or the saved property bag,
 * and writes the saved values back. Each route fills m_gifBytes and calls LoadGIFBuffer.
 * LoadGIFBuffer clears the old animation, parses, shows frame 1 and computes the scale, then
 * builds the remaining frames at once or leaves them to a delayed start. finishBuild then drops
 * the bytes and starts playing unless DelayAnimation says otherwise. loadedWithResize finally fits
 * the control for the modes that size it.
 */
#include "anigif/uc_ani_gif.h"

#include "anigif/mouse_pointer.h"
#include "anigif/property_bag.h"
#include "anigif/scale_calc.h"

#include <QFile>

#include <algorithm>
#include <new>

int ucAniGIF::LoadGIFBuffer()
{
    ClearGIF();
    // The loop count and scales are reset first, so a load that finds nothing leaves them at 0.
    m_loopCount = 0;
    m_scaleFactorX = 0.0f;
    m_scaleFactorY = 0.0f;
    int count = 0;
    if (!m_gifBytes.isEmpty()) {
        // Delayed frame building is asked for whenever DelayAnimation is nonzero.
        count = m_animation.load(m_gifBytes, m_delayAnimation != 0);
        m_frameTotal = m_animation.parsedFrameCount();
    }
    if (count == 0) {
        // Bytes that give no frame are dropped along with the animation.
        m_gifBytes = QByteArray();
        ClearGIF();
        return 0;
    }

    m_loopCount = m_animation.LoopCount();
    m_currentFrame = 1;
    showCurrentFrame();
    int width = this->width();
    int height = this->height();
    // This only computes the scale for the current size; loadedWithResize resizes the control
    // afterwards where the mode calls for it.
    CalcScale(m_stretch, m_animation.ExtentWidth(), m_animation.ExtentHeight(), width, height, m_scaleFactorX,
              m_scaleFactorY);
    if (m_animation.framesPending()) {
        // Frame 1 is on screen now; the rest are built shortly.
        if (!StartStopTimer(StartDelayed)) {
            m_animation.buildRemainingFrames();
            finishBuild();
        }
    } else {
        finishBuild();
    }
    // A single frame is never animated, so nothing else would paint it.
    if (count == 1)
        update();
    return count;
}

void ucAniGIF::finishBuild()
{
    // The bytes are needed only until every frame is built, so GifBytes() is empty from here on.
    m_gifBytes = QByteArray();
    // Bit 2 of DelayAnimation, set in modes 2 and 3, keeps the control from starting to play on
    // its own.
    if (!(m_delayAnimation & 2))
        StartStopTimer(StartPlay);
}

void ucAniGIF::ClearGIF()
{
    m_timer.setEnabled(false);
    m_timerProc = TimerProc::None;
    m_playState = Stopped;
    m_currentFrame = 0;
    m_loopsDone = 0;
    m_animation.clear();
}

bool ucAniGIF::loadedWithResize(int count)
{
    if (count == 0)
        return false;
    // ActualSize and Fill leave the control at the size its host gave it.
    if (m_stretch == StretchFit || m_stretch == StretchFitNoEnlarge || m_stretch == StretchGifSize)
        UserControl_Resize();
    return true;
}

bool ucAniGIF::LoadAnimatedGIF_File(const QString& path)
{
    m_resourceId = 0;
    // A file that cannot be read loads as nothing and so clears the control.
    m_gifBytes = QByteArray();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        try {
            // An allocation failure on a very large file is treated like an unreadable file.
            m_gifBytes = file.readAll();
        } catch (const std::bad_alloc&) {
            m_gifBytes = QByteArray();
        }
    }
    return loadedWithResize(LoadGIFBuffer());
}

bool ucAniGIF::LoadAnimatedGIF_Array(QByteArrayView bytes, int resourceId)
{
    try {
        m_gifBytes = bytes.toByteArray();
    } catch (const std::bad_alloc&) {
        m_gifBytes = QByteArray();
    }
    const bool loaded = loadedWithResize(LoadGIFBuffer());
    // The resource id is kept only when the load found a frame.
    m_resourceId = loaded ? resourceId : 0;
    return loaded;
}

GifPicture ucAniGIF::AnimatedGIF() const
{
    if (m_currentFrame == 0)
        return {};
    return GifPicture::PictureFromBytes(m_animation.GetFramePicture(m_currentFrame));
}

void ucAniGIF::setAnimatedGIF(const GifPicture& picture)
{
    m_resourceId = 0;
    // A null picture loads empty bytes, which clears the control.
    m_gifBytes = picture.isNull() ? QByteArray() : picture.gifBytes();
    LoadGIFBuffer();
    update();
    emit propertyChanged(QStringLiteral("AnimatedGIF"));
}

void ucAniGIF::ReadProperties(const PropertyBag& bag)
{
    // Values read back are checked like the setters check theirs; anything
    // out of range takes the default.
    const auto readInt = [&bag](const QString& name, int defaultValue) {
        bool ok = false;
        // A value that does not convert to int falls back to the default, just as a missing one
        // does.
        const int value = bag.ReadProperty(name, defaultValue).toInt(&ok);
        return ok ? value : defaultValue;
    };
    m_gifBytes = bag.ReadProperty(QStringLiteral("GIF"), m_gifBytes).toByteArray();
    m_minFrameDelay = std::clamp(readInt(QStringLiteral("Delay"), m_minFrameDelay), MinFrameDelayLow,
                                 MinFrameDelayHigh);
    const int stretch = readInt(QStringLiteral("Stretch"), DefaultStretch);
    m_stretch = (stretch >= StretchActualSize && stretch <= StretchGifSize) ? stretch : DefaultStretch;
    const int delayAnimation = readInt(QStringLiteral("DelayLoad"), DefaultDelayAnimation);
    m_delayAnimation = (delayAnimation >= 0 && delayAnimation <= 3) ? delayAnimation : DefaultDelayAnimation;
    const int mirror = readInt(QStringLiteral("Mirror"), 0);
    m_animation.setMirrorStyle(mirror >= 0 && mirror <= 3 ? mirror : 0);
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_mouseIcon = bag.ReadProperty(QStringLiteral("MouseIcon"), QPixmap()).value<QPixmap>();
    const int pointer = readInt(QStringLiteral("MousePointer"), MousePointerDefault);
    m_mousePointer = isMousePointer(pointer) ? pointer : MousePointerDefault;
    applyMousePointer();
    // Loops is applied after the load because LoadGIFBuffer resets the count to the GIF's own. A
    // negative saved value keeps the GIF's count.
    if (LoadGIFBuffer() != 0) {
        const int loops = readInt(QStringLiteral("Loops"), m_loopCount);
        m_loopCount = loops >= 0 ? loops : m_loopCount;
    }
}

void ucAniGIF::WriteProperties(PropertyBag& bag) const
{
    bag.WriteProperty(QStringLiteral("GIF"), m_gifBytes);
    bag.WriteProperty(QStringLiteral("Delay"), m_minFrameDelay, DefaultMinFrameDelay);
    bag.WriteProperty(QStringLiteral("Stretch"), m_stretch, DefaultStretch);
    bag.WriteProperty(QStringLiteral("Loops"), m_loopCount, 0);
    bag.WriteProperty(QStringLiteral("DelayLoad"), m_delayAnimation, DefaultDelayAnimation);
    bag.WriteProperty(QStringLiteral("Mirror"), m_animation.MirrorStyle(), 0);
    // A picture has no equality to compare with a default: nothing is left out.
    if (!m_mouseIcon.isNull())
        bag.WriteProperty(QStringLiteral("MouseIcon"), m_mouseIcon);
    bag.WriteProperty(QStringLiteral("MousePointer"), m_mousePointer, MousePointerDefault);
    // WA_ForceDisabled reflects the control's own setEnabled(false), not a state inherited from a
    // disabled parent.
    bag.WriteProperty(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled), true);
}
