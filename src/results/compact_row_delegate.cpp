/*
 * Draws list rows at a tight height. sizeHint sizes each row as its text width plus an indent on
 * both sides, by RowHeight. paint lets the style draw the row's background and selection with the
 * text removed, then draws the text itself at a baseline taken from the ink box of one ideograph,
 * so every line sits at the same height whatever its characters.
 */
#include "results/compact_row_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int RowPadding = 2;
constexpr int TextIndent = 2;
// The ideograph whose ink stands for every line's: a full box of the em.
const QChar InkSample(0x56FD);  // 国

} // namespace

CompactRowDelegate::CompactRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

int CompactRowDelegate::RowHeight(const QFont& font)
{
    // A 12-pixel font gives 14-pixel rows.
    return QFontInfo(font).pixelSize() + RowPadding;
}

QSize CompactRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    return {QFontMetrics(item.font).horizontalAdvance(item.text) + 2 * TextIndent, RowHeight(item.font)};
}

void CompactRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // Cleared so the style draws only the background, selection and focus, and the text is not
    // drawn twice.
    item.text.clear();
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QFontMetrics metrics(item.font);
    const QRect ink = metrics.tightBoundingRect(QString(InkSample));
    // ink.top() is negative, above the baseline: with a row top of 0, a height of 14 and an ink
    // box at -11 that is 12 high, the baseline is 0 + 1 + 11 = 12.
    const int baseline = item.rect.top() + (item.rect.height() - ink.height()) / 2 - ink.top();
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    // Clipping cuts long text at the row's edge; save and restore keep the clip, font and pen from
    // leaking into later rows.
    painter->setClipRect(item.rect);
    painter->setFont(item.font);
    // The pen follows the selection state so selected text stays readable on the highlight.
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(item.rect.left() + TextIndent, baseline, text);
    painter->restore();
}
