/*
 * Fills a list box, when the page opens, with the channels of the enabled setups. The method is
 * held by reference, so it must outlive the page's use of it; a channel named by two setups is
 * listed twice.
 */
#include "MLChanPge.h"

#include <framework/ui/windows/CListBox.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupEnabled.h>
#include <resources/instmethods_ids.h>

IMPLEMENT_DYNAMIC(MLChanPge, MPropertyPage)

MLChanPge::MLChanPge(const InstMeth& method) : MPropertyPage(IDD_INST_CHANNEL_PAGE), m_method(method) {}

MLChanPge::~MLChanPge() = default;

BOOL MLChanPge::OnInitDialog()
{
    MPropertyPage::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_INST_CHANNEL_LIST));
    for (const InstSetup& setup : m_method.setups)
        if (IsInstSetupEnabled(setup))
            for (const CString& channel : setup.channels)
                list->AddString(channel);
    return TRUE;
}
