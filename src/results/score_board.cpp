/*
 * Builds the score board window and keeps the text colour of each of its lists. The constructor
 * lays out four seat columns from twip rectangles, each with a portrait, a name label, a sheet
 * list and a final-result list. The eight lists are made lazily and read their colour from
 * m_foreColor when they are created, so a colour set beforehand is the one a list starts with.
 * Clicks on the two close marks and the mouse-down that starts a drag both run through the handler
 * guard. Showing the board first makes every list, then shows the window.
 */
#include "results/score_board.h"

#include "core/translucency.h"
#include "platform/handler_guard.h"
#include "protocol/run_time_error.h"
#include "results/form_controls.h"
#include "ui/picture_control.h"
#include "ui/picture_decoding.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <string>

namespace {

const char* const Caption = "战绩板";
const char* const Background = ":/forms/score_board";

constexpr double NamePoints = 10.5;
constexpr double ListPoints = 9;
constexpr int32_t NameColour = 0x0080FFFF;
constexpr int32_t Black = 0;
constexpr int32_t Red = 0x000000FF;

// Portraits and name boxes move right by this much per seat; seat 2's portrait starts at 120 + 2 ×
// 2400 = 4920 twips.
constexpr int SeatStep = 2400;  // twips from one seat's column to the next
// The lists' columns don't follow SeatStep; each seat's left edge and width are set one by one.
constexpr std::array<int, 4> SheetLefts = {90, 2430, 4830, 7275};
constexpr std::array<int, 4> SheetWidths = {2265, 2325, 2325, 2235};
constexpr std::array<int, 4> FinalLefts = {120, 2460, 4890, 7290};
constexpr std::array<int, 4> FinalWidths = {2205, 2265, 2235, 2205};

// The design's name box (570 × 210 twips) holds two characters of its face;
// the name gets the room the background leaves right of the portrait, and
// the height of the face's glyphs.
QRect NameBox(int seat)
{
    // For seat 1 the design box starts at 840 + 2400 = 3240 twips. Only its converted left and top
    // are kept, lifted two pixels, and the size is a fixed 94 × 18.
    const QRect design = TwipRect(840 + SeatStep * seat, 600, 570, 210);
    return {design.left(), design.top() - 2, 94, 18};
}

// Turns a signed index into a size_t for array access. A negative index, or one at or past size,
// throws a RunTimeError built from what and the index, for example "score list 8 out of range".
std::size_t Checked(int index, std::size_t size, const char* what)
{
    if (index < 0 || index >= int(size))
        throw RunTimeError(std::string(what) + " " + std::to_string(index) + " out of range");
    return std::size_t(index);
}

} // namespace

Score::Score(QWidget& tablePicture, HandlerGuard* guard)
    : m_tablePicture(tablePicture)
    , m_guard(guard)
    , m_background(QString::fromLatin1(Background))
{
    MakePopupForm(*this, QString::fromUtf8(Caption), DesignWidth, DesignHeight);
    for (int i = 0; i < 4; ++i) {
        const auto seat = std::size_t(i);
        Tou[seat] = NewPortrait(*this, TwipRect(120 + SeatStep * i, 480, 675, 615));
        ID[seat] = NewFormLabel(*this, NameBox(i), NamePoints, NameColour, QStringLiteral("玩家%1").arg(i));
        // Set before the lazy list exists, because the factory reads m_foreColor[seat] when the
        // list is first made.
        m_foreColor[seat] = Black;
        State[seat] = LazyWidget<QListWidget>([this, seat] {
            return NewFormList(*this, TwipRect(SheetLefts[seat], 1260, SheetWidths[seat], 4920), ListPoints,
                               m_foreColor[seat]);
        });
        // The final-result lists sit at seat + 4 and start out red.
        m_foreColor[seat + 4] = Red;
        State[seat + 4] = LazyWidget<QListWidget>([this, seat] {
            return NewFormList(*this, TwipRect(FinalLefts[seat], 6330, FinalWidths[seat], 750), ListPoints,
                               m_foreColor[seat + 4]);
        });
    }
    Image1[0] = NewCloseMark(*this, TwipRect(8970, 120, 285, 345));
    Image1[1] = NewCloseMark(*this, TwipRect(9270, 120, 345, 315));
    // index is captured by value, so each close mark reports its own index. The click runs inside
    // RunGuarded with the board's handler guard.
    for (int index = 0; index < 2; ++index) {
        connect(static_cast<PictureControl*>(Image1[std::size_t(index)]), &PictureControl::clicked, this,
                [this, index] { RunGuarded(m_guard, [this, index] { Image1_Click(index); }); });
    }

    ApplyTranslucency(*this);
    CentreOnTable();
}

int32_t Score::ForeColor(int list) const
{
    return m_foreColor[Checked(list, m_foreColor.size(), "score list")];
}

void Score::SetForeColor(int list, int32_t bgr)
{
    const std::size_t index = Checked(list, m_foreColor.size(), "score list");
    m_foreColor[index] = bgr;
    // Stores the colour first, so a list made later still picks it up, then dereferences the lazy
    // list and applies the colour to it.
    SetListTextColour(*State[index], bgr);
}

void Score::setVisible(bool visible)
{
    // Shown, the board holds every list, in their order; made before the
    // showing, they are shown with it.
    if (visible) {
        // get() makes any list that doesn't exist yet, so all eight are children before the window
        // becomes visible.
        for (const LazyWidget<QListWidget>& list : State)
            list.get();
    }
    QWidget::setVisible(visible);
}

void Score::SetNameColour(int seat, const QColor& colour)
{
    QLabel& name = *ID[Checked(seat, ID.size(), "score seat")];
    QPalette palette = name.palette();
    palette.setColor(QPalette::WindowText, colour);
    name.setPalette(palette);
}

void Score::CentreOnTable()
{
    CentreOnPicture(*this, m_tablePicture);
}

void Score::ShowOnTable()
{
    // Recentres on every showing, so the board follows the table picture's current position.
    CentreOnTable();
    show();
    raise();
}

void Score::Empty()
{
    for (PictureControl* portrait : Tou)
        portrait->clearPicture();
    for (QLabel* name : ID)
        name->clear();
    for (QListWidget* list : State)
        list->clear();
    // Hiding comes after the clearing, so the next showing starts with empty portraits, names and
    // lists.
    hide();
}

// Both close marks do the same thing, so the index is ignored.
void Score::Image1_Click(int)
{
    hide();
}

void Score::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_background.Draw(painter);
}

void Score::mousePressEvent(QMouseEvent* event)
{
    // Accepted here so the press doesn't travel on to a parent widget; the drag itself runs
    // through the guard.
    event->accept();
    RunGuarded(m_guard, [this] { StartFormDrag(*this); });
}
