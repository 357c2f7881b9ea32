// The Qt side of a tree control: it knows whether Qt is handling the mouse or the keyboard when the
// current item is about to change, lets the control refuse the change before Qt makes it, and paints
// through the control's custom draw.
#pragma once

#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <framework/ui/windows/CTreeCtrl.h>
#include <framework/ui/windows/CustomDraw.h>

namespace kw::ui {

// An item's handle is the Qt item; the special handles (TVI_ROOT and the like) stand for none.
inline QTreeWidgetItem* treeItem(HTREEITEM h)
{
    return h == nullptr || h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT
               ? nullptr
               : reinterpret_cast<QTreeWidgetItem*>(h);
}

inline HTREEITEM treeHandle(QTreeWidgetItem* i)
{
    return reinterpret_cast<HTREEITEM>(i);
}

class TreeWidget : public QTreeWidget
{
public:
    TreeWidget(CTreeCtrl& control, QWidget* parent);

    // How the input Qt handles now would change the selection: TVC_BYMOUSE, TVC_BYKEYBOARD, or
    // TVC_UNKNOWN outside input.
    UINT Action() const { return m_action; }
    CTreeCtrl* Control() const;
    CustomDraw& Draw() { return m_draw; }
    QTreeWidgetItem* ItemOf(const QModelIndex& index) const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class ActionScope;
    CWnd::Guard m_control;
    CustomDraw m_draw;
    UINT m_action = 0;
};

// Asks the control before the current item changes; a refused change leaves the selection as it was
// for the rest of the input that asked for it.
class TreeSelectionModel : public QItemSelectionModel
{
public:
    TreeSelectionModel(TreeWidget& tree, QAbstractItemModel* model);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
    // The input that was refused is over.
    void EndOfInput() { m_refused = false; }

private:
    TreeWidget& m_tree;
    bool m_refused = false;
};

// Paints each item through the control's custom draw.
class TreeItemDelegate : public QStyledItemDelegate
{
public:
    explicit TreeItemDelegate(TreeWidget& tree) : QStyledItemDelegate(&tree), m_tree(tree) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    TreeWidget& m_tree;
};

} // namespace kw::ui
