// The report document before a sign-off: the report method it signs under is a stored one.
#include "CRptDoc.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/resultsignoff_ids.h>

bool CRptDoc::ConfirmMethodSavedForSignOff(bool& savedNow)
{
    savedNow = false;
    if (!IsModified())
        return true;
    if (ProjectContext::Current() != nullptr && SaveModifiedMethod() && !IsModified()) {
        savedNow = true;
        return true;
    }
    AfxMessageBox(Resources::format(IDS_RESULT_SIGNOFF_SAVE_METHOD, m_method.GetName()), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
