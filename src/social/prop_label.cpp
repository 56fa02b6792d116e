/*
 * Shows the props plug-in's text label with the plug-in's geometry and style, then, unless the
 * reward count-up is running, holds it for a number of timer ticks; LabelHoldTick counts those
 * ticks and clears and hides the label at the last one.
 */
#include "social/treasure_chests.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace {

// Index order of the plug-in's four geometry and five style values.
enum Geometry { Width, Height, Left, Top };
enum Style { IntervalMs, Ticks, FontSize, ForeColour, Alignment };
constexpr int32_t MostPixels = 32767;
constexpr int32_t LargestFont = 144;
constexpr int32_t LargestColour = 0xFFFFFF;

// Only 1 and 2 are special; any other value, negative ones included, aligns left.
Qt::Alignment AlignmentOf(int32_t alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

void TreasureChests::ShowPropLabel(const QString& text, const PropPlugin::Geometry& geometry,
                                   const PropPlugin::Style& style)
{
    // Arrays of any other size leave the label as it was.
    if (geometry.size() != 4 || style.size() != 5)
        return;
    QLabel& label = *m_label;
    // Hidden while it changes, then shown and raised above the table.
    label.hide();
    // The plug-in's numbers are kept to what a window can show.
    label.setGeometry(std::clamp(geometry[Left], -MostPixels, MostPixels),
                      std::clamp(geometry[Top], -MostPixels, MostPixels), std::clamp(geometry[Width], 0, MostPixels),
                      std::clamp(geometry[Height], 0, MostPixels));
    // A size of 0 or below keeps the label's current font; larger sizes stop at 144 points.
    if (style[FontSize] >= 1) {
        QFont font = label.font();
        font.setPointSize(std::min(style[FontSize], LargestFont));
        label.setFont(font);
    }
    // The colour arrives with red in the low byte: 0x0000FF gives pure red. Values outside 0 to
    // 0xFFFFFF keep the current colour.
    if (style[ForeColour] >= 0 && style[ForeColour] <= LargestColour) {
        const int32_t bgr = style[ForeColour];
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
        label.setPalette(palette);
    }
    label.setAlignment(AlignmentOf(style[Alignment]));
    label.setText(text);
    label.show();
    label.raise();
    // The count-up paces the timer with its own clamped step, and its steps
    // write over the label: a label's display time must not slow it down.
    if (m_chests.RewardStepsOn)
        return;
    // Both interval and tick count must be at least 1, or the label stays until something else
    // clears it.
    if (style[IntervalMs] >= 1 && style[Ticks] >= 1) {
        m_timerProp.setInterval(style[IntervalMs]);
        m_chests.LabelHoldCount = static_cast<int16_t>(std::min<int32_t>(style[Ticks], INT16_MAX));
        m_chests.LabelHoldTicks = 0;
        m_chests.LabelHoldOn = true;
        m_timerProp.setEnabled(true);
    }
}

// With a hold count of 3, ticks 1 and 2 keep the timer on and tick 3 clears and hides the label.
void TreasureChests::LabelHoldTick()
{
    if (++m_chests.LabelHoldTicks < m_chests.LabelHoldCount) {
        m_timerProp.setEnabled(true);
        return;
    }
    m_label->clear();
    m_label->hide();
    m_chests.LabelHoldTicks = 0;
    m_chests.LabelHoldOn = false;
}
