/*
 * Runs a Win32 style list box on a QListWidget, whose items hold the texts and, in a data role,
 * the program's value for each line. Changes of selection and double clicks leave through the
 * signal handlers set up in CreateWidget. With an owner-draw style a delegate turns Qt's size and
 * paint requests into messages to the parent, and OnChildNotify brings unanswered ones back to the
 * box. The item methods use the widget without a null check, so the box must have been created
 * first.
 */
#include "CListBox.h"

#include "ControlNotify.h"
#include "OwnerDraw.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <framework/ui/windows/ItemDataRole.h>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

QListWidget* list(const CWnd* w)
{
    return qobject_cast<QListWidget*>(w->GetWidget());
}

// Asks the list box's parent to measure and draw the items.
class OwnerDrawDelegate : public QStyledItemDelegate
{
public:
    OwnerDrawDelegate(CListBox& box, bool variable, QObject* parent)
        : QStyledItemDelegate(parent), m_box(&box), m_variable(variable)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The delegate belongs to the Qt widget, not to the box, so the box is looked up through
        // the guard on every call.
        auto* box = static_cast<CListBox*>(m_box.get());
        if (box == nullptr) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        // A fixed height is asked once, for item 0, as Win32 asks it when the box is made.
        if (!m_variable && m_fixedHeight > 0) {
            return QSize(option.rect.width(), m_fixedHeight);
        }
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_LISTBOX;
        mis.CtlID = static_cast<UINT>(box->GetDlgCtrlID());
        mis.itemID = m_variable ? static_cast<UINT>(index.row()) : 0;
        mis.itemWidth = static_cast<UINT>(option.rect.width());
        // The font height is filled in beforehand, so it stands as the answer if nobody changes
        // the field.
        mis.itemHeight = static_cast<UINT>(option.fontMetrics.height());
        mis.itemData = m_variable ? static_cast<std::uintptr_t>(box->GetItemData(index.row())) : 0;
        if (CWnd* parent = box->GetParent()) {
            parent->SendMessage(WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        } else {
            box->MeasureItem(&mis);
        }
        // An answer of 0 becomes 1, which also lets m_fixedHeight above 0 mean that the height has
        // been asked.
        const int height = std::max(1, static_cast<int>(mis.itemHeight));
        if (!m_variable) {
            m_fixedHeight = height;
        }
        return QSize(option.rect.width(), height);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* box = static_cast<CListBox*>(m_box.get());
        if (box == nullptr || box->m_hWnd == nullptr) {
            return;
        }
        // Whatever the parent changes on the painter while drawing this item is undone before the
        // next one is painted.
        painter->save();
        CDC dc;
        dc.AttachPainter(painter);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(box->GetDlgCtrlID());
        dis.itemID = static_cast<UINT>(index.row());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ((option.state & QStyle::State_Selected) ? ODS_SELECTED : 0) |
                        ((option.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0) |
                        ((option.state & QStyle::State_Enabled) ? 0 : ODS_DISABLED);
        dis.hwndItem = box->m_hWnd;
        dis.hDC = dc.GetSafeHdc();
        const QRect& r = option.rect;
        // The right and bottom edges of a Win32 rectangle lie outside it, while QRect::right() is
        // the last pixel inside. An item at left 0 with width 100 must give right 100, not 99.
        dis.rcItem = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        dis.itemData = static_cast<std::uintptr_t>(box->GetItemData(index.row()));
        if (CWnd* parent = box->GetParent()) {
            parent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        } else {
            box->DrawItem(&dis);
        }
        dc.DeleteDC();
        painter->restore();
    }

private:
    CWnd::Guard m_box;
    bool m_variable;
    mutable int m_fixedHeight = 0;
};

} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListBox::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    auto* w = new QListWidget(pParent);
    m_bSorted = (cs.style & LBS_SORT) != 0;
    if ((cs.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0) {
        const bool variable = (cs.style & LBS_OWNERDRAWVARIABLE) != 0;
        // With uniform sizes Qt takes one item's size for all of them, which fits fixed heights
        // but would be wrong for variable ones.
        w->setUniformItemSizes(!variable);
        w->setItemDelegate(new OwnerDrawDelegate(*this, variable, w));
    }
    // A click makes the line current before it selects it, a key selects before it moves: only once the
    // selection has changed does the parent's question for it get the new line.
    QObject::connect(w, &QListWidget::itemSelectionChanged, w, [this]() {
        // m_bSetting goes along so that a change made by the program's own calls can be told from
        // one made by the user.
        kw::ui::SendControlCommand(*this, LBN_SELCHANGE, m_bSetting);
    });
    QObject::connect(w, &QListWidget::itemDoubleClicked, w,
                     [this](QListWidgetItem*) { kw::ui::SendControlCommand(*this, LBN_DBLCLK); });
    return w;
}

int CListBox::GetCount() const
{
    return list(this)->count();
}

// In a sorted box the new line goes behind the lines that compare less or equal without regard to
// case: adding "b" to "a", "B", "c" gives index 2. The scan stops at the first greater line, so it
// relies on the lines already being in order.
int CListBox::AddString(const char* lpszItem)
{
    QListWidget* w = list(this);
    const QString text = QString::fromUtf8(lpszItem != nullptr ? lpszItem : "");
    int index = w->count();
    if (m_bSorted) {
        index = 0;
        while (index < w->count() &&
               QString::compare(w->item(index)->text(), text, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    return InsertString(index, lpszItem);
}

// Puts the line where it is told, even in a sorted box. A negative index or one beyond the end
// appends, and the result is the index really used.
int CListBox::InsertString(int nIndex, const char* lpszItem)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QListWidget* w = list(this);
    if (nIndex < 0 || nIndex > w->count()) {
        nIndex = w->count();
    }
    w->insertItem(nIndex, QString::fromUtf8(lpszItem != nullptr ? lpszItem : ""));
    return nIndex;
}

int CListBox::DeleteString(UINT nIndex)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QListWidget* w = list(this);
    if (static_cast<int>(nIndex) >= w->count()) {
        return LB_ERR;
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete w->takeItem(static_cast<int>(nIndex));
    return w->count();
}

void CListBox::ResetContent()
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    list(this)->clear();
}

// Reads the selection rather than the current row, because the two can differ: a click moves the
// current row before the selection follows.
int CListBox::GetCurSel() const
{
    const QList<QListWidgetItem*> selected = list(this)->selectedItems();
    return selected.isEmpty() ? LB_ERR : list(this)->row(selected.front());
}

// Any index outside the list takes the selection away, but -1 counts as a request to do so and
// returns 0, while the others return LB_ERR.
int CListBox::SetCurSel(int nSelect)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QListWidget* w = list(this);
    if (nSelect < 0 || nSelect >= w->count()) {
        w->setCurrentRow(-1);
        w->clearSelection();
        return nSelect == -1 ? 0 : LB_ERR;
    }
    w->setCurrentRow(nSelect);
    return nSelect;
}

int CListBox::FindStringExact(int nIndexStart, const char* lpszFind) const
{
    QListWidget* w = list(this);
    const QString text = QString::fromUtf8(lpszFind != nullptr ? lpszFind : "");
    const int count = w->count();
    // The search begins behind nIndexStart and wraps round, so that line is looked at last. With 5
    // lines and a start of 3 the order is 4, 0, 1, 2, 3. A start on the last line gives 5 here,
    // which the remainder below turns into 0. An empty list skips the loop and so the division by
    // its count.
    const int start = nIndexStart < 0 || nIndexStart >= count ? 0 : nIndexStart + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        if (QString::compare(w->item(i)->text(), text, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return LB_ERR;
}

// Walks the lines in the same order as FindStringExact but accepts a line that merely begins with
// the text. An empty or null text therefore matches the first line looked at.
int CListBox::SelectString(int nStartAfter, const char* lpszItem)
{
    QListWidget* w = list(this);
    const QString text = QString::fromUtf8(lpszItem != nullptr ? lpszItem : "");
    const int count = w->count();
    const int start = nStartAfter < 0 || nStartAfter >= count ? 0 : nStartAfter + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        if (w->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            return SetCurSel(i);
        }
    }
    return LB_ERR;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QListWidget* w = list(this);
    if (nIndex < 0 || nIndex >= w->count()) {
        return LB_ERR;
    }
    w->item(nIndex)->setData(kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(dwItemData));
    return 0;
}

// A line without stored data gives 0. A bad index gives LB_ERR with all its bits set, which looks
// the same as a stored value of -1.
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    QListWidget* w = list(this);
    if (nIndex < 0 || nIndex >= w->count()) {
        return static_cast<DWORD_PTR>(LB_ERR);
    }
    return static_cast<DWORD_PTR>(w->item(nIndex)->data(kw::ui::kItemDataRole).toULongLong());
}

int CListBox::GetText(int nIndex, CString& rString) const
{
    QListWidget* w = list(this);
    if (nIndex < 0 || nIndex >= w->count()) {
        rString.Empty();
        return LB_ERR;
    }
    rString = CString(w->item(nIndex)->text());
    return rString.GetLength();
}

void CListBox::DrawItem(DRAWITEMSTRUCT*) {}

void CListBox::MeasureItem(MEASUREITEMSTRUCT*) {}

// lParam points to the structure the delegate filled, so a height written by MeasureItem is what
// sizeHint reads afterwards. TRUE marks the message as answered.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
