/*
 * Moves values between a page's controls and the parameters held by the parent tab window.
 * ShowParams fills the controls and TakeParams reads them back, both through UpdateData.
 */
#include "PMTabFormView.h"

#include "PMTabWnd.h"

IMPLEMENT_DYNAMIC(PMTabFormView, MFormView)

PMTabFormView::~PMTabFormView() = default;

bool PMTabFormView::AppliesTo(int) const
{
    return true;
}

PMTabWnd* PMTabFormView::TabWnd() const
{
    return dynamic_cast<PMTabWnd*>(GetParent());
}

ProcMethParams* PMTabFormView::Params() const
{
    PMTabWnd* tabs = TabWnd();
    return tabs != nullptr && tabs->Method() != nullptr ? &tabs->Params() : nullptr;
}

void PMTabFormView::OnInitialUpdate()
{
    MFormView::OnInitialUpdate();
    ShowParams();
}

void PMTabFormView::ShowParams()
{
    if (m_hWnd == nullptr)
        return;
    // Filling controls can raise change notifications; while this is set, MarkModified ignores
    // them.
    m_showing = true;
    UpdateData(FALSE);
    m_showing = false;
}

bool PMTabFormView::TakeParams()
{
    // Without a window or a method there is nothing to read, which counts as success.
    return m_hWnd == nullptr || Params() == nullptr || UpdateData(TRUE) != FALSE;
}

void PMTabFormView::MarkModified(int part)
{
    if (m_showing)
        return;
    if (PMTabWnd* tabs = TabWnd())
        tabs->MarkModified(part);
}

bool PMTabFormView::IsCurrentPMTabFormView(const CWnd* view)
{
    const auto* page = dynamic_cast<const PMTabFormView*>(view);
    const PMTabWnd* tabs = page != nullptr ? page->TabWnd() : nullptr;
    return tabs != nullptr && tabs->GetCurrentView() == view;
}
