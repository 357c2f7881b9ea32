// Paints the cells of a table grid. Qt's standard delegate measures and lays out each cell's text
// several times per paint (size, elision, drawing); a table shows hundreds of cells per screen, so this
// one lays the text out once and elides only the texts that do not fit. It draws what TableModel gives:
// text, alignment and colour (no check boxes or icons).
#pragma once

#include <QStyledItemDelegate>

class TableCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
