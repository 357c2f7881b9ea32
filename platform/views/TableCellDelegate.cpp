/*
 * Paints a cell in layers: the style's background and selection, the focus frame, then the text.
 * One text layout both measures the text and draws it when it fits; only a wider text goes on to
 * be elided. The copied option is filled from the model first, and the later steps read the cell's
 * text, font, alignment and state from it.
 */
#include "TableCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <limits>

void TableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // Background and selection as the style draws them; the text follows.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = opt.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    if (opt.text.isEmpty())
        return;

    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const bool selected = opt.state & QStyle::State_Selected;
    // Left and right are swapped here for right-to-left layouts, so the tests below need only look
    // at the result.
    const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);

    painter->save();
    // Intersecting keeps whatever clip the view has already set.
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    QTextLayout layout(opt.text, opt.font, painter->device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the text stays on one line, yet small enough for Qt's fixed-point text
    // measures.
    line.setLineWidth(std::numeric_limits<int>::max() / 256);
    layout.endLayout();
    if (line.naturalTextWidth() <= textRect.width()) {
        qreal x = textRect.left();
        // QRect's right() is the last pixel inside, hence the added 1: with left 3 and width 94 it
        // is 96, and a text 40 wide starts at 57.
        if (align & Qt::AlignRight)
            x = textRect.right() + 1 - line.naturalTextWidth();
        else if (align & Qt::AlignHCenter)
            x = textRect.left() + (textRect.width() - line.naturalTextWidth()) / 2;
        const qreal y = textRect.top() + (textRect.height() - line.height()) / 2;
        line.draw(painter, QPointF(x, y) - line.position());
    } else {
        // Cut short with an ellipsis, never clipped: a clipped number would read as another number.
        const QString elided = opt.fontMetrics.elidedText(opt.text, opt.textElideMode, textRect.width());
        painter->drawText(textRect, int(align) | Qt::TextSingleLine, elided);
    }
    painter->restore();
}
