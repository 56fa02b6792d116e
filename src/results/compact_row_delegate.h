#pragma once

#include <QStyledItemDelegate>

// Rows as tight as the design's list boxes: the row is the font's size plus
// two pixels (the CJK face's line spacing would show a third fewer lines),
// and the text is placed by the ink of an ideograph, centred in the row. Text
// too long for the row is cut at the edge, not elided.
class CompactRowDelegate : public QStyledItemDelegate {
public:
    explicit CompactRowDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static int RowHeight(const QFont& font);
};
