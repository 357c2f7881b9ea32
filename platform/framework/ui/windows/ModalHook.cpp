#include "ModalHook.h"

#include "CWnd.h"
#include "ExceptionBarrier.h"
#include "MessageQueue.h"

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
    // An answer that the script posted arrives before the window counts as left open.
    MessageQueue::instance().deliverAll();
    if (guard && modal.m_hWnd != nullptr && modal.ContinueModal()) {
        qCritical("A modal window (%s) was left open by the script that answers it; it is cancelled",
                  modal.GetRuntimeClass()->m_lpszClassName);
        modal.EndModalLoop(2 /* IDCANCEL */);
    }
}

void refuseUnansweredModal(const CWnd& modal)
{
    qFatal("A modal window (%s \"%s\") opened with no script to answer it",
           modal.GetRuntimeClass()->m_lpszClassName, modal.GetWindowTextValue().GetString());
}

} // namespace kw::ui
