/*
 * Fills the combo box from two string lists and selects its first entry.
 */
#include "SignOffReasons.h"

#include <algorithm>
#include <base/ui/DefaultStrings.h>
#include <framework/ui/windows/CComboBox.h>

void FillSignOffReasons(CComboBox& reasons)
{
    DefaultStrings::FillCombo(reasons, DefaultStrings::DataSignOff, true);
    std::vector<CString> system = DefaultStrings::GetStrings(DefaultStrings::SystemSignOff);
    // The first system text is dropped before sorting, while its place is still known; an empty
    // list has nothing to erase.
    if (!system.empty())
        system.erase(system.begin());
    std::sort(system.begin(), system.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& text : system)
        reasons.AddString(text);
    reasons.SetCurSel(0);
}
