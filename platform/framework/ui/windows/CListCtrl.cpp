/*
 * Runs a Win32 style list control, as report or as icon view, on a QTreeWidget whose top-level
 * items are the rows. Item data, image index and icon position sit in data roles of column 0; the
 * mark for a text supplied by the parent sits in the column it belongs to. Painting runs from the
 * view through the custom draw to the delegate, which asks the parent for missing texts and
 * images. Selection changes are found by comparing with m_lastSelection, so methods that add,
 * remove or select rows must renew it. The methods need the widget to exist.
 */
#include "CListCtrl.h"

#include "CImageList.h"
#include "CustomDraw.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <framework/ui/windows/ItemDataRole.h>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
// The image index as the program gave it, I_IMAGECALLBACK included. It is kept beside the icon so
// that SetImageList can look the icon up again in another list.
constexpr int kImageRole = Qt::UserRole + 2;
// True where the text was set to LPSTR_TEXTCALLBACK; the item's own text is empty then.
constexpr int kTextCallbackRole = Qt::UserRole + 3;

QTreeWidget* view(const CWnd* w)
{
    return qobject_cast<QTreeWidget*>(w->GetWidget());
}
} // namespace

namespace {
// The top left corner set by SetItemPosition. An item without it gets a default place from its row
// number.
constexpr int kPositionRole = Qt::UserRole + 4;

// The list's rows; painting goes through the list's custom draw. In icon view the items stand where the
// program placed them, each an image with up to three lines of text below, so the tree's own row layout is
// bypassed for painting, hit testing and mouse handling.
class ListViewWidget : public QTreeWidget
{
public:
    ListViewWidget(CListCtrl& list, QWidget* parent, bool icons)
        : QTreeWidget(parent), m_draw(list), m_icons(icons)
    {
        if (m_icons) {
            // The item rectangles below take no account of a scroll offset, so the icon view goes
            // without scroll bars.
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    }
    kw::ui::CustomDraw& Draw() { return m_draw; }
    bool Icons() const { return m_icons; }

    // An icon item: the image with room around it, and three lines of text below.
    QRect ItemRect(int row) const
    {
        // With 32 by 32 icons and a font height of 14 an item measures 48 by 82: 32 + 16 across,
        // 32 + 42 + 8 down. Items not placed yet stand below one another at the left edge, row 2
        // at y 164.
        const QSize size(iconSize().width() + 16, iconSize().height() + 3 * fontMetrics().height() + 8);
        const QVariant placed =
            row < topLevelItemCount() ? topLevelItem(row)->data(0, kPositionRole) : QVariant();
        return QRect(placed.isValid() ? placed.toPoint() : QPoint(0, row * size.height()), size);
    }

    // Qt asks here where an item is, so the answer must agree with indexAt and PaintIcons; all
    // three use ItemRect.
    QRect visualRect(const QModelIndex& index) const override
    {
        if (!m_icons)
            return QTreeWidget::visualRect(index);
        return index.isValid() ? ItemRect(index.row()) : QRect();
    }

    QModelIndex indexAt(const QPoint& point) const override
    {
        if (!m_icons)
            return QTreeWidget::indexAt(point);
        // Where items overlap, the one with the lowest row number is returned.
        for (int row = 0; row < topLevelItemCount(); ++row) {
            if (ItemRect(row).contains(point))
                return model()->index(row, 0);
        }
        return QModelIndex();
    }

    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        // Nothing scrolls in icon view, so a request to show an item is dropped there.
        if (!m_icons)
            QTreeWidget::scrollTo(index, hint);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // PaintView receives the real painting as a function. The delegate reaches the same m_draw
        // through Draw() for the single rows.
        m_draw.PaintView(viewport(), [&] {
            if (m_icons)
                PaintIcons();
            else
                QTreeWidget::paintEvent(e);
        });
    }

    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override
    {
        if (!m_icons) {
            QTreeWidget::setSelection(rect, command);
            return;
        }
        QItemSelection chosen;
        for (int row = 0; row < topLevelItemCount(); ++row) {
            // QRect::intersects finds nothing for a rectangle without width and height. The extra
            // pixel turns 0 by 0 into 1 by 1, so a bare point still hits the item under it.
            if (ItemRect(row).intersects(rect.normalized().adjusted(0, 0, 1, 1)))
                chosen.select(model()->index(row, 0), model()->index(row, 0));
        }
        // The whole set is handed over in one call, so the selection changes in one step and no
        // half-finished state is reported. An empty set matters too: with a command that clears
        // first, it removes the selection.
        selectionModel()->select(chosen, command);
    }

    QRegion visualRegionForSelection(const QItemSelection& selection) const override
    {
        // Names the whole viewport as the area to repaint, since the tree would work the area out
        // from its own rows and miss the placed items.
        return m_icons ? QRegion(viewport()->rect()) : QTreeWidget::visualRegionForSelection(selection);
    }

    // The tree's own handlers look items up by its row layout.
    void mousePressEvent(QMouseEvent* e) override
    {
        // The base class finds items through indexAt, visualRect and setSelection, which are
        // overridden here, and so works with the placed items. The same holds for the three
        // handlers below.
        if (m_icons)
            QAbstractItemView::mousePressEvent(e);
        else
            QTreeWidget::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_icons)
            QAbstractItemView::mouseMoveEvent(e);
        else
            QTreeWidget::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_icons)
            QAbstractItemView::mouseReleaseEvent(e);
        else
            QTreeWidget::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (m_icons)
            QAbstractItemView::mouseDoubleClickEvent(e);
        else
            QTreeWidget::mouseDoubleClickEvent(e);
    }

private:
    // Does the work the tree's row painting would do: each item gets a fresh style option with its
    // place, layout and state, then goes to the delegate. Later rows are painted over earlier
    // ones.
    void PaintIcons()
    {
        QPainter painter(viewport());
        for (int row = 0; row < topLevelItemCount(); ++row) {
            const QModelIndex index = model()->index(row, 0);
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = ItemRect(row);
            option.decorationPosition = QStyleOptionViewItem::Top;
            option.decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
            option.displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
            option.decorationSize = iconSize();
            // Wrapping without elision lets a long text run on below the image instead of being
            // cut to one line.
            option.features |= QStyleOptionViewItem::WrapText;
            option.textElideMode = Qt::ElideNone;
            // The selected and focus states have to be added by hand, because initViewItemOption
            // sets up the view's general options and not those of an item.
            if (selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (currentIndex() == index && hasFocus())
                option.state |= QStyle::State_HasFocus;
            itemDelegate(index)->paint(&painter, option, index);
        }
    }

    kw::ui::CustomDraw m_draw;
    bool m_icons;
};
} // namespace

// Shows the texts and images the parent gives on LVN_GETDISPINFO, and each row as its custom draw asks.
class ListDispInfoDelegate : public QStyledItemDelegate
{
public:
    ListDispInfoDelegate(CListCtrl& list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

    // The parent is asked once per row, before its first column; the other columns look the same.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shown(option);
        initStyleOption(&shown, index);
        auto* view = static_cast<ListViewWidget*>(m_list.GetWidget());
        kw::ui::CustomDraw& draw = view->Draw();
        // Column 0 asks afresh on every paint, even for the row painted last. Another column asks
        // when its row is not the remembered one, as when column 0 is scrolled out of sight or
        // left out of the repaint. If row 4 was painted last and just column 2 of row 5 needs
        // painting, row 5 is asked for there.
        if (index.column() == 0 || index.row() != m_row) {
            kw::ui::CustomDrawItem item;
            item.spec = static_cast<DWORD_PTR>(index.row());
            item.data = static_cast<LPARAM>(m_list.GetItemData(index.row()));
            // Stretches from this cell to the last column, so for column 0 it covers the whole
            // row.
            item.rect = view->visualRect(index).united(
                view->visualRect(index.siblingAtColumn(view->columnCount() - 1)));
            m_row = index.row();
            // The look is kept for the remaining cells of the row, which are painted by separate
            // calls.
            m_look = draw.AskItem(painter, shown, item);
        }
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        // The cell is drawn from the option PaintItem passes back, not from shown, so changes made
        // for the custom draw take effect.
        draw.PaintItem(shown, m_look, [&](const QStyleOptionViewItem& drawn) {
            style->drawControl(QStyle::CE_ItemViewItem, &drawn, painter, widget);
        });
        // The row is finished with its last column, so the step after the item belongs here and
        // not after each cell.
        if (index.column() == view->columnCount() - 1) {
            draw.AfterItem(painter, m_look);
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base sizes the decoration by the item's own (empty) icon; an asked image needs the view's size.
        const QSize decorationSize = option->decorationSize;
        QStyledItemDelegate::initStyleOption(option, index);
        const bool text = index.data(kTextCallbackRole).toBool();
        // Images belong to column 0; other columns can ask for a text alone.
        const bool image = index.column() == 0 && index.data(kImageRole).isValid() &&
                           index.data(kImageRole).toInt() == I_IMAGECALLBACK;
        if (!text && !image) {
            return;
        }
        CString shown;
        // A negative start value means no image: if the parent leaves the field alone, the test
        // below skips the icon.
        int picture = I_IMAGECALLBACK;
        // Text and image are requested with one notification, and the mask tells the parent which
        // of them is wanted.
        m_list.AskDispInfo(index.row(), index.column(), (text ? LVIF_TEXT : 0) | (image ? LVIF_IMAGE : 0),
                           &shown, &picture);
        if (text) {
            option->text = shown.toQString();
        }
        if (image && m_list.m_pImages != nullptr && picture >= 0) {
            option->icon = m_list.m_pImages->Icon(picture);
            option->decorationSize = decorationSize;
            // The base class sets this flag for an item with an icon of its own. Without it the
            // style would leave the asked image out.
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }

private:
    CListCtrl& m_list;
    mutable int m_row = -1;
    mutable kw::ui::CustomDrawLook m_look;
};

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    // Any style without LVS_REPORT gets the icon view.
    const bool icons = (cs.style & LVS_REPORT) == 0;
    auto* w = new ListViewWidget(*this, pParent, icons);
    w->setRootIsDecorated(false);
    w->setUniformRowHeights(true);
    // An icon view has the one column of its item texts.
    w->setColumnCount(icons ? 1 : 0);
    w->setHeaderHidden((cs.style & LVS_REPORT) == 0);
    w->setSelectionMode((cs.style & LVS_SINGLESEL) != 0 ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The widget is the parent of the delegate and so deletes it.
    w->setItemDelegate(new ListDispInfoDelegate(*this, w));
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The connections have the widget as their context, so they end together with it.
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, w, [this] { OnSelectionChanged(); });
    QObject::connect(w, &QTreeWidget::itemClicked, w, [this, w](QTreeWidgetItem* item, int column) {
        NMITEMACTIVATE nm{};
        nm.iItem = w->indexOfTopLevelItem(item);
        nm.iSubItem = column;
        kw::ui::SendControlNotify(*this, nm.hdr, NM_CLICK);
    });
    QObject::connect(w, &QWidget::customContextMenuRequested, w, [this, w](const QPoint& at) {
        NMITEMACTIVATE nm{};
        const QModelIndex index = w->indexAt(at);
        // A right click beside the rows is reported as well, with item -1 and column 0.
        nm.iItem = index.isValid() ? index.row() : -1;
        nm.iSubItem = index.isValid() ? index.column() : 0;
        // The event's point is relative to the viewport, while the notification is given a screen
        // position.
        const QPoint screen = w->viewport()->mapToGlobal(at);
        kw::ui::SendRightClick(*this, nm.hdr, CPoint(screen.x(), screen.y()));
    });
    QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this, w](QTreeWidgetItem* item, int column) {
        NMITEMACTIVATE nm{};
        nm.iItem = w->indexOfTopLevelItem(item);
        nm.iSubItem = column;
        kw::ui::SendControlNotify(*this, nm.hdr, NM_DBLCLK);
    });
    return w;
}

// One flag per row, with the row number as index. It describes the selection for the present order
// of rows, so it is out of date as soon as a row is inserted or removed.
std::vector<bool> CListCtrl::SelectionSnapshot() const
{
    QTreeWidget* w = view(this);
    std::vector<bool> selected(static_cast<size_t>(w->topLevelItemCount()));
    for (int i = 0; i < w->topLevelItemCount(); ++i) {
        selected[static_cast<size_t>(i)] = w->topLevelItem(i)->isSelected();
    }
    return selected;
}

// Qt tells that the selection changed but not where, so the rows are compared with the last
// snapshot and one LVN_ITEMCHANGED goes out per differing row, in row order. Moving the selection
// from row 3 to row 1 sends row 1 as selected, then row 3 as deselected.
void CListCtrl::OnSelectionChanged()
{
    std::vector<bool> now = SelectionSnapshot();
    // The new snapshot is stored before the parent hears of anything. If its handler changes the
    // selection, the nested call compares with the present state and does not report the same rows
    // again.
    std::vector<bool> before = std::exchange(m_lastSelection, now);
    // Rows the old snapshot did not cover count as not selected, and both vectors can be read with
    // the same index.
    before.resize(now.size(), false);
    // The parent's handler may destroy this list, so the guard is tested before each further row.
    const Guard self(this);
    for (size_t i = 0; i < now.size() && self; ++i) {
        if (now[i] == before[i]) {
            continue;
        }
        NMLISTVIEW nm{};
        nm.iItem = static_cast<int>(i);
        nm.uChanged = LVIF_STATE;
        nm.uOldState = before[i] ? LVIS_SELECTED : 0;
        nm.uNewState = now[i] ? LVIS_SELECTED : 0;
        // GetItemData checks the range again, so a row the handler has deleted in the meantime
        // gives 0.
        nm.lParam = static_cast<LPARAM>(GetItemData(nm.iItem));
        kw::ui::SendControlNotify(*this, nm.hdr, LVN_ITEMCHANGED, m_bSetting);
    }
}

// A column number outside the list is moved to the nearest end, and the result tells where the
// column went: 99 in a list of 3 columns becomes 3.
int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth, int)
{
    QTreeWidget* w = view(this);
    const int count = w->columnCount();
    nCol = std::clamp(nCol, 0, count);
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << w->headerItem()->text(i);
    }
    labels.insert(nCol, QString::fromUtf8(lpszColumnHeading != nullptr ? lpszColumnHeading : ""));
    w->setColumnCount(count + 1);
    // Existing rows keep their sub-item texts under their own columns.
    for (int r = 0; r < w->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = w->topLevelItem(r);
        // Runs from the right so that no text is overwritten before it has moved. Inserting at 1
        // into 3 columns copies 2 to 3, then 1 to 2, and afterwards column 1 is emptied.
        for (int c = count; c > nCol; --c) {
            item->setText(c, item->text(c - 1));
        }
        item->setText(nCol, QString());
    }
    w->setHeaderLabels(labels);
    const Qt::Alignment align = nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                                : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    w->headerItem()->setTextAlignment(nCol, align | Qt::AlignVCenter);
    // A negative width leaves the column at the width Qt gave it.
    if (nWidth >= 0) {
        w->setColumnWidth(nCol, nWidth);
    }
    return nCol;
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    QTreeWidget* w = view(this);
    const int count = w->columnCount();
    if (nCol < 0 || nCol >= count) {
        return FALSE;
    }
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        if (i != nCol) {
            labels << w->headerItem()->text(i);
        }
    }
    for (int r = 0; r < w->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = w->topLevelItem(r);
        // Runs from the left, the other way round from InsertColumn. Deleting column 1 of 4 copies
        // 2 to 1 and 3 to 2; the spare last column then goes with the new column count.
        for (int c = nCol; c + 1 < count; ++c) {
            item->setText(c, item->text(c + 1));
        }
    }
    w->setColumnCount(count - 1);
    w->setHeaderLabels(labels);
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    return view(this)->columnCount();
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    if (nCol < 0 || nCol >= GetColumnCount()) {
        return FALSE;
    }
    view(this)->setColumnWidth(nCol, cx);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return view(this)->columnWidth(nCol);
}

// The place is held within the list, so -1 inserts at the top and a number beyond the end appends.
// Callers need the returned index, since it may differ from the one they passed.
int CListCtrl::InsertItem(int nItem, const char* lpszItem)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QTreeWidget* w = view(this);
    nItem = std::clamp(nItem, 0, w->topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setData(0, kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(0));
    // The item must be in the tree before SetItemText, which finds it by its row number.
    w->insertTopLevelItem(nItem, item);
    SetItemText(nItem, 0, lpszItem);
    // The rows behind the new one have moved by one. If row 1 was selected and a row came in at 0,
    // the old snapshot would make the next change report row 1 as deselected and row 2 as
    // selected.
    m_lastSelection = SelectionSnapshot();
    return nItem;
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem, int nImage)
{
    nItem = InsertItem(nItem, lpszItem);
    // Uses the index returned by the first form, as the one passed in may have been out of range.
    SetItemImage(nItem, nImage);
    return nItem;
}

// Asks the parent for a text, an image or both. It may write into the buffer offered or point
// pszText at a string of its own; both are read before the buffer goes out of scope. A null
// pszText, or the callback mark itself as the answer, gives an empty text. text and image may be
// null when not wanted.
void CListCtrl::AskDispInfo(int nItem, int nSubItem, UINT mask, CString* text, int* image)
{
    char buffer[260] = {};
    NMLVDISPINFO info{};
    info.item.mask = mask;
    info.item.iItem = nItem;
    info.item.iSubItem = nSubItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = static_cast<int>(sizeof buffer);
    info.item.iImage = I_IMAGECALLBACK;
    info.item.lParam = static_cast<LPARAM>(GetItemData(nItem));
    kw::ui::SendControlNotify(*this, info.hdr, LVN_GETDISPINFO);
    if (text != nullptr) {
        *text = info.item.pszText != nullptr && info.item.pszText != LPSTR_TEXTCALLBACK
                    ? CString(info.item.pszText)
                    : CString();
    }
    if (image != nullptr) {
        *image = info.item.iImage;
    }
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    // takeTopLevelItem gives up ownership, so the item is deleted here. The rows behind it move
    // up, which is why the snapshot is taken again.
    delete w->takeTopLevelItem(nItem);
    m_lastSelection = SelectionSnapshot();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    // Removes the rows but leaves the columns and their headings.
    view(this)->clear();
    m_lastSelection.clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    return view(this)->topLevelItemCount();
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* lpszText)
{
    QTreeWidget* w = view(this);
    // At least one column is assumed, so an item can get its text before any column has been
    // inserted.
    if (nItem < 0 || nItem >= w->topLevelItemCount() || nSubItem < 0 ||
        nSubItem >= std::max(w->columnCount(), 1)) {
        return FALSE;
    }
    QTreeWidgetItem* item = w->topLevelItem(nItem);
    // The mark is recognised by its pointer value and must not be read as a string.
    const bool callback = lpszText == LPSTR_TEXTCALLBACK;
    // Written on every call, so an ordinary text set later ends the callback for this cell.
    item->setData(nSubItem, kTextCallbackRole, callback);
    item->setText(nSubItem, callback || lpszText == nullptr ? QString() : QString::fromUtf8(lpszText));
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return CString();
    }
    // A callback text is not stored, so each read asks the parent again. The cast is needed
    // because asking sends a notification from this const method.
    if (w->topLevelItem(nItem)->data(nSubItem, kTextCallbackRole).toBool()) {
        CString text;
        const_cast<CListCtrl*>(this)->AskDispInfo(nItem, nSubItem, LVIF_TEXT, &text, nullptr);
        return text;
    }
    return CString(w->topLevelItem(nItem)->text(nSubItem));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    w->topLevelItem(nItem)->setData(0, kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

// A bad index gives 0, the same as an item whose data was not set.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return 0;
    }
    return static_cast<DWORD_PTR>(w->topLevelItem(nItem)->data(0, kw::ui::kItemDataRole).toULongLong());
}

// nMask chooses the states to touch and nState gives their values, so state 0 with mask
// LVIS_SELECTED deselects. Item -1 stands for all rows.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QTreeWidget* w = view(this);
    auto apply = [&](QTreeWidgetItem* item) {
        if ((nMask & LVIS_SELECTED) != 0) {
            // A single-selection list holds one selected row, whoever selects it.
            if ((nState & LVIS_SELECTED) != 0 && w->selectionMode() == QAbstractItemView::SingleSelection) {
                w->clearSelection();
            }
            item->setSelected((nState & LVIS_SELECTED) != 0);
        }
        if ((nMask & LVIS_FOCUSED) != 0 && (nState & LVIS_FOCUSED) != 0) {
            // NoUpdate moves the focus without touching the selection, which making an item
            // current would otherwise change.
            w->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        }
    };
    if (nItem == -1) {
        for (int i = 0; i < w->topLevelItemCount(); ++i) {
            // The rows are handled in turn, so selecting all in a single-selection list leaves the
            // last one selected.
            apply(w->topLevelItem(i));
        }
    } else if (nItem >= 0 && nItem < w->topLevelItemCount()) {
        apply(w->topLevelItem(nItem));
    } else {
        return FALSE;
    }
    // Taken after the change, so the next selection made by the user is compared with what the
    // program set here.
    m_lastSelection = SelectionSnapshot();
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return 0;
    }
    QTreeWidgetItem* item = w->topLevelItem(nItem);
    UINT state = 0;
    if (item->isSelected()) {
        state |= LVIS_SELECTED;
    }
    // The current item counts as focused even while the list itself lacks the keyboard focus.
    if (w->currentItem() == item) {
        state |= LVIS_FOCUSED;
    }
    return state & nMask;
}

// Looks behind nItem, so passing -1 starts a walk and passing each result continues it. With rows
// 1 and 4 selected the results are 1, 4 and then -1. LVNI_SELECTED is the one flag looked at;
// without it the next row is returned.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    QTreeWidget* w = view(this);
    for (int i = std::max(nItem + 1, 0); i < w->topLevelItemCount(); ++i) {
        if ((nFlags & LVNI_SELECTED) == 0 || w->topLevelItem(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(view(this)->selectedItems().size());
}

BOOL CListCtrl::SetItemImage(int nItem, int nImage)
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    QTreeWidgetItem* item = w->topLevelItem(nItem);
    // Stored even if there is no image list yet, so that SetImageList can supply the icon later.
    item->setData(0, kImageRole, nImage);
    // A negative index, I_IMAGECALLBACK among them, leaves the icon empty; for the callback the
    // delegate asks while painting.
    item->setIcon(0, m_pImages != nullptr && nImage >= 0 ? m_pImages->Icon(nImage) : QIcon());
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    // In icon view this ends in the scrollTo override and moves nothing, yet the result is still
    // TRUE.
    w->scrollToItem(w->topLevelItem(nItem));
    return TRUE;
}

// The pointer is kept and read again while painting, so the image list must stay alive as long as
// it is set here. The previous list goes back to the caller.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int)
{
    CImageList* old = std::exchange(m_pImages, pImageList);
    QTreeWidget* w = view(this);
    if (pImageList != nullptr) {
        w->setIconSize(QSize(pImageList->Width(), pImageList->Height()));
    }
    // Rows hold icons fetched from the old list, so each stored index is applied again. With a
    // null list the icons become empty, but the indices stay for the next one.
    for (int i = 0; i < w->topLevelItemCount(); ++i) {
        if (const QVariant image = w->topLevelItem(i)->data(0, kImageRole); image.isValid()) {
            SetItemImage(i, image.toInt());
        }
    }
    return old;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // Full row selection is the one bit acted on here; the whole value is kept and returned by the
    // next call.
    view(this)->setAllColumnsShowFocus((dwNewStyle & LVS_EX_FULLROWSELECT) != 0);
    return std::exchange(m_dwListExStyle, dwNewStyle);
}

BOOL CListCtrl::SetBkColor(COLORREF color)
{
    QWidget* w = GetWidget();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    w->setPalette(palette);
    return TRUE;
}

BOOL CListCtrl::SetItemPosition(int nItem, POINT pt)
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    w->topLevelItem(nItem)->setData(0, kPositionRole, QPoint(pt.x, pt.y));
    // The item leaves one place and appears at another, so the whole viewport is repainted.
    w->viewport()->update();
    return TRUE;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT) const
{
    auto* w = static_cast<ListViewWidget*>(GetWidget());
    if (lpRect == nullptr || nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    // QRect::right() and bottom() are the last pixels inside, while a RECT ends one further. An
    // icon item 48 wide at x 0 has right() 47 and must come out as 48.
    const QRect r = w->Icons() ? w->ItemRect(nItem) : w->visualItemRect(w->topLevelItem(nItem));
    *lpRect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}

int CListCtrl::HitTest(CPoint pt) const
{
    // indexAt is virtual, so in icon view this tests the placed rectangles. The point is relative
    // to the viewport.
    const QModelIndex index = view(this)->indexAt(QPoint(pt.x, pt.y));
    return index.isValid() ? index.row() : -1;
}
