#include "OwnedWindows.h"

#include "CWinApp.h"
#include "CWnd.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace kw::ui {

namespace {

std::vector<HWND>& runningModals()
{
    static std::vector<HWND> stack;
    return stack;
}

} // namespace

void keepAboveOwner(QWidget& popup, const CWnd& owner)
{
    QWidget* ownerWidget = owner.GetTopLevelParent()->GetWidget();
    if (ownerWidget == nullptr) {
        return;
    }
    // Both need their platform windows before one can be the other's transient parent.
    ownerWidget = ownerWidget->window();
    ownerWidget->winId();
    popup.winId();
    if (popup.windowHandle() != nullptr) {
        popup.windowHandle()->setTransientParent(ownerWidget->windowHandle());
    }
}

void enterModal(HWND hWnd)
{
    runningModals().push_back(hWnd);
}

void leaveModal(HWND hWnd)
{
    auto& stack = runningModals();
    const auto it = std::find(stack.rbegin(), stack.rend(), hWnd);
    if (it != stack.rend()) {
        stack.erase(std::next(it).base());
    }
}

std::size_t runningModalCount()
{
    return runningModals().size();
}

CWnd* defaultModalOwner()
{
    const auto& stack = runningModals();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        // A modal window that is still being torn down no longer owns anything new.
        CWnd* wnd = CWnd::FromHandle(*it);
        if (wnd != nullptr && wnd->ContinueModal()) {
            return wnd;
        }
    }
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->m_hWnd != nullptr ? main : nullptr;
}

} // namespace kw::ui
