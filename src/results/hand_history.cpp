#include "results/hand_history.h"

#include "core/translucency.h"
#include "platform/handler_guard.h"
#include "protocol/run_time_error.h"
#include "results/form_controls.h"
#include "results/hand_record_file.h"
#include "results/score_board.h"
#include "ui/picture_control.h"
#include "ui/picture_decoding.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <functional>
#include <limits>
#include <string>

namespace {

const char* const Caption = "英雄榜";
const char* const Background = ":/forms/history_board";
const char* const HintText = "点击查看明细";
const char* const TotalsText = "输赢总分：";

constexpr double LabelPoints = 10.5;
constexpr double ListPoints = 10.5;
constexpr double TotalPoints = 12;
constexpr int32_t LabelColour = 0x0080FFFF;
constexpr int32_t Black = 0;
constexpr int32_t Red = 0x000000FF;

constexpr std::array<int, 4> PortraitLefts = {2040, 3960, 5880, 7920};
constexpr std::array<int, 4> NameLefts = {2640, 4560, 6480, 8520};
constexpr std::array<int, 4> GradeLefts = {2010, 3900, 5910, 7890};
constexpr std::array<int, 4> GradeWidths = {1845, 1875, 1905, 1845};
constexpr std::array<int, 4> GradeHeights = {4710, 4725, 4710, 4710};
constexpr std::array<int, 4> TotalLefts = {2160, 4080, 6000, 8040};

// The design's name box (570 × 210 twips) holds two characters of its face;
// the name gets the room up to the next portrait (the last one up to the
// border), and the height of the face's glyphs.
QRect NameBox(int seat)
{
    const QRect design = TwipRect(NameLefts[std::size_t(seat)], 480, 570, 210);
    return {design.left(), design.top() - 2, 80, 18};
}

// The hint's box is as low as the names'.
QRect HintBox()
{
    const QRect design = TwipRect(240, 480, 1350, 210);
    return {design.left(), design.top() - 2, design.width(), 18};
}

// A history list that tells the form of a mouse-down once the list has
// selected the row under the pointer, and of a double-click anywhere in it.
class HistoryList : public QListWidget {
public:
    using QListWidget::QListWidget;

    std::function<void()> onMouseDown;
    std::function<void()> onDoubleClick;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QListWidget::mousePressEvent(event);
        if (onMouseDown)
            onMouseDown();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QListWidget::mouseDoubleClickEvent(event);
        if (onDoubleClick)
            onDoubleClick();
    }
};

HistoryList* NewHistoryList(QWidget& parent, const QRect& geometry)
{
    auto* list = new HistoryList(&parent);
    SetUpFormList(*list, geometry, ListPoints, Black);
    return list;
}

// -1 when no row is selected.
int SelectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

void SelectRow(QListWidget& list, int row)
{
    if (row < 0) {
        list.clearSelection();
        list.setCurrentRow(-1);
        return;
    }
    // A list with fewer rows keeps its selection.
    if (row < list.count())
        list.setCurrentRow(row);
}

std::size_t CheckedSeat(int k)
{
    if (k < 0 || k > 3)
        throw RunTimeError("history list " + std::to_string(k) + " out of range");
    return std::size_t(k);
}

} // namespace

Hero::Hero(QWidget& tablePicture, Score& board, HandRecordFile& records, HandlerGuard* guard)
    : m_tablePicture(tablePicture)
    , m_board(board)
    , m_records(records)
    , m_guard(guard)
    , m_background(QString::fromLatin1(Background))
{
    MakePopupForm(*this, QString::fromUtf8(Caption), DesignWidth, DesignHeight);
    Label1 = NewFormLabel(*this, HintBox(), LabelPoints, LabelColour, QString::fromUtf8(HintText));

    Num = LazyWidget<QListWidget>([this]() -> QListWidget* {
        auto* num = NewHistoryList(*this, TwipRect(120, 1110, 1815, 4740));
        num->onMouseDown = [this] { RunGuarded(m_guard, [this] { Num_MouseDown(); }); };
        num->onDoubleClick = [this] { RunGuarded(m_guard, [this] { Num_DblClick(); }); };
        return num;
    });

    for (int k = 0; k < 4; ++k) {
        const auto seat = std::size_t(k);
        Tou[seat] = NewPortrait(*this, TwipRect(PortraitLefts[seat], 360, 615, 615));
        ID[seat] = NewFormLabel(*this, NameBox(k), LabelPoints, LabelColour, QStringLiteral("玩家%1").arg(k));
        Grade[seat] = LazyWidget<QListWidget>([this, k, seat]() -> QListWidget* {
            auto* grade = NewHistoryList(*this, TwipRect(GradeLefts[seat], 1110, GradeWidths[seat], GradeHeights[seat]));
            grade->onMouseDown = [this, k] { RunGuarded(m_guard, [this, k] { Grade_MouseDown(k); }); };
            grade->onDoubleClick = [this, k] { RunGuarded(m_guard, [this, k] { Grade_DblClick(k); }); };
            return grade;
        });
        sumScore[seat] = NewFormLabel(*this, TwipRect(TotalLefts[seat], 6120, 1695, 375), TotalPoints, Red);
        // Only the form, the hint, the names and the portraits drag it.
        sumScore[seat]->setAttribute(Qt::WA_NoMousePropagation);
    }
    Label2 = NewFormLabel(*this, TwipRect(480, 6120, 1455, 375), TotalPoints, Red, QString::fromUtf8(TotalsText));
    Label2->setAttribute(Qt::WA_NoMousePropagation);

    Image1[0] = NewCloseMark(*this, TwipRect(9120, 120, 255, 255));
    Image1[1] = NewCloseMark(*this, TwipRect(9420, 120, 315, 255));
    for (int index = 0; index < 2; ++index) {
        connect(static_cast<PictureControl*>(Image1[std::size_t(index)]), &PictureControl::clicked, this,
                [this, index] { RunGuarded(m_guard, [this, index] { Image1_Click(index); }); });
    }

    // The form's load. Its lists are still empty, so none has an end to
    // scroll to; no later showing scrolls them, or hand numbers and results
    // would stop lining up.
    ApplyTranslucency(*this);
    setWindowState(Qt::WindowNoState);
    CentreOnTable();
}

void Hero::CentreOnTable()
{
    CentreOnPicture(*this, m_tablePicture);
}

void Hero::ShowOnTable()
{
    CentreOnTable();
    show();
    raise();
}

void Hero::Empty()
{
    for (PictureControl* portrait : Tou)
        portrait->clearPicture();
    for (QLabel* name : ID)
        name->clear();
    Num->clear();
    for (QListWidget* grade : Grade)
        grade->clear();
    for (QLabel* total : sumScore)
        total->clear();
    hide();
}

void Hero::Grade_MouseDown(int k)
{
    const std::size_t clicked = CheckedSeat(k);
    const int row = SelectedRow(*Grade[clicked]);
    for (std::size_t i = 0; i < Grade.size(); ++i) {
        if (i != clicked)
            SelectRow(*Grade[i], row);
    }
    SelectRow(*Num, row);
}

void Hero::Num_MouseDown()
{
    const int row = SelectedRow(*Num);
    for (QListWidget* grade : Grade)
        SelectRow(*grade, row);
}

void Hero::Grade_DblClick(int k)
{
    OpenHand(SelectedRow(*Grade[CheckedSeat(k)]));
}

void Hero::Num_DblClick()
{
    OpenHand(SelectedRow(*Num));
}

void Hero::OpenHand(int selectedRow)
{
    const int handNo = selectedRow + 1;
    if (handNo <= std::numeric_limits<int16_t>::max())
        m_records.LoadHandRecord(int16_t(handNo));
    else
        qInfo("history row %d has no hand record number", selectedRow);
    if (!m_board.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        m_board.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_board.ShowOnTable();
}

void Hero::Image1_Click(int)
{
    hide();
}

void Hero::setVisible(bool visible)
{
    // Shown, the history holds every list, in their order; made before the
    // showing, they are shown with it.
    if (visible) {
        Num.get();
        for (const LazyWidget<QListWidget>& grade : Grade)
            grade.get();
    }
    QWidget::setVisible(visible);
}

void Hero::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_background.Draw(painter);
}

void Hero::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    RunGuarded(m_guard, [this] { StartFormDrag(*this); });
}
