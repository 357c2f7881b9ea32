#include "CComboBox.h"

#include "ControlNotify.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <framework/ui/windows/ItemDataRole.h>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
// A list dropped from a box made without room for it still shows a few entries.
constexpr int kMinVisibleItems = 5;
// Posted to the box when the person closed its list: by then Qt has reported a choice, if one was made.
const UINT g_listClosedMessage = RegisterWindowMessage("kwComboListClosed");

QComboBox* combo(const CWnd* w)
{
    return qobject_cast<QComboBox*>(w->GetWidget());
}

} // namespace

namespace kw::ui {

// The list tells its parent when it drops down and when it closes, whoever opens it.
class ComboWidget : public QComboBox
{
public:
    ComboWidget(CWnd& owner, QWidget* parent) : QComboBox(parent), m_owner(&owner) {}

    void showPopup() override
    {
        if (auto* owner = static_cast<CComboBox*>(m_owner.get())) {
            owner->OnListDropping();
        }
        if (m_owner) {
            QComboBox::showPopup();
        }
    }

    // A drop-down list drops on F4 or Alt+Down, as in Win32; Space is a typed character there, so a
    // person typing on past a hidden field does not open the list.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!isEditable() && e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
            e->accept();
            return;
        }
        QComboBox::keyPressEvent(e);
    }

    void hidePopup() override
    {
        const bool dropped = view() != nullptr && view()->isVisible();
        QComboBox::hidePopup();
        if (auto* owner = static_cast<CComboBox*>(m_owner.get()); owner != nullptr && dropped) {
            owner->OnListClosed();
        }
    }

private:
    CWnd::Guard m_owner;
};
} // namespace kw::ui

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CComboBox::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    auto* box = new kw::ui::ComboWidget(*this, pParent);
    const bool editable = (cs.style & 0x3u) == CBS_DROPDOWN;
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    // As in Win32, the height a template or caller gives is the box with its list dropped: the
    // selection field keeps the height its font needs, and the rest is room for the list.
    const int fieldHeight = box->sizeHint().height();
    box->setFixedHeight(fieldHeight);
    const int lineHeight = std::max(box->fontMetrics().height(), 1);
    box->setMaxVisibleItems(std::max((cs.cy - fieldHeight) / lineHeight, kMinVisibleItems));
    m_bSorted = (cs.style & CBS_SORT) != 0;
    QObject::connect(box, &QComboBox::activated, box, [this](int) { OnUserChoice(); });
    if (editable) {
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [this](const QString& text) {
            m_strText = CString(text);
            kw::ui::SendControlCommand(*this, CBN_EDITCHANGE, m_bSetting);
        });
    }
    return box;
}

// As Win32 orders them: the choice is confirmed, the list closes, and the selection has changed.
void CComboBox::OnUserChoice()
{
    // Qt reports a choice made with Return twice, for the key's shortcut check and for the key itself.
    if (m_bChoiceTaken && !m_bListClosing) {
        return;
    }
    TextFromSelection();
    const Guard self(this);
    kw::ui::SendControlCommand(*this, CBN_SELENDOK);
    if (self && std::exchange(m_bListClosing, false)) {
        m_bChoiceTaken = true;
        kw::ui::SendControlCommand(*this, CBN_CLOSEUP);
    }
    if (self) {
        kw::ui::SendControlCommand(*this, CBN_SELCHANGE);
    }
}

void CComboBox::OnListDropping()
{
    const Guard self(this);
    FinishListClosed();
    if (self) {
        kw::ui::SendControlCommand(*this, CBN_DROPDOWN);
    }
}

// Qt hides the list before it reports the choice made in it, so whether the person cancelled is known
// only once the event that closed the list is over.
void CComboBox::OnListClosed()
{
    if (m_bSetting) {
        kw::ui::SendControlCommand(*this, CBN_CLOSEUP, true);
        return;
    }
    m_bListClosing = true;
    PostMessage(g_listClosedMessage);
}

void CComboBox::FinishListClosed()
{
    m_bChoiceTaken = false;
    if (!std::exchange(m_bListClosing, false)) {
        return;
    }
    const Guard self(this);
    kw::ui::SendControlCommand(*this, CBN_SELENDCANCEL);
    if (self) {
        kw::ui::SendControlCommand(*this, CBN_CLOSEUP);
    }
}

void CComboBox::TextFromSelection()
{
    QComboBox* box = combo(this);
    m_strText = box->currentIndex() >= 0 ? CString(box->currentText()) : CString();
}

void CComboBox::ApplyWindowText()
{
    QComboBox* box = combo(this);
    if (box != nullptr && box->isEditable()) {
        const kw::ui::ProgrammaticChange change(m_bSetting);
        box->setEditText(m_strText.toQString());
    }
}

int CComboBox::GetCount() const
{
    return combo(this)->count();
}

int CComboBox::AddString(const char* lpszString)
{
    const QString text = QString::fromUtf8(lpszString != nullptr ? lpszString : "");
    QComboBox* box = combo(this);
    int index = box->count();
    if (m_bSorted) {
        index = 0;
        while (index < box->count() &&
               QString::compare(box->itemText(index), text, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    return InsertString(index, lpszString);
}

int CComboBox::InsertString(int nIndex, const char* lpszString)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QComboBox* box = combo(this);
    if (nIndex < 0 || nIndex > box->count()) {
        nIndex = box->count();
    }
    const bool wasEmptySelection = box->currentIndex() < 0 || box->count() == 0;
    box->insertItem(nIndex, QString::fromUtf8(lpszString != nullptr ? lpszString : ""));
    box->setItemData(nIndex, QVariant::fromValue<qulonglong>(0), kw::ui::kItemDataRole);
    // Win32 leaves a new combo's selection empty until someone chooses.
    if (wasEmptySelection) {
        box->setCurrentIndex(-1);
        if (box->isEditable()) {
            box->setEditText(m_strText.toQString());
        }
    }
    return nIndex;
}

int CComboBox::DeleteString(UINT nIndex)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QComboBox* box = combo(this);
    if (static_cast<int>(nIndex) >= box->count()) {
        return CB_ERR;
    }
    box->removeItem(static_cast<int>(nIndex));
    return box->count();
}

void CComboBox::ResetContent()
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    combo(this)->clear();
    m_strText.Empty();
}

int CComboBox::GetCurSel() const
{
    return combo(this)->currentIndex();
}

int CComboBox::SetCurSel(int nSelect)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QComboBox* box = combo(this);
    if (nSelect < 0 || nSelect >= box->count()) {
        box->setCurrentIndex(-1);
        m_strText.Empty();
        if (box->isEditable()) {
            box->setEditText(QString());
        }
        return CB_ERR;
    }
    box->setCurrentIndex(nSelect);
    TextFromSelection();
    return nSelect;
}

int CComboBox::Find(int nStartAfter, const char* lpszString, bool exact) const
{
    QComboBox* box = combo(this);
    const int count = box->count();
    const QString text = QString::fromUtf8(lpszString != nullptr ? lpszString : "");
    const int start = nStartAfter < 0 || nStartAfter >= count ? 0 : nStartAfter + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        const QString item = box->itemText(i);
        if (exact ? QString::compare(item, text, Qt::CaseInsensitive) == 0
                  : item.startsWith(text, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return CB_ERR;
}

int CComboBox::FindString(int nStartAfter, const char* lpszString) const
{
    return Find(nStartAfter, lpszString, false);
}

int CComboBox::FindStringExact(int nIndexStart, const char* lpszFind) const
{
    return Find(nIndexStart, lpszFind, true);
}

int CComboBox::SelectString(int nStartAfter, const char* lpszString)
{
    const int index = FindString(nStartAfter, lpszString);
    if (index != CB_ERR) {
        SetCurSel(index);
    }
    return index;
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QComboBox* box = combo(this);
    if (nIndex < 0 || nIndex >= box->count()) {
        return CB_ERR;
    }
    box->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData), kw::ui::kItemDataRole);
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    QComboBox* box = combo(this);
    if (nIndex < 0 || nIndex >= box->count()) {
        return static_cast<DWORD_PTR>(CB_ERR);
    }
    return static_cast<DWORD_PTR>(box->itemData(nIndex, kw::ui::kItemDataRole).toULongLong());
}

int CComboBox::GetLBText(int nIndex, CString& rString) const
{
    QComboBox* box = combo(this);
    if (nIndex < 0 || nIndex >= box->count()) {
        rString.Empty();
        return CB_ERR;
    }
    rString = CString(box->itemText(nIndex));
    return rString.GetLength();
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    CString s;
    return GetLBText(nIndex, s);
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QComboBox* box = combo(this);
    if (bShowIt) {
        box->showPopup();
    } else {
        box->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    const QComboBox* box = combo(this);
    return box->view() != nullptr && box->view()->isVisible();
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == g_listClosedMessage) {
        FinishListClosed();
        return 0;
    }
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SETFOCUS) {
        kw::ui::SendControlCommand(*this, CBN_SETFOCUS);
    } else if (message == WM_KILLFOCUS) {
        kw::ui::SendControlCommand(*this, CBN_KILLFOCUS);
    }
    return result;
}

BOOL CComboBox::HasEdit() const
{
    return combo(this)->isEditable();
}
