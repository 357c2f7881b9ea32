/*
 * Tags each mouse or key event with its cause while Qt handles it, so that the control learns what
 * moved the current item. The selection model asks the control first, and a change that goes
 * through is reported back from currentChanged. A refusal during input also drops the selection
 * changes that follow, until the outermost event ends. Painting passes through one CustomDraw
 * object, for the view in paintEvent and for each item in the delegate. The view's selection model
 * must be a TreeSelectionModel, since the scope casts to it unchecked.
 */
#include "TreeWidget.h"

#include "CTreeCtrl.h"
#include "ItemDataRole.h"

#include <QApplication>
#include <QPainter>

namespace kw::ui {

// Marks the input Qt is handling, and ends a refusal with it.
class TreeWidget::ActionScope
{
public:
    ActionScope(TreeWidget& tree, UINT action) : m_tree(tree), m_outer(tree.m_action)
    {
        tree.m_action = action;
    }
    ~ActionScope()
    {
        m_tree.m_action = m_outer;
        // Events can nest: an inner scope restores the outer action and leaves a refusal standing,
        // and only the outermost one clears it.
        if (m_outer == TVC_UNKNOWN) {
            static_cast<TreeSelectionModel*>(m_tree.selectionModel())->EndOfInput();
        }
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    TreeWidget& m_tree;
    UINT m_outer;
};

TreeWidget::TreeWidget(CTreeCtrl& control, QWidget* parent)
    : QTreeWidget(parent), m_control(&control), m_draw(control)
{
}

CTreeCtrl* TreeWidget::Control() const
{
    // Null once the control is gone, which is why callers test the result.
    return static_cast<CTreeCtrl*>(m_control.get());
}

QTreeWidgetItem* TreeWidget::ItemOf(const QModelIndex& index) const
{
    return itemFromIndex(index);
}

void TreeWidget::mousePressEvent(QMouseEvent* e)
{
    const ActionScope scope(*this, TVC_BYMOUSE);
    QTreeWidget::mousePressEvent(e);
}

void TreeWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const ActionScope scope(*this, TVC_BYMOUSE);
    QTreeWidget::mouseReleaseEvent(e);
}

void TreeWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    const ActionScope scope(*this, TVC_BYMOUSE);
    QTreeWidget::mouseDoubleClickEvent(e);
}

void TreeWidget::mouseMoveEvent(QMouseEvent* e)
{
    const ActionScope scope(*this, TVC_BYMOUSE);
    QTreeWidget::mouseMoveEvent(e);
}

void TreeWidget::keyPressEvent(QKeyEvent* e)
{
    const ActionScope scope(*this, TVC_BYKEYBOARD);
    QTreeWidget::keyPressEvent(e);
}

void TreeWidget::paintEvent(QPaintEvent* e)
{
    m_draw.PaintView(viewport(), [&] { QTreeWidget::paintEvent(e); });
}

void TreeWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    if (CTreeCtrl* control = Control()) {
        control->OnCurrentChanged(itemFromIndex(current), itemFromIndex(previous), m_action);
    }
}

TreeSelectionModel::TreeSelectionModel(TreeWidget& tree, QAbstractItemModel* model)
    : QItemSelectionModel(model, &tree), m_tree(tree)
{
}

void TreeSelectionModel::setCurrentIndex(const QModelIndex& index,
                                         QItemSelectionModel::SelectionFlags command)
{
    if (m_refused) {
        return;
    }
    CTreeCtrl* control = m_tree.Control();
    // Setting the index that is already current asks nothing, and without a control every change
    // is allowed.
    if (control != nullptr && index != currentIndex() &&
        !control->AllowsCurrentChange(m_tree.ItemOf(index), m_tree.ItemOf(currentIndex()), m_tree.Action())) {
        // Outside input no scope would end and clear the flag, so a refused change from code
        // blocks just itself, not later ones.
        m_refused = m_tree.Action() != TVC_UNKNOWN;
        return;
    }
    QItemSelectionModel::setCurrentIndex(index, command);
}

void TreeSelectionModel::select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    // Qt may move the current item and select in separate calls for one click; without this test
    // the refused item would still be selected.
    if (!m_refused) {
        QItemSelectionModel::select(index, command);
    }
}

void TreeSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (!m_refused) {
        QItemSelectionModel::select(selection, command);
    }
}

void TreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem shown(option);
    // Fills the copy with the item's text, icon and state, which the option passed in does not
    // carry yet.
    initStyleOption(&shown, index);
    CustomDrawItem item;
    item.spec = reinterpret_cast<DWORD_PTR>(m_tree.ItemOf(index));
    item.data = static_cast<LPARAM>(index.data(kItemDataRole).toULongLong());
    // Counts ancestors: a top-level item adds 0, its grandchild 2.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        ++item.levelOrSubItem;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    CustomDraw& draw = m_tree.Draw();
    CustomDrawLook look = draw.AskItem(painter, shown, item);
    // The callback draws the option that PaintItem hands it, not `shown`, so changes made by
    // custom draw reach the style.
    draw.PaintItem(shown, look, [&](const QStyleOptionViewItem& drawn) {
        style->drawControl(QStyle::CE_ItemViewItem, &drawn, painter, widget);
    });
    draw.AfterItem(painter, look);
}

} // namespace kw::ui
