/*
 * Paints each item with the style's item panel and then its text through DrawGlyphs, inside the
 * item's visible part of the viewport. sizeHint makes every item as high as the viewport.
 * drawnFont runs the same placement outside painting to report the font an item ends up in.
 */
#include "ui/glyph_item_delegate.h"

#include "ui/glyph_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

GlyphItemDelegate::GlyphItemDelegate(QAbstractItemView& view)
    : QStyledItemDelegate(&view)
    , m_view(view)
{
}

QRect GlyphItemDelegate::TextBox(const QRect& item) const
{
    // An item laid out before the list got its height may be taller than
    // the list: its text belongs in the part that is seen.
    return item.intersected(m_view.viewport()->rect());
}

void GlyphItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Saved because DrawGlyphs changes the painter's font and the pen is set here.
    painter->save();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled;
    // Selected items take HighlightedText; a disabled item reads its colour from the Disabled
    // group.
    const QPalette::ColorRole role = item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->setPen(item.palette.color(group, role));
    DrawGlyphs(*painter, item.font, item.text, TextBox(item.rect), item.displayAlignment);
    painter->restore();
}

QSize GlyphItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The width is the text's advance at the unshrunk font.
    return {QFontMetrics(item.font).horizontalAdvance(item.text), m_view.viewport()->height()};
}

QFont GlyphItemDelegate::drawnFont(const QModelIndex& index) const
{
    QStyleOptionViewItem item;
    item.initFrom(&m_view);
    // initFrom fills palette, state and rect from the view but not the font, so the view's font is
    // set before initStyleOption applies any font the item carries.
    item.font = m_view.font();
    initStyleOption(&item, index);
    return PlaceGlyphs(item.font, item.text, TextBox(m_view.visualRect(index)), item.displayAlignment).font;
}
