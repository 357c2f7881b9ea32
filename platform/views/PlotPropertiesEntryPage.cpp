/*
 * Switching the list entry saves the fields into the old entry first, then loads them from the new
 * one.
 */
#include "PlotPropertiesEntryPage.h"

#include <framework/ui/windows/CListBox.h>

PlotPropertiesEntryPage::PlotPropertiesEntryPage(UINT templateId, UINT listId, DrawDef2D& def)
    : CPropertyPage(templateId), m_def(def), m_listId(listId)
{
}

void PlotPropertiesEntryPage::OnSelectEntry()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(static_cast<int>(m_listId)));
    const int chosen = list->GetCurSel();
    if (chosen < 0 || chosen == m_current) {
        return;
    }
    // m_current still names the old entry here, so the save goes there.
    if (!UpdateData(TRUE)) {
        list->SetCurSel(m_current);
        return;
    }
    m_current = chosen;
    UpdateData(FALSE);
}
