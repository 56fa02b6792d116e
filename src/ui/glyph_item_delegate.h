#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws a list's items as one line each, placed by their glyphs (see
// glyph_box.h), every item as high as the list shows: the message lines are
// lists of one item in a box lower than the CJK face's line.
class GlyphItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GlyphItemDelegate(QAbstractItemView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font an item's text is drawn in.
    QFont drawnFont(const QModelIndex& index) const;

private:
    QRect TextBox(const QRect& item) const;

    QAbstractItemView& m_view;
};
