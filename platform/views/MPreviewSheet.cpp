#include "MPreviewSheet.h"

#include "DrawDef2D.h"

#include <framework/ui/windows/CPropertyPage.h>

IMPLEMENT_DYNAMIC(MPreviewSheet, MPropertySheet)

MPreviewSheet::MPreviewSheet(UINT nIDCaption, CWnd* parent, DrawDef2D& def, int previewMode)
    : MPropertySheet(nIDCaption, parent), m_def(def), m_previewMode(previewMode), m_scale(def), m_display(def),
      m_colours(def), m_fonts(def)
{
    AddPage(&m_scale);
    AddPage(&m_display);
    AddPage(&m_colours);
    AddPage(&m_fonts);
}

bool MPreviewSheet::TakeActivePage()
{
    CPropertyPage* page = GetActivePage();
    if (page == nullptr || !page->OnKillActive())
        return false;
    page->OnOK();
    return true;
}
