/*
 * Wraps a Qt button or group box chosen by the BS_* type bits, and turns user clicks into
 * BN_CLICKED. CreateWidget picks the widget and connects its click to OnUserClick, which settles
 * the radio group before notifying the parent. Check state lives in the Qt widget, whereas the
 * button type also lives in m_dwStyle. An owner-drawn button sends WM_DRAWITEM to its parent from
 * each paint; if the message is reflected back, OnChildNotify hands it to DrawItem.
 */
#include "CButton.h"

#include "ControlNotify.h"
#include "ControlStyles.h"
#include "OwnerDraw.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

// A push button whose face the program draws: every paint asks the button's parent.
class OwnerDrawButton : public QPushButton
{
public:
    OwnerDrawButton(CButton& owner, QWidget* parent) : QPushButton(parent), m_owner(&owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The widget may be painted when its CButton is gone or has no window handle; then nothing
        // is drawn.
        auto* owner = static_cast<CButton*>(m_owner.get());
        if (owner == nullptr || owner->m_hWnd == nullptr) {
            return;
        }
        QPainter painter(this);
        // Declared after the painter, so it is destroyed first and never outlives the painter it
        // is attached to.
        CDC dc;
        dc.AttachPainter(&painter);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = static_cast<UINT>(owner->GetDlgCtrlID());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) |
                        (isEnabled() ? 0 : ODS_DISABLED) | (isDefault() ? ODS_DEFAULT : 0);
        dis.hwndItem = owner->m_hWnd;
        dis.hDC = dc.GetSafeHdc();
        dis.rcItem = CRect(0, 0, width(), height());
        // The send is synchronous, which matters because the structure, the CDC and the painter
        // live on this stack frame: a handler must not keep the pointer. With no parent to ask,
        // the button draws itself directly.
        if (CWnd* parent = owner->GetParent()) {
            parent->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        } else {
            owner->DrawItem(&dis);
        }
    }

private:
    CWnd::Guard m_owner;
};

} // namespace

BOOL CButton::Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

QWidget* CButton::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    QWidget* w = nullptr;
    QAbstractButton* button = nullptr;
    // Types without a case of their own become push buttons. Auto-default is switched off because
    // Qt would otherwise let a focused push button in a dialog become the default, whereas here
    // the style alone decides.
    switch (cs.style & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
        button = new QCheckBox(pParent);
        break;
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton(pParent);
        // Groups follow the template's group starts, not Qt's "all siblings" rule.
        radio->setAutoExclusive(false);
        button = radio;
        break;
    }
    case BS_GROUPBOX:
        w = new QGroupBox(pParent);
        break;
    case BS_OWNERDRAW:
        button = new OwnerDrawButton(*this, pParent);
        static_cast<QPushButton*>(button)->setAutoDefault(false);
        break;
    default: {
        auto* push = new QPushButton(pParent);
        push->setAutoDefault(false);
        push->setDefault((cs.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    if (button != nullptr) {
        // Qt emits clicked for a press but not for setChecked, so SetCheck never sends BN_CLICKED.
        // A group box leaves button null and is not connected.
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { OnUserClick(); });
        w = button;
    }
    return w;
}

// Walks back to the nearest sibling with WS_GROUP, or the first sibling, then forward until the
// next WS_GROUP. With siblings A (WS_GROUP), B, C, D (WS_GROUP), a call on C returns A, B and C.
// Controls of other kinds are left out of the result, but their WS_GROUP still bounds the group.
std::vector<CButton*> CButton::RadioGroup() const
{
    std::vector<CButton*> group;
    if (GetParent() == nullptr)
        return group;
    const auto& siblings = GetParent()->Children();
    auto first = std::find(siblings.begin(), siblings.end(), this);
    while (first != siblings.begin() && ((*first)->GetStyle() & WS_GROUP) == 0) {
        --first;
    }
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && ((*it)->GetStyle() & WS_GROUP) != 0) {
            break;
        }
        if (auto* radio = dynamic_cast<CButton*>(*it); radio != nullptr && radio->IsRadio()) {
            group.push_back(radio);
        }
    }
    return group;
}

CWnd* CButton::GroupEntry()
{
    if (!IsRadio() || GetCheck() == BST_CHECKED)
        return this;
    // A checked button that is disabled or hidden cannot take the focus, so it is passed over and
    // this button is returned.
    for (CButton* radio : RadioGroup())
        if (radio->GetCheck() == BST_CHECKED && radio->IsWindowEnabled() && !radio->GetWidget()->isHidden())
            return radio;
    return this;
}

void CButton::OnUserClick()
{
    if (IsRadio()) {
        for (CButton* other : RadioGroup()) {
            if (other != this) {
                other->SetCheck(BST_UNCHECKED);
            }
        }
        // With Qt's auto-exclusion off, a click on a radio button that is already checked unchecks
        // it; this checks it again. It comes before the notification so that a BN_CLICKED handler
        // reads the group's final state.
        SetCheck(BST_CHECKED);
    }
    kw::ui::SendControlCommand(*this, BN_CLICKED);
}

void CButton::ApplyWindowText()
{
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget())) {
        button->setText(m_strText.toQString());
    } else if (auto* box = qobject_cast<QGroupBox*>(GetWidget())) {
        box->setTitle(m_strText.toQString());
    }
}

// Push buttons and group boxes are not checkable and report BST_UNCHECKED.
int CButton::GetCheck() const
{
    auto* button = qobject_cast<QAbstractButton*>(GetWidget());
    return button != nullptr && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget());
        button != nullptr && button->isCheckable()) {
        button->setChecked(nCheck == BST_CHECKED);
    }
}

UINT CButton::GetButtonStyle() const
{
    return m_dwStyle & BS_TYPEMASK;
}

// Replaces only the type bits of the style. The widget's kind was fixed in CreateWidget, so a
// check box given a push button type stays a check box; on a push button the Enter default follows
// the new type.
void CButton::SetButtonStyle(UINT nStyle, BOOL)
{
    m_dwStyle = (m_dwStyle & ~BS_TYPEMASK) | (nStyle & BS_TYPEMASK);
    if (auto* push = qobject_cast<QPushButton*>(GetWidget())) {
        push->setDefault((nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    }
}

// This and the next two tests go by the widget created, not by the style bits, and give FALSE
// before there is a widget.
BOOL CButton::IsRadio() const
{
    return qobject_cast<QRadioButton*>(GetWidget()) != nullptr;
}

BOOL CButton::IsCheckBox() const
{
    return qobject_cast<QCheckBox*>(GetWidget()) != nullptr;
}

BOOL CButton::IsPushButton() const
{
    return qobject_cast<QPushButton*>(GetWidget()) != nullptr;
}

void CButton::DrawItem(DRAWITEMSTRUCT*) {}

// Takes WM_DRAWITEM reflected from the parent; TRUE marks it as handled. Other messages go to the
// base class.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM) {
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}
