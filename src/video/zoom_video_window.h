#pragma once

#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <array>
#include <functional>

class HandlerGuard;
class PictureControl;
class PictureLoader;
class VideoFrameView;
struct PictureIdTables;
struct ScreenScale;

// One seat's enlarged video (frm_Local for the own seat, frm_Remote1..3):
// a borderless top-level window with a wooden frame picture, the video and
// three buttons (close, enlarge, shrink) in the frame's top strip. Sizes are
// design twips times the screen scale, 15 twips a pixel.
class ZoomVideoWindow : public QWidget {
public:
    enum class Step { Small, Middle, Large };
    static constexpr int CloseButton = 0;
    static constexpr int EnlargeButton = 1;
    static constexpr int ShrinkButton = 2;

    struct Parts {
        int seat;
        const ScreenScale& scale;
        PictureLoader& pictures;
        const PictureIdTables& pictureIds;
        // The table window, whose place the window is placed against.
        const QWidget& table;
        // After every resize: the seat's last frame is drawn again shortly.
        std::function<void(int seat)> resized;
        // The close button: the window goes away for good.
        std::function<void(int seat)> closeAsked;
        // Where the button clicks run.
        HandlerGuard* guard = nullptr;
    };

    // Runs the load steps: the middle size, its picture, video and buttons.
    explicit ZoomVideoWindow(Parts parts);

    int seat() const { return m_parts.seat; }
    VideoFrameView& vshow() { return *m_vshow; }
    PictureControl& background() { return *m_background; }
    PictureControl& button(int index) { return *m_buttons.at(static_cast<std::size_t>(index)); }
    // Undefined when the width matches no step.
    bool CurrentStep(Step& step) const;

    void ImgCmd_Click(int index);
    // Where the seat's zoom button opens it, at its current size.
    void PlaceForOpening();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void GoToStep(Step from, Step target);
    void PlaceHome();
    void PlaceInCorner();
    void MoveToTwips(double left, double top);
    void SetBackground(int sizeIndex);
    void SetButtonTwips(int index, const QRectF& twips);
    QRectF TableTwips() const;

    Parts m_parts;
    PictureControl* m_background;
    VideoFrameView* m_vshow;
    std::array<PictureControl*, 3> m_buttons{};
    // Button places in window twips; the buttons stand on the nearest pixels.
    std::array<QRectF, 3> m_buttonTwips{};
    int m_pictureSetOffset = 0;
    // Where the left button went down on the frame, while it drags the window.
    bool m_dragging = false;
    QPoint m_dragOffset;
};
