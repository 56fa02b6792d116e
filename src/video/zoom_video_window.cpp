/*
 * A frameless, always-on-top tool window that enlarges one seat's video, with close, enlarge and
 * shrink buttons, in three steps (Small, Middle, Large) whose designs are in twips at scale 1 and
 * are multiplied by ScaleX and ScaleY. It is built at Middle size; enlarge and shrink find the
 * current step from the window's width and move one step, reloading the background, resizing,
 * repositioning relative to the table window and resizing the buttons by that step's factor from
 * their last recorded twips. Close and resize reach the owner through the closeAsked and resized
 * callbacks. A press on the background drags the window, by the system move when the platform
 * offers it.
 */
#include "video/zoom_video_window.h"

#include "platform/handler_guard.h"
#include "platform/video_frame_view.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QWindow>

#include <cmath>

namespace {

constexpr double TwipsPerPixel = MainForm::TwipsPerPixel;

struct StepDesign {
    double width;
    double height;
    QRectF video;
    double buttonTop;
    // Right margin and gap of the buttons when the window comes to this step.
    double buttonMargin;
    double buttonGap;
    // How the button sizes change when the window comes to this step.
    double buttonFactor;
};

StepDesign Design(ZoomVideoWindow::Step step)
{
    switch (step) {
    case ZoomVideoWindow::Step::Small:
        return {2625, 2070, QRectF(110, 230, 2400, 1800), 30, 80, 60, 2.0 / 3.0};
    case ZoomVideoWindow::Step::Middle:
        return {4140, 3225, QRectF(150, 240, 3840, 2880), 0, 0, 0, 1.0};
    case ZoomVideoWindow::Step::Large:
        break;
    }
    // Large is returned after the switch, so every step yields a design.
    return {6510, 5115, QRectF(240, 480, 6000, 4500), 80, 150, 60, 3.0 / 2.0};
}

int SizeIndex(ZoomVideoWindow::Step step)
{
    // The step's enum value is the index into VideoWindowPicIds.
    return static_cast<int>(step);
}

constexpr double ButtonWidth = 225;
constexpr double ButtonHeight = 240;
// The middle step's button lefts after a resize, which differ a little from
// the ones the window is built with.
constexpr std::array<double, 3> MiddleButtonLefts = {3750, 3380, 3000};

// Placement fractions of the table window: a of its height, b of its width.
struct Fractions {
    double a;
    double b;
};
// Per seat, relative to the table's centre: seat 0's {0.2, -0.2} moves it down by 20% of the table
// height and left by 20% of its width.
constexpr std::array<Fractions, 4> OpeningPlaces = {{{0.2, -0.2}, {-0.2, -0.25}, {-0.2, 0}, {-0.2, 0.25}}};
constexpr std::array<Fractions, 4> HomePlaces = {{{0.2, -0.2}, {-0.2, -0.2}, {-0.2, 0.2}, {-0.2, -0.2}}};
enum class Corner { BottomLeft, TopLeft, TopRight };
// Where each seat's window goes at the Large step.
constexpr std::array<Corner, 4> CornerPlaces = {Corner::BottomLeft, Corner::TopLeft, Corner::TopRight, Corner::TopLeft};
constexpr double CornerMarginX = 0.05;
constexpr double CornerMarginY = 0.07;

const std::array<const char*, 4> Titles = {"Local", "Remote", "Form1", "Form1"};
const std::array<const char*, 3> OwnButtonTips = {"关闭", "放大", "缩小"};
const std::array<const char*, 3> ButtonPictures = {"zoom_close", "zoom_enlarge", "zoom_shrink"};

int ToPixels(double twips)
{
    // Twips are divided by TwipsPerPixel and rounded to the nearest pixel.
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

QRect ToPixels(const QRectF& twips)
{
    return QRect(ToPixels(twips.left()), ToPixels(twips.top()), ToPixels(twips.width()), ToPixels(twips.height()));
}

} // namespace

ZoomVideoWindow::ZoomVideoWindow(Parts parts)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_parts(std::move(parts))
    , m_background(new PictureControl(this))
    , m_vshow(new VideoFrameView(this))
{
    const std::size_t seatIndex = static_cast<std::size_t>(m_parts.seat);
    setWindowTitle(QString::fromUtf8(Titles.at(seatIndex)));
    // The frame picture lies under everything; a press on it is the window's.
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        PictureControl* button = new PictureControl(this);
        MainForm::SetFormPicture(*button, QString::fromLatin1(ButtonPictures[i]));
        button->setStretch(true);
        // Only the own seat's window gets tooltips.
        if (m_parts.seat == 0)
            button->setToolTip(QString::fromUtf8(OwnButtonTips[i]));
        const int index = static_cast<int>(i);
        connect(button, &PictureControl::clicked, this,
                [this, index] { RunGuarded(m_parts.guard, [this, index] { ImgCmd_Click(index); }); });
        m_buttons[i] = button;
    }

    const ScreenScale& scale = m_parts.scale;
    // Below scale 1 the background picture ids are taken 3 higher, in SetBackground.
    m_pictureSetOffset = scale.ScaleX < 1.0f ? 3 : 0;
    SetBackground(SizeIndex(Step::Middle));
    m_vshow->SetShowFlag0(true);
    m_vshow->SetShowFlag1(true);
    const StepDesign middle = Design(Step::Middle);
    resize(ToPixels(middle.width * scale.ScaleX), ToPixels(middle.height * scale.ScaleY));
    m_background->setGeometry(rect());
    const QRectF video(middle.video.left() * scale.ScaleX, middle.video.top() * scale.ScaleY,
                       middle.video.width() * scale.ScaleX, middle.video.height() * scale.ScaleY);
    m_vshow->setGeometry(ToPixels(video));
    const double w = ButtonWidth * scale.ScaleX;
    for (int i = 0; i < 3; ++i) {
        // Laid out right to left from the right edge less the video's left margin, each w wide
        // with w/2 gaps; at scale 1 the lefts are 3765, 3427.5 and 3090.
        const double left = middle.width * scale.ScaleX - video.left() - (i + 1) * w - i * w / 2;
        SetButtonTwips(i, QRectF(left, 0, w, ButtonHeight * scale.ScaleY));
    }
    m_background->setStretch(true);
    m_background->lower();
}

void ZoomVideoWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Keeps the background filling the window after any resize.
    m_background->setGeometry(rect());
}

bool ZoomVideoWindow::CurrentStep(Step& step) const
{
    for (Step candidate : {Step::Small, Step::Middle, Step::Large}) {
        // A width matching no step returns false, and then enlarge and shrink do nothing.
        if (width() == ToPixels(Design(candidate).width * m_parts.scale.ScaleX)) {
            step = candidate;
            return true;
        }
    }
    return false;
}

void ZoomVideoWindow::ImgCmd_Click(int index)
{
    Step step{};
    switch (index) {
    case CloseButton:
        // Without a closeAsked callback the close button does nothing.
        if (m_parts.closeAsked)
            m_parts.closeAsked(m_parts.seat);
        return;
    case EnlargeButton:
        if (!CurrentStep(step) || step == Step::Large)
            return;
        // One step per click: Small goes to Middle and Middle to Large.
        GoToStep(step, step == Step::Small ? Step::Middle : Step::Large);
        return;
    case ShrinkButton:
        if (!CurrentStep(step) || step == Step::Small)
            return;
        GoToStep(step, step == Step::Large ? Step::Middle : Step::Small);
        return;
    default:
        return;
    }
}

void ZoomVideoWindow::GoToStep(Step from, Step target)
{
    const ScreenScale& scale = m_parts.scale;
    const StepDesign design = Design(target);
    SetBackground(SizeIndex(target));
    resize(ToPixels(design.width * scale.ScaleX), ToPixels(design.height * scale.ScaleY));
    m_background->setGeometry(rect());
    // Large goes to a corner of the table, the other steps to the seat's home place.
    if (target == Step::Large)
        PlaceInCorner();
    else
        PlaceHome();
    m_vshow->setGeometry(ToPixels(QRectF(design.video.left() * scale.ScaleX, design.video.top() * scale.ScaleY,
                                         design.video.width() * scale.ScaleX,
                                         design.video.height() * scale.ScaleY)));
    // The owner hears of the resize before the buttons are laid out again.
    if (m_parts.resized)
        m_parts.resized(m_parts.seat);

    if (target == Step::Middle) {
        // Back to the load size, from whichever side it comes.
        const double factor = from == Step::Small ? 3.0 / 2.0 : 2.0 / 3.0;
        for (int i = 0; i < 3; ++i) {
            const QRectF& now = m_buttonTwips[static_cast<std::size_t>(i)];
            SetButtonTwips(i, QRectF(MiddleButtonLefts[static_cast<std::size_t>(i)] * scale.ScaleX, 0,
                                     now.width() * factor, now.height() * factor));
        }
        return;
    }
    // Buttons go right to left from the step's margin; from Middle at scale 1 into Large they are
    // 337.5 wide, with lefts 6022.5, 5625 and 5227.5 at top 80.
    double right = design.width * scale.ScaleX - design.buttonMargin * scale.ScaleX;
    for (int i = 0; i < 3; ++i) {
        const QRectF& now = m_buttonTwips[static_cast<std::size_t>(i)];
        const double w = now.width() * design.buttonFactor;
        const double h = now.height() * design.buttonFactor;
        const double left = right - w;
        SetButtonTwips(i, QRectF(left, design.buttonTop * scale.ScaleY, w, h));
        right = left - design.buttonGap * scale.ScaleX;
    }
}

void ZoomVideoWindow::PlaceForOpening()
{
    const QRectF table = TableTwips();
    const Fractions f = OpeningPlaces.at(static_cast<std::size_t>(m_parts.seat));
    const double fw = width() * TwipsPerPixel;
    const double fh = height() * TwipsPerPixel;
    // Centres the window on the table, then shifts it by the seat's fractions of the table's size.
    MoveToTwips(table.left() + (table.width() - fw) / 2 + f.b * table.width(),
                table.top() + (table.height() - fh) / 2 + f.a * table.height());
}

void ZoomVideoWindow::PlaceHome()
{
    const QRectF table = TableTwips();
    const Fractions f = HomePlaces.at(static_cast<std::size_t>(m_parts.seat));
    const double fw = width() * TwipsPerPixel;
    const double fh = height() * TwipsPerPixel;
    MoveToTwips(table.left() + (table.width() - fw) / 2 + f.b * table.width(),
                table.top() + (table.height() - fh) / 2 + f.a * table.height());
}

void ZoomVideoWindow::PlaceInCorner()
{
    const QRectF table = TableTwips();
    const double fw = width() * TwipsPerPixel;
    const double fh = height() * TwipsPerPixel;
    const Corner corner = CornerPlaces.at(static_cast<std::size_t>(m_parts.seat));
    // TopRight puts the right edge 5% of the table's width in from its right side; the other
    // corners use 5% from the left, and BottomLeft keeps the bottom 7% of the height above the
    // table's bottom.
    const double left = corner == Corner::TopRight ? table.left() + table.width() - fw - CornerMarginX * table.width()
                                                   : table.left() + CornerMarginX * table.width();
    const double top = corner == Corner::BottomLeft ? table.top() + table.height() - fh - CornerMarginY * table.height()
                                                    : table.top() + CornerMarginY * table.height();
    MoveToTwips(left, top);
}

void ZoomVideoWindow::MoveToTwips(double left, double top)
{
    move(ToPixels(left), ToPixels(top));
}

QRectF ZoomVideoWindow::TableTwips() const
{
    // The table window's pixel geometry converted to twips, so that all placement math is done in
    // twips.
    const QRect table = m_parts.table.geometry();
    return QRectF(table.left() * TwipsPerPixel, table.top() * TwipsPerPixel, table.width() * TwipsPerPixel,
                  table.height() * TwipsPerPixel);
}

void ZoomVideoWindow::SetBackground(int sizeIndex)
{
    // A picture that cannot be loaded leaves the last one; the size changes anyway.
    const QString& id = m_parts.pictureIds.VideoWindowPicIds.at(static_cast<std::size_t>(sizeIndex));
    // The id is text; QString::toInt gives 0 for text that is not a number.
    m_parts.pictures.LoadGifResource(id.toInt() + m_pictureSetOffset, *m_background);
}

void ZoomVideoWindow::SetButtonTwips(int index, const QRectF& twips)
{
    // Recorded, so that the next step scales the buttons from this size.
    m_buttonTwips.at(static_cast<std::size_t>(index)) = twips;
    // Twips become fractional pixels, without rounding.
    m_buttons.at(static_cast<std::size_t>(index))
        ->setExactGeometry(QRectF(twips.left() / TwipsPerPixel, twips.top() / TwipsPerPixel,
                                  twips.width() / TwipsPerPixel, twips.height() / TwipsPerPixel));
}

void ZoomVideoWindow::mousePressEvent(QMouseEvent* event)
{
    // Presses are accepted whichever button, so they never pass on.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Presses the video hands on are its own, not the frame's.
    if (childAt(event->position().toPoint()) != nullptr)
        return;
    QWindow* window = windowHandle();
    if (window != nullptr && window->startSystemMove())
        return;
    // The platform cannot move it: follow the mouse ourselves.
    m_dragging = true;
    // The offset from the window's top-left to the press point, kept for the whole drag.
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void ZoomVideoWindow::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // Follows the mouse only while the left button stays down.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void ZoomVideoWindow::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Releasing the left button ends the manual drag.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
