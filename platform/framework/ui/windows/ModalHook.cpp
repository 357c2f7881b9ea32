#include "ModalHook.h"

#include "CWnd.h"
#include "ExceptionBarrier.h"

namespace {
AfxModalHook g_hook;
} // namespace

void AfxSetModalHook(AfxModalHook hook)
{
    g_hook = std::move(hook);
}

bool AfxHasModalHook()
{
    return static_cast<bool>(g_hook);
}

namespace kw::ui {

void runModalHook(CWnd& modal)
{
    // A copy: the script may install another hook for the loops it opens.
    const AfxModalHook hook = g_hook;
    const CWnd::Guard guard(&modal);
    callGuarded(nullptr, [&] { hook(modal); });
    if (guard && modal.m_hWnd != nullptr && modal.ContinueModal()) {
        qCritical("A modal window (%s) was left open by the script that answers it; it is cancelled",
                  modal.GetRuntimeClass()->m_lpszClassName);
        modal.EndModalLoop(2 /* IDCANCEL */);
    }
}

} // namespace kw::ui
