/*
 * Builds the player information popup, a frameless tool window that never takes focus and whose
 * fixed size comes from the row layout. Its nine caption and value label pairs are created lazily
 * by BuildRows the first time the popup is shown or SetInf is called, so either call may come
 * first. SetInf writes one value and resizes that label to fit its text.
 */
#include "core/information_popup.h"

#include "core/translucency.h"
#include "ui/fonts.h"

#include <QLabel>
#include <QPalette>

namespace {

// The blanks spread the short captions to the width of the long ones.
const std::array<const char*, Information::RowCount> Captions = {
    "玩家昵称", "性    别", "所 在 地", "积    分", "信 用 度",
    "登录次数", "掉线次数", "胜场次数", "败场次数",
};

constexpr double CaptionPointSize = 10.5;
constexpr double ValuePointSize = 12;
constexpr int RowTop = 8;
constexpr int RowPitch = 26;
constexpr int CaptionLeft = 10;
constexpr int ValueLeft = 90;
// Height is two top margins plus nine rows: 8 * 2 + 9 * 26 = 250 pixels, on a width of 240.
constexpr QSize PopupSize(240, RowTop * 2 + Information::RowCount * RowPitch);

QLabel* NewLabel(QWidget* parent, const QString& text, double pointSize)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(DesignFont(pointSize));
    label->setText(text);
    label->adjustSize();
    return label;
}

} // namespace

Information::Information(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(PopupSize);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 250, 230));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    ApplyTranslucency(*this);
}

void Information::BuildRows()
{
    // A non-null Label[0] means every row already exists, so later calls return without building a
    // second set of labels.
    if (Label[0])
        return;
    for (int row = 0; row < RowCount; ++row) {
        const int top = RowTop + row * RowPitch;
        QLabel*& caption = Label[static_cast<std::size_t>(row)];
        caption = NewLabel(this, QString::fromUtf8(Captions[static_cast<std::size_t>(row)]), CaptionPointSize);
        // Row 0 gives the caption y = 10 and its value y = 8; each further row adds 26 to both.
        caption->move(CaptionLeft, top + 2);
        QLabel*& value = Inf[static_cast<std::size_t>(row)];
        value = NewLabel(this, QString(), ValuePointSize);
        value->setAutoFillBackground(false);
        value->move(ValueLeft, top);
    }
}

void Information::setVisible(bool visible)
{
    if (visible)
        BuildRows();
    QWidget::setVisible(visible);
}

void Information::SetInf(int index, const QString& text)
{
    // An index outside 0..8 returns before BuildRows, so a bad index never causes the rows to be
    // built.
    if (index < 0 || index >= RowCount)
        return;
    BuildRows();
    QLabel& value = *Inf[static_cast<std::size_t>(index)];
    value.setText(text);
    value.adjustSize();
}
