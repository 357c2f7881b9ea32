#include "CDialog.h"

#include "AfxIds.h"
#include "CButton.h"
#include "CEdit.h"
#include "CWinApp.h"
#include "ControlStyles.h"
#include "DialogTemplateBuilder.h"
#include "OwnedWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <resources/Resources.h>

namespace {

// A push button the dialog made as a plain Qt widget rather than a control (a message box's answers):
// the focused one, else the default one; null when there is none.
QPushButton* ownPushButton(CWnd& dialog)
{
    const auto plain = [&dialog](QPushButton* button) {
        return button != nullptr && CWnd::FromWidget(button) == &dialog && button->isEnabled() &&
               !button->isHidden();
    };
    if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget()); plain(focused)) {
        return focused;
    }
    QWidget* widget = dialog.GetWidget();
    for (QPushButton* button :
         widget != nullptr ? widget->findChildren<QPushButton*>() : QList<QPushButton*>()) {
        if (button->isDefault() && plain(button)) {
            return button;
        }
    }
    return nullptr;
}

// The arrow keys on a radio button move to the next (previous) enabled radio button of its group,
// wrapping round, and check it, as Win32 dialogs do; false when the focus is not on a radio button.
bool moveInRadioGroup(CWnd& focus, bool forward)
{
    auto* radio = dynamic_cast<CButton*>(&focus);
    if (radio == nullptr || !radio->IsRadio() || radio->GetParent() == nullptr)
        return false;
    const std::vector<CWnd*>& siblings = radio->GetParent()->Children();
    auto self = std::find(siblings.begin(), siblings.end(), radio);
    auto first = self;
    while (first != siblings.begin() && ((*first)->GetStyle() & WS_GROUP) == 0)
        --first;
    std::vector<CButton*> group;
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && ((*it)->GetStyle() & WS_GROUP) != 0)
            break;
        if (auto* button = dynamic_cast<CButton*>(*it); button != nullptr && button->IsRadio())
            group.push_back(button);
    }
    const auto at = std::find(group.begin(), group.end(), radio);
    const std::ptrdiff_t count = std::ptrdiff_t(group.size());
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        const std::ptrdiff_t index = ((at - group.begin()) + (forward ? step : count - step)) % count;
        CButton* next = group[std::size_t(index)];
        if (!next->IsWindowEnabled() || !next->IsWindowVisible())
            continue;
        next->SetFocus();
        if (auto* widget = qobject_cast<QAbstractButton*>(next->GetWidget()))
            widget->click();
        return true;
    }
    return true;
}

// Whether the keyboard, as Qt last heard of it, is still the ending dialog's: Qt learns of a change of the
// keyboard's window a moment after the display makes it, so under load it may name the dialog, the
// owner, no window, or a popup of the dialog (a completion list) that has closed since.
bool keyboardStillWithDialog(const QWidget* dialog, const QWidget* owner)
{
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == owner || !active->isVisible()) {
        return true;
    }
    for (const QWidget* w = active; w != nullptr; w = w->parentWidget()) {
        if (w == dialog) {
            return true;
        }
    }
    return false;
}

} // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::OnInitDialogMessage)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

QWidget* CDialog::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    if ((cs.style & WS_CHILD) != 0) {
        return new QWidget(pParent); // a page inside a sheet
    }
    // A top-level window of its own (CreateEx names its owner), so that disabling the owner leaves it
    // usable; the framework's loop and the disabled owner make it modal.
    auto* w = new QWidget(pParent, Qt::Dialog);
    w->setWindowModality(Qt::NonModal);
    return w;
}

namespace {
// The control with the keyboard is marked from the start, not only once Tab has moved it: a person who
// types as the dialog opens must see where the keys go. Showing the window clears the mark.
void markKeyboardFocus(CWnd& dialog)
{
    if (QWidget* widget = dialog.GetWidget()) {
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    }
}
} // namespace

BOOL CDialog::CreateDialogWindow(CWnd* pOwner)
{
    if (!CreateEx(0, nullptr, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0, pOwner, 0)) {
        return FALSE;
    }
    SetOwner(pOwner);
    if (m_nIDTemplate == 0) {
        return TRUE;
    }
    const kw::res::DialogResource* tpl = Resources::dialog(kw::res::DialogId(m_nIDTemplate));
    if (tpl == nullptr || !CreateFromTemplate(*tpl)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::CreateFromTemplate(const kw::res::DialogResource& tpl)
{
    if (!tpl.fontName.empty() || tpl.fontSize != 0) {
        QFont font = GetWidget()->font();
        if (!tpl.fontName.empty()) {
            font.setFamily(
                QString::fromUtf8(tpl.fontName.data(), static_cast<qsizetype>(tpl.fontName.size())));
        }
        if (tpl.fontSize != 0) {
            font.setPointSize(tpl.fontSize);
        }
        GetWidget()->setFont(font);
    }
    if ((GetStyle() & WS_CHILD) == 0) {
        SetWindowText(
            CString(QString::fromUtf8(tpl.caption.data(), static_cast<qsizetype>(tpl.caption.size()))));
    }
    CSize size;
    const bool ok = kw::ui::CreateDialogControls(*this, tpl, &size);
    GetWidget()->resize(size.cx, size.cy);
    return ok ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    CWnd* owner = pParentWnd != nullptr ? pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
    if (owner != nullptr && owner->m_hWnd == nullptr) {
        owner = nullptr;
    }
    if (!CreateDialogWindow(owner)) {
        return FALSE;
    }
    const Guard self(this);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (!self || m_hWnd == nullptr) {
        return FALSE;
    }
    ShowWindow(SW_SHOW);
    markKeyboardFocus(*this);
    return TRUE;
}

std::intptr_t CDialog::DoModal()
{
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd->GetTopLevelParent() : kw::ui::defaultModalOwner();
    if (owner != nullptr && owner->m_hWnd == nullptr) {
        owner = nullptr;
    }
    m_bEnded = false;
    m_nModalResult = -1;
    if (!CreateDialogWindow(owner)) {
        return -1;
    }
    const Guard ownerGuard(owner);
    const bool disableOwner = owner != nullptr && owner->IsWindowEnabled();
    if (disableOwner) {
        owner->EnableWindow(FALSE);
    }
    m_pModalOwner = disableOwner ? owner : nullptr;
    const Guard self(this);
    SendMessage(WM_INITDIALOG, 0, 0);
    if (self && m_hWnd != nullptr && !m_bEnded) {
        ShowWindow(SW_SHOW);
        markKeyboardFocus(*this);
        RunModalLoop();
    }
    // The owner comes back before the dialog goes, so activation returns to it.
    if (disableOwner && ownerGuard && owner->m_hWnd != nullptr) {
        owner->EnableWindow(TRUE);
    }
    // The keyboard returns to the owner with the activation, as Win32 hands it back, also where no
    // window manager would: also when the dialog lost the activation on its way out (a control with the
    // focus hid itself first) and no window of the program holds it.
    const bool dialogActive =
        self && GetWidget() != nullptr &&
        keyboardStillWithDialog(GetWidget()->window(), ownerGuard && owner->GetWidget() != nullptr
                                                           ? owner->GetWidget()->window()
                                                           : nullptr);
    if (dialogActive && ownerGuard && owner->IsWindowVisible()) {
        owner->SetActiveWindow();
    }
    if (!self) {
        return -1;
    }
    m_pModalOwner = nullptr;
    const int result = m_nModalResult;
    if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    return result;
}

void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    if (ContinueModal()) {
        EndModalLoop(nResult);
    } else {
        // A modeless dialog only hides, as in Win32; its owner destroys it.
        m_nModalResult = nResult;
        if (m_hWnd != nullptr) {
            ShowWindow(SW_HIDE);
        }
    }
}

LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM)
{
    const Guard self(this);
    CRect placed;
    GetWindowRect(&placed);
    const BOOL setFocus = OnInitDialog();
    // A dialog comes up centred on its owner, as Win32 programs show them, unless it moved itself; one
    // that only sized itself is centred at its new size.
    if (self && m_hWnd != nullptr && (GetStyle() & WS_CHILD) == 0) {
        CRect now;
        GetWindowRect(&now);
        if (now.TopLeft() == placed.TopLeft()) {
            CenterWindow();
        }
    }
    CWnd* focus = GetFocus();
    if (setFocus && self && m_hWnd != nullptr && (focus == nullptr || focus->GetTopLevelParent() != this)) {
        // The first control of the tab order that takes the focus gets it.
        for (CWnd* child : Children()) {
            // The dialog itself is not shown yet, so "visible" means not hidden by its template.
            if ((child->GetStyle() & WS_TABSTOP) != 0 && child->IsWindowEnabled() &&
                !child->GetWidget()->isHidden()) {
                auto* radio = dynamic_cast<CButton*>(child);
                GotoDlgCtrl(radio != nullptr ? radio->GroupEntry() : child);
                break;
            }
        }
    }
    return setFocus;
}

BOOL CDialog::OnInitDialog()
{
    return UpdateData(FALSE);
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) {
        return; // the user was told and the focus is on the field in question
    }
    EndDialog(IDOK);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl == nullptr) {
        return;
    }
    pWndCtrl->SetFocus();
    // Win32 selects an edit field's text when the focus moves to it this way.
    if (auto* edit = dynamic_cast<CEdit*>(pWndCtrl)) {
        edit->SetSel(0, -1);
    }
}

namespace {
// The controls that the Tab key visits, in tab order.
std::vector<CWnd*> tabStops(const CWnd& dialog)
{
    std::vector<CWnd*> stops;
    QWidget* top = dialog.GetWidget();
    QWidget* w = top;
    do {
        w = w->nextInFocusChain();
        CWnd* wnd = CWnd::FromWidget(w);
        if (wnd != nullptr && wnd != &dialog && wnd->GetWidget() == w &&
            (wnd->GetStyle() & WS_TABSTOP) != 0 && wnd->IsWindowEnabled() && top->isAncestorOf(w)) {
            stops.push_back(wnd);
        }
    } while (w != top && w != nullptr);
    return stops;
}

void moveFocus(const CDialog& dialog, int step)
{
    const std::vector<CWnd*> stops = tabStops(dialog);
    if (stops.empty()) {
        return;
    }
    CWnd* focus = CWnd::GetFocus();
    auto it = std::find(stops.begin(), stops.end(), focus);
    // A radio button the keyboard entered its group by need not be a stop itself: its group's stop is.
    if (auto* radio = dynamic_cast<CButton*>(focus);
        it == stops.end() && radio != nullptr && radio->IsRadio()) {
        const std::vector<CButton*> group = radio->RadioGroup();
        it = std::find_if(stops.begin(), stops.end(), [&](CWnd* stop) {
            return std::find(group.begin(), group.end(), stop) != group.end();
        });
    }
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t index = it == stops.end() ? (step > 0 ? -1 : 0) : it - stops.begin();
    index = ((index + step) % count + count) % count;
    CWnd* next = stops[static_cast<size_t>(index)];
    auto* radio = dynamic_cast<CButton*>(next);
    const_cast<CDialog&>(dialog).GotoDlgCtrl(radio != nullptr ? radio->GroupEntry() : next);
}
} // namespace

void CDialog::NextDlgCtrl() const
{
    moveFocus(*this, +1);
}

void CDialog::PrevDlgCtrl() const
{
    moveFocus(*this, -1);
}

UINT CDialog::GetDefID() const
{
    if (m_nDefID != 0) {
        return m_nDefID;
    }
    for (CWnd* child : Children()) {
        if (auto* button = dynamic_cast<CButton*>(child);
            button != nullptr && button->GetButtonStyle() == BS_DEFPUSHBUTTON) {
            return static_cast<UINT>(button->GetDlgCtrlID());
        }
    }
    return IDOK;
}

void CDialog::SetDefID(UINT nID)
{
    m_nDefID = nID;
    for (CWnd* child : Children()) {
        if (auto* button = dynamic_cast<CButton*>(child); button != nullptr && button->IsPushButton()) {
            button->SetButtonStyle(static_cast<UINT>(button->GetDlgCtrlID()) == nID ? BS_DEFPUSHBUTTON
                                                                                    : BS_PUSHBUTTON);
        }
    }
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || m_hWnd == nullptr || !IsWindowEnabled()) {
        return FALSE;
    }
    CWnd* focus = FromHandle(pMsg->hwnd);
    if (focus == nullptr || (focus != this && focus->GetTopLevelParent() != this)) {
        return FALSE;
    }
    // A control that wants the key (a table editing a cell) gets it before the dialog.
    if (focus != this && (focus->SendMessage(WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)) &
                          DLGC_WANTALLKEYS) != 0) {
        return FALSE;
    }
    switch (pMsg->wParam) {
    case VK_F1:
        // F1 asks the dialog for its help as its Help button does; a dialog without help ignores it.
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP), BN_CLICKED), 0);
        return TRUE;
    case VK_ESCAPE:
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    case VK_RETURN: {
        if (auto* edit = dynamic_cast<CEdit*>(focus);
            edit != nullptr && edit->IsMultiline() && (edit->GetStyle() & ES_WANTRETURN) != 0) {
            return FALSE;
        }
        // A focused push button is pressed; otherwise the default button, when it can be.
        if (auto* button = dynamic_cast<CButton*>(focus); button != nullptr && button->IsPushButton()) {
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button->GetDlgCtrlID()), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button->m_hWnd));
            return TRUE;
        }
        // A message box's Yes or No is pressed as a person sees it, not as an OK it may not offer.
        if (QPushButton* own = focus == this ? ownPushButton(*this) : nullptr; own != nullptr) {
            own->click();
            return TRUE;
        }
        const UINT id = GetDefID();
        CWnd* def = GetDlgItem(static_cast<int>(id));
        if (def != nullptr && !def->IsWindowEnabled()) {
            return TRUE;
        }
        SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                    reinterpret_cast<LPARAM>(def != nullptr ? def->m_hWnd : nullptr));
        return TRUE;
    }
    case VK_DOWN:
    case VK_RIGHT:
    case VK_UP:
    case VK_LEFT:
        return moveInRadioGroup(*focus, pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    // The close box cancels, as Escape does.
    SendMessage(WM_COMMAND, IDCANCEL, 0);
}
