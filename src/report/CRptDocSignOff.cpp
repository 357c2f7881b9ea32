// The report document around a sign-off: the report method it signs under is a stored one; the report as
// signed is kept and archived.
#include "CRptDoc.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/resultsignoff_ids.h>
#include <views/report/ArchivePrint.h>

// An unmodified document passes at once with savedNow false. Otherwise the save must both report
// success and leave the document unmodified; without a project context it isn't tried, and the
// user is told to save the method named in the message.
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

int CRptDoc::StoreSignedImage(const std::vector<quint32>& signOffIds)
{
    // Without a project context or connection the generator is never reached. The lambda writes rc
    // by reference, so the generator's own code is what the caller gets.
    ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || context->Connection() == nullptr)
        return SQL_ERR_NO_CONNECTION;
    int rc = 0;
    withMethodActive([&] { rc = m_generator.StoreRptImage(*context->Connection(), signOffIds); });
    return rc;
}

int CRptDoc::PrintArchiveCopy(const QString& target, quint32 signOffId)
{
    int rc = 0;
    withMethodActive(
        [&] { rc = ArchivePrint::PrintReport(m_generator, target, signOffId, m_method.GetName()); });
    return rc;
}
