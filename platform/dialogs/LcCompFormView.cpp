#include "LcCompFormView.h"

#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CListBox.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/procforms_ids.h>

IMPLEMENT_DYNCREATE(LcCompFormView, PMTabFormView)

LcCompFormView::LcCompFormView() : PMTabFormView(IDD_PM_COMPONENTS_PAGE) {}
LcCompFormView::~LcCompFormView() = default;

void LcCompFormView::DoDataExchange(CDataExchange* pDX)
{
    PMTabFormView::DoDataExchange(pDX);
    // The list only shows the components: nothing is read back.
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_PM_COMPONENTS));
    if (pDX->m_bSaveAndValidate || list == nullptr)
        return;
    list->ResetContent();
    if (const ProcMethParams* params = Params())
        for (const Component& component : params->components)
            list->AddString(Resources::format(IDS_PM_COMPONENT_ROW, component.name, component.retentionTime));
}
