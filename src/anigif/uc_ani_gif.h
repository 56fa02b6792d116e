#pragma once

#include "anigif/gif_animation.h"
#include "anigif/gif_picture.h"
#include "platform/timer.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>

class Clock;
class PropertyBag;
class UrlFetch;
class UrlFetcher;

// The animated GIF player control. It parses a GIF, decodes every frame
// once, composes the frames with their disposal methods and transparency
// and plays them on the program's timer facility, so playback runs in
// virtual time under test. The main window's `bombPlayer` is one.
//
// The control's size unit is the pixel: the container's position and size
// units are the same, so no conversion takes place.
class ucAniGIF : public QWidget {
    Q_OBJECT
public:
    enum PlayState { Stopped = 0, Playing = 1, Paused = 2 };
    enum ActionValue { ActionStop = 0, ActionPlay = 1, ActionPause = 2, ActionStep = 3, ActionRestart = 4 };

    static constexpr int DefaultMinFrameDelay = 50;
    static constexpr int MinFrameDelayLow = 10;
    static constexpr int MinFrameDelayHigh = 32700;
    static constexpr int DefaultStretch = 1;
    static constexpr int DefaultDelayAnimation = 1;
    // The rest of the frames are built this long after frame 1 is shown.
    static constexpr int DelayedStartMs = 20;
    // A download must be longer than this to hold a GIF header.
    static constexpr int RemoteHeaderBytes = 14;

    explicit ucAniGIF(Clock& clock, QWidget* parent = nullptr);
    ~ucAniGIF() override;

    // Loading. Each replaces whatever was loaded before; a load that finds
    // no frame leaves the control empty. `resourceId` is the picture
    // resource the bytes came from (0 = none), kept for `resourceId()`.
    bool LoadAnimatedGIF_File(const QString& path);
    bool LoadAnimatedGIF_Array(QByteArrayView bytes, int resourceId = 0);
    // Fails at once without a fetcher (see SetUrlFetcher).
    void LoadAnimatedGIF_Remote(const QString& url);
    // What remote loads are fetched with; it outlives the control.
    void SetUrlFetcher(UrlFetcher* fetcher) { m_fetcher = fetcher; }
    void Refresh();

    // The frame shown now as a one-frame GIF picture; nothing when empty.
    GifPicture AnimatedGIF() const;
    // Loads the picture's GIF; nothing clears the control.
    void setAnimatedGIF(const GifPicture& picture);

    int FrameCount() const;
    int ActualWidth() const;
    int ActualHeight() const;
    int Stretch() const { return m_stretch; }
    void setStretch(int stretch);
    int MinFrameDelay() const { return m_minFrameDelay; }
    void setMinFrameDelay(int ms);
    int loops() const { return m_loopCount; }
    void setLoops(int loops);
    int LoopsRemaining() const;
    int Mirrored() const { return m_animation.MirrorStyle(); }
    void setMirrored(int style);
    int Action() const { return m_playState; }
    void setAction(int action);
    int DelayAnimation() const { return m_delayAnimation; }
    void setDelayAnimation(int mode);
    QPixmap MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap& icon);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    // The values saved with the form: read when it loads, written when it is saved.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    // What the control holds, for its host and for tests.
    int CurrentFrame() const { return m_currentFrame; }
    int resourceId() const { return m_resourceId; }
    float ScaleFactorX() const { return m_scaleFactorX; }
    float ScaleFactorY() const { return m_scaleFactorY; }
    const QByteArray& GifBytes() const { return m_gifBytes; }
    const GifAnimation& animation() const { return m_animation; }

signals:
    void Click();
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void LoopsEnded();
    // Setting *cancel to true keeps the control as it was.
    void RemoteLoadComplete(float width, float height, bool* cancel);
    void RemoteLoadFailure();
    // A paint drew the last frame.
    void reportOver(int frame);
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    enum StartMode { StartStop = 0, StartPlay = 1, StartDelayed = 2 };
    enum class TimerProc { None, Animation, DelayedStart };

    // Loading (uc_ani_gif_loading.cpp)
    int LoadGIFBuffer();
    void ClearGIF();
    void finishBuild();
    bool loadedWithResize(int count);

    // Playback (uc_ani_gif_playback.cpp)
    bool StartStopTimer(int mode);
    void timerFired();
    void AnimationTimerProc();
    void DelayedStartProc();
    void showCurrentFrame();

    // Drawing and size (uc_ani_gif.cpp)
    void UserControl_Resize();
    void RenderFrame(QPainter& painter);
    void applyMousePointer();
    void raiseMouseEvent(QMouseEvent* event, void (ucAniGIF::*signal)(int, int, float, float), int button);

    // Downloads (uc_ani_gif_remote.cpp)
    void remoteFinished(const std::optional<QByteArray>& download);
    void cancelRemote();

    Timer m_timer;
    TimerProc m_timerProc = TimerProc::None;
    GifAnimation m_animation;
    QByteArray m_gifBytes;
    int m_currentFrame = 0;
    int m_frameTotal = 0;
    int m_playState = Stopped;
    qint32 m_loopsDone = 0;
    qint32 m_loopCount = 0;
    int m_minFrameDelay = DefaultMinFrameDelay;
    int m_stretch = DefaultStretch;
    int m_delayAnimation = DefaultDelayAnimation;
    float m_scaleFactorX = 0.0f;
    float m_scaleFactorY = 0.0f;
    bool m_resizing = false;
    QSize m_sizeSetByControl;
    QPixmap m_mouseIcon;
    int m_mousePointer = 0;
    int m_resourceId = 0;

    UrlFetcher* m_fetcher = nullptr;
    std::unique_ptr<UrlFetch> m_remoteFetch;
};
