/*
 * Reaches the page's sheet through a checked cast, so callers must be ready for null.
 */
#include <base/ui/MPropertyPage.h>
#include <base/ui/MPropertySheet.h>

IMPLEMENT_DYNAMIC(MPropertyPage, CPropertyPage)

MPropertyPage::MPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {}

MPropertyPage::~MPropertyPage() = default;

MPropertySheet* MPropertyPage::GetMSheet() const
{
    return dynamic_cast<MPropertySheet*>(GetSheet());
}
