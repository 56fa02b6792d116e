/*
 * Wires the sixteen video buttons (four per seat) and the four button bars to their handlers,
 * swaps each button between its normal and hover picture, shows a tooltip beside the own seat's
 * buttons, and dispatches clicks by role to the album, the zoom windows, the photos, the
 * own-camera stop or a seat's close. m_hover is the shared state: a move over a button sets its
 * flag and loads its hover picture, a move over any bar clears every flag, and a bar being shown
 * resets its own seat's four. Every handler runs inside RunGuarded with the parts' guard.
 */
#include "video/video_buttons.h"

#include "core/seams/prop_plugin_seam.h"
#include "platform/handler_guard.h"
#include "platform/video_component.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"
#include "ui/seat_panels.h"
#include "ui/video_panels.h"
#include "video/video_photos.h"
#include "video/video_state.h"
#include "video/zoom_video_windows.h"

#include <QEvent>
#include <QLabel>

#include <functional>

namespace {

// Runs a handler on one kind of event of a control. Moves over a button are
// taken, so that the bar under it does not see them as the pointer leaving
// the buttons.
class EventHandler : public QObject {
public:
    // The filter is made a child of the control, so it is destroyed with it and needs no other
    // owner.
    EventHandler(QObject* control, QEvent::Type type, std::function<void()> handler)
        : QObject(control)
        , m_type(type)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != m_type)
            return QObject::eventFilter(watched, event);
        m_handler();
        // Only a mouse move is consumed; a ShowToParent event still reaches the control after the
        // handler has run.
        return m_type == QEvent::MouseMove;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

// A button's index is 4 * seat + role, seat 0 being the own seat: index 9 is seat 2 (9 / 4), role
// Zoom (9 % 4 = 1).
constexpr int ButtonsPerSeat = 4;
enum Role { AlbumOrClose = 0, Zoom = 1, Photo = 2, OwnVideoOff = 3 };
constexpr int16_t SeatVideoKind = 2;

// Entries of VideoButtonPicIds, by role: normal and hover picture.
struct ButtonPictures {
    int normal;
    int hover;
};
// Indices into VideoButtonPicIds; the own seat differs from the others only in roles AlbumOrClose
// and OwnVideoOff, while zoom and photo share their pictures.
constexpr std::array<ButtonPictures, 4> OwnPictures = {{{13, 14}, {1, 5}, {2, 6}, {3, 7}}};
constexpr std::array<ButtonPictures, 4> SeatPictures = {{{0, 4}, {1, 5}, {2, 6}, {8, 9}}};

const std::array<const char*, 4> OwnTips = {"像册", "放大", "拍照", "视频开关"};
// Widths and TipTop are unscaled; they are multiplied by ScaleX or ScaleY when the tip is placed.
constexpr std::array<int, 4> OwnTipWidths = {28, 28, 28, 54};
constexpr int TipTop = 10;
constexpr int TipHeight = 16;

} // namespace

VideoButtons::VideoButtons(Parts parts)
    : m_parts(parts)
{
    VideoPanels& panels = m_parts.panels;
    for (int index = 0; index < ButtonsPerSeat * 4; ++index) {
        PictureControl& button = *panels.ImCmd[static_cast<std::size_t>(index)];
        button.setMouseTracking(true);
        // The button is the connection's context, so the connection ends when the button is
        // destroyed.
        QObject::connect(&button, &PictureControl::clicked, &button,
                         [this, index] { RunGuarded(m_parts.guard, [this, index] { ImCmd_Click(index); }); });
        // Mouse tracking, set above, lets move events arrive without a pressed button.
        new EventHandler(&button, QEvent::MouseMove,
                         [this, index] { RunGuarded(m_parts.guard, [this, index] { ImCmd_MouseMove(index); }); });
    }
    for (int seat = 0; seat < 4; ++seat) {
        PictureControl* bar = panels.PicLocal[static_cast<std::size_t>(seat)];
        bar->setMouseTracking(true);
        QObject::connect(bar, &PictureControl::mouseMoved, bar,
                         [this] { RunGuarded(m_parts.guard, [this] { PicLocal_MouseMove(); }); });
        // The picture ids are filled while the window loads, after this is
        // made: the pictures are put on when their bar shows.
        new EventHandler(bar, QEvent::ShowToParent,
                         [this, seat] { RunGuarded(m_parts.guard, [this, seat] { ShowNormalPictures(seat); }); });
    }
}

void VideoButtons::ShowNormalPictures(int seat)
{
    // Seat 2, for example, covers buttons 8..11.
    for (int index = ButtonsPerSeat * seat; index < ButtonsPerSeat * (seat + 1); ++index) {
        m_hover[static_cast<std::size_t>(index)] = false;
        LoadPicture(index, false);
    }
}

void VideoButtons::LoadPicture(int index, bool hover)
{
    const int role = index % ButtonsPerSeat;
    // Only indices 0..3 use the own seat's pictures.
    const ButtonPictures pictures = (index < ButtonsPerSeat ? OwnPictures : SeatPictures)[static_cast<std::size_t>(role)];
    const QString& id =
        m_parts.pictureIds.VideoButtonPicIds.at(static_cast<std::size_t>(hover ? pictures.hover : pictures.normal));
    m_parts.pictures.LoadGifResource(id, *m_parts.panels.ImCmd[static_cast<std::size_t>(index)]);
}

void VideoButtons::ImCmd_MouseMove(int index)
{
    // An index outside 0..15 is ignored, which keeps m_hover's index in range.
    if (index < 0 || index >= ButtonsPerSeat * 4)
        return;
    bool& hover = m_hover[static_cast<std::size_t>(index)];
    // The hover picture is loaded once, on the first move after the flag was cleared, not on every
    // move.
    if (!hover) {
        hover = true;
        LoadPicture(index, true);
    }
    // Tooltips exist only for the own seat's buttons 0..3.
    if (index >= ButtonsPerSeat)
        return;
    const ScreenScale& scale = m_parts.scale;
    const QWidget& bar = *m_parts.panels.PicLocal[0];
    const QWidget& button = *m_parts.panels.ImCmd[static_cast<std::size_t>(index)];
    QLabel& tip = *m_parts.panels.Tiplbl;
    tip.setText(QString::fromUtf8(OwnTips[static_cast<std::size_t>(index)]));
    // The button's x is relative to its bar, so the bar's x is added; with the bar at 100 and a
    // button at 30 that is 20 wide, the tip's left is 150.
    tip.setGeometry(bar.x() + button.x() + button.width(), qRound(bar.y() + TipTop * scale.ScaleY),
                    qRound(OwnTipWidths[static_cast<std::size_t>(index)] * scale.ScaleX),
                    qRound(TipHeight * scale.ScaleY));
    tip.show();
    tip.raise();
}

void VideoButtons::PicLocal_MouseMove()
{
    QLabel& tip = *m_parts.panels.Tiplbl;
    // Each move over a bar reaches this, so the tip is hidden only while it shows.
    if (!tip.isHidden())
        tip.hide();
    // Every seat's buttons are reset, not only those of the bar under the pointer.
    for (int index = 0; index < ButtonsPerSeat * 4; ++index) {
        bool& hover = m_hover[static_cast<std::size_t>(index)];
        if (hover) {
            hover = false;
            LoadPicture(index, false);
        }
    }
}

void VideoButtons::ImCmd_Click(int index)
{
    if (index < 0 || index >= ButtonsPerSeat * 4)
        return;
    const int seat = index / ButtonsPerSeat;
    switch (index % ButtonsPerSeat) {
    // Role 0 opens the album on the own seat and closes the video on any other.
    case AlbumOrClose:
        if (seat == 0)
            m_parts.photos.OpenAlbum();
        else
            CloseSeatVideo(seat);
        return;
    case Zoom:
        m_parts.zoom.ToggleZoom(seat);
        return;
    case Photo:
        m_parts.photos.TakePhoto(seat);
        return;
    case OwnVideoOff:
        // Role OwnVideoOff does nothing on seats 1..3.
        if (seat == 0)
            TurnOwnVideoOff();
        return;
    default:
        return;
    }
}

void VideoButtons::TurnOwnVideoOff()
{
    VideoPanels& panels = m_parts.panels;
    // Nothing to stop when the camera is off or its picture is already hidden.
    if (!m_parts.state.OwnCameraOn || panels.vcap1->isHidden())
        return;
    m_parts.component.StopCapture();
    panels.vcap1->hide();
    panels.PicLocal[0]->hide();
    panels.Tiplbl->hide();
    PictureControl& avatar = *m_parts.seats.Tou[0];
    panels.ImgShow[0]->show();
    avatar.show();
    avatar.raise();
    panels.ImgShow[0]->raise();
    // The last raise leaves the avatar above the show button.
    avatar.raise();
    // When the props plug-in reports a state of 1 or more, the avatar is hidden again and the
    // plug-in is told that seat 0's video is hidden.
    if (m_parts.props.Prop_GameDllState() >= 1) {
        avatar.hide();
        m_parts.props.rec_state(SeatVideoKind, true, 0);
    }
    // The camera stays on in name, so that its show button can start it again.
}

void VideoButtons::CloseSeatVideo(int seat)
{
    VideoState& state = m_parts.state;
    VideoPanels& panels = m_parts.panels;
    const std::size_t s = static_cast<std::size_t>(seat);
    // A seat already closed returns at once, so the plug-in is told only once.
    if (state.VideoClosed[s])
        return;
    state.VideoClosed[s] = true;
    panels.PicLocal[s]->hide();
    // A visible panel is hidden together with its frame, and the plug-in, when its state is above
    // 0, hears that this seat's video is hidden.
    if (!panels.vshow[s]->isHidden()) {
        panels.vshow[s]->hide();
        panels.ImgKuang[s]->hide();
        if (m_parts.props.Prop_GameDllState() > 0)
            m_parts.props.rec_state(SeatVideoKind, true, static_cast<int16_t>(seat));
    } else {
        panels.vshow[s]->show();
        panels.ImgKuang[s]->hide();
    }
    // The zoom window goes too, and the show button appears so that the seat's video can be
    // reopened.
    m_parts.zoom.Hide(seat);
    panels.ImgShow[s]->show();
}
