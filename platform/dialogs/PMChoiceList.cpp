/*
 * Fills a drop-down list from one newline-separated string; a list that already has entries is
 * skipped, so repeated calls add no duplicates.
 */
#include "PMChoiceList.h"

#include <framework/ui/windows/CComboBox.h>
#include <resources/Resources.h>

void FillChoiceList(CComboBox* list, kw::res::StringId entries)
{
    if (list == nullptr || list->GetCount() > 0)
        return;
    for (const QString& entry : Resources::string(entries).toQString().split(QLatin1Char('\n')))
        list->AddString(CString(entry));
}
