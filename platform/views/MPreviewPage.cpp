/*
 * Binds a property page to a definition it does not own, which must outlive it.
 */
#include "MPreviewPage.h"

IMPLEMENT_DYNAMIC(MPreviewPage, MPropertyPage)

MPreviewPage::MPreviewPage(UINT nIDTemplate, DrawDef2D& def, int previewMode)
    : MPropertyPage(nIDTemplate), m_def(def), m_previewMode(previewMode)
{
}
