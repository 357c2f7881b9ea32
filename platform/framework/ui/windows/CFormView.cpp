/*
 * Builds a scrolling view from a dialog template: OnCreate makes the controls as children of the
 * view and scrolls over the size they report, and OnInitialUpdate later fills them from the
 * members.
 */
#include "CFormView.h"

#include "DialogTemplateBuilder.h"

#include <framework/ui/drawing/GdiTypes.h>
#include <resources/Resources.h>

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

CFormView::~CFormView() = default;

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CScrollView::OnCreate(lpcs) == -1) {
        return -1;
    }
    const kw::res::DialogResource* tpl = Resources::dialog(kw::res::DialogId(m_nIDTemplate));
    CSize size;
    // Returning -1 makes the creation of the window fail when the template is not found or its
    // controls cannot be made.
    if (tpl == nullptr || !kw::ui::CreateDialogControls(*this, *tpl, &size)) {
        return -1;
    }
    SetScrollSizes(MM_TEXT, size);
    return 0;
}

void CFormView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    UpdateData(FALSE);
}
