/*
 * Gives each row of a list box a tick of 0, 1 or 2 and reports the user's changes as
 * CLBN_CHKCHANGE. New rows are prepared through the model's rowsInserted signal, and ticks changed
 * by the user arrive through itemChanged. Each tick is held twice, as Qt's check state and under
 * kCheckRole, and SetCheck writes both. Since the code's own writes also raise itemChanged,
 * m_bSettingCheck marks them so that they are not taken for clicks.
 */
#include "CCheckListBox.h"

#include "ControlNotify.h"

#include <QListWidget>

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {

// The tick as the program last saw it, so that a third state follows a tick as Win32 orders them
// (clear, ticked, indeterminate) rather than as Qt does.
constexpr int kCheckRole = Qt::UserRole + 9;

QListWidget* checkList(const CWnd* w)
{
    return qobject_cast<QListWidget*>(w->GetWidget());
}

bool isAuto(UINT style)
{
    return style == BS_AUTOCHECKBOX || style == BS_AUTO3STATE;
}

bool hasThreeStates(UINT style)
{
    return style == BS_3STATE || style == BS_AUTO3STATE;
}

} // namespace

QWidget* CCheckListBox::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    // Qt draws the boxes and the texts: an owner-drawn style the template asks for draws nothing more.
    CREATESTRUCT own = cs;
    own.style &= ~(LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE);
    QWidget* widget = CListBox::CreateWidget(pParent, own);
    auto* w = static_cast<QListWidget*>(widget);
    // Listening to the model prepares rows however they are inserted.
    QObject::connect(w->model(), &QAbstractItemModel::rowsInserted, w,
                     [this](const QModelIndex&, int first, int last) { PrepareItems(first, last); });
    QObject::connect(w, &QListWidget::itemChanged, w, [this, w](QListWidgetItem* item) {
        if (m_bSettingCheck) {
            return;
        }
        const int row = w->row(item);
        const int before = item->data(kCheckRole).toInt();
        // Qt has already changed the check state here, so the next of three states is counted from
        // the remembered value: 0 gives 1, 1 gives 2, and 2 gives (2 + 1) % 3 = 0. With two states
        // Qt's result stands, and SetCheck only records it.
        SetCheck(row, hasThreeStates(m_nStyle) ? (before + 1) % 3 : GetCheck(row));
        kw::ui::SendControlCommand(*this, CLBN_CHKCHANGE);
    });
    return widget;
}

// Both ends of the range are included. Only the automatic styles let the user change the tick;
// under the others the program must call SetCheck.
void CCheckListBox::PrepareItems(int first, int last)
{
    const kw::ui::ProgrammaticChange change(m_bSettingCheck);
    QListWidget* w = checkList(this);
    for (int i = first; i <= last; ++i) {
        QListWidgetItem* item = w->item(i);
        Qt::ItemFlags flags = item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
        if (isAuto(m_nStyle)) {
            flags |= Qt::ItemIsUserCheckable |
                     (hasThreeStates(m_nStyle) ? Qt::ItemIsUserTristate : Qt::NoItemFlags);
        }
        item->setFlags(flags);
        // Only a row without a check state starts clear, so preparing rows again after a style
        // change keeps their ticks.
        if (!item->data(Qt::CheckStateRole).isValid()) {
            item->setCheckState(Qt::Unchecked);
            item->setData(kCheckRole, 0);
        }
    }
}

// A style other than these four is ignored. Before the widget exists the style is just stored, and
// rows inserted later take it up.
void CCheckListBox::SetCheckStyle(UINT nStyle)
{
    if (nStyle != BS_CHECKBOX && nStyle != BS_AUTOCHECKBOX && nStyle != BS_3STATE &&
        nStyle != BS_AUTO3STATE) {
        return;
    }
    m_nStyle = nStyle;
    if (QListWidget* w = checkList(this); w != nullptr && w->count() > 0) {
        PrepareItems(0, w->count() - 1);
    }
}

// A bad index or a value outside 0..2 is ignored. The value 2 is accepted under any check style.
void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    QListWidget* w = checkList(this);
    if (nIndex < 0 || nIndex >= w->count() || nCheck < 0 || nCheck > 2) {
        return;
    }
    const kw::ui::ProgrammaticChange change(m_bSettingCheck);
    QListWidgetItem* item = w->item(nIndex);
    item->setCheckState(nCheck == 1 ? Qt::Checked : nCheck == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    item->setData(kCheckRole, nCheck);
}

int CCheckListBox::GetCheck(int nIndex) const
{
    QListWidget* w = checkList(this);
    if (nIndex < 0 || nIndex >= w->count()) {
        return LB_ERR;
    }
    switch (w->item(nIndex)->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Changing flags raises itemChanged as well, hence the guard. PrepareItems alters only the
// checkable flags, so a disabled row stays disabled when the style changes.
void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    QListWidget* w = checkList(this);
    if (nIndex < 0 || nIndex >= w->count()) {
        return;
    }
    const kw::ui::ProgrammaticChange change(m_bSettingCheck);
    QListWidgetItem* item = w->item(nIndex);
    item->setFlags(bEnabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
}

// An index out of range counts as not enabled.
BOOL CCheckListBox::IsEnabled(int nIndex) const
{
    QListWidget* w = checkList(this);
    return nIndex >= 0 && nIndex < w->count() && (w->item(nIndex)->flags() & Qt::ItemIsEnabled) != 0;
}
