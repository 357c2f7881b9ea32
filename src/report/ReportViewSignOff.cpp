// The report view's sign-off: when it is offered, the sign-off window it keeps, and the report made
// again once results were signed.
#include "CRptDoc.h"
#include "ReportView.h"

#include <algorithm>
#include <array>
#include <audit/SignOffDlg.h>
#include <base/data/Environment.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/resultsignoff_ids.h>
#include <views/report/ArchivePrint.h>

namespace {

// Projects of these types sign nothing from reports.
constexpr std::array<int, 5> kReportSignOffUnsignedProjectTypes = {1, 4, 5, 6, 7};
// The document kind of a report of validation results.
constexpr int kReportSignOffValidationKind = 51;

// StoreImage and ArchiveTarget pass these codes on unchanged, so both sides must hold the same
// values; a change on one side alone stops the build here.
static_assert(audit::SignOffReport::kImageNoPages == RgRepGen::kImageNoPages &&
              audit::SignOffReport::kImageNotMade == RgRepGen::kImageNotMade &&
              audit::SignOffReport::kArchiveNoPrinter == ArchivePrint::kNoPrinter);

// The report document as the sign-off window sees it.
class ReportDocSignOff : public audit::SignOffReport
{
public:
    explicit ReportDocSignOff(CRptDoc& document) : m_document(document) {}
    bool IsValidationReport() const override { return m_document.GetKind() == kReportSignOffValidationKind; }
    bool GetLockChannels() const override { return m_document.lockChannels != 0; }
    void SetLockChannels(bool lock) override { m_document.lockChannels = lock ? 1 : 0; }
    CString SavedMethodName() const override
    {
        // A modified document yields an empty name here and id 0 below, so an unsaved method is
        // not given out as a saved one.
        return m_document.IsModified() ? CString() : m_document.GetMethod().GetName();
    }
    quint32 SavedMethodId() const override
    {
        return m_document.IsModified() ? 0 : m_document.GetMethod().GetId();
    }
    int StoreImage(const std::vector<quint32>& signOffIds) override
    {
        return m_document.StoreSignedImage(signOffIds);
    }
    QString ArchiveTarget() const override { return ArchivePrint::Fetch(); }
    int PrintArchive(const QString& target, quint32 signOffId) override
    {
        return m_document.PrintArchiveCopy(target, signOffId);
    }

private:
    CRptDoc& m_document;
};

} // namespace

bool ReportView::IsSignOffAvailable()
{
    if (Environment::IsTolvane2())
        return false;
    const ProjectContext* context = ProjectContext::Current();
    const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
    // Needs a current project of another type: type 3 goes on to the document checks, while type 4
    // or no project at all ends here.
    if (project == nullptr || std::find(kReportSignOffUnsignedProjectTypes.begin(),
                                        kReportSignOffUnsignedProjectTypes.end(),
                                        project->type) != kReportSignOffUnsignedProjectTypes.end())
        return false;
    // Must come before m_resultIds is tested below. The sign-off window holds a pointer to the
    // same list, so a reload here also renews what the window works on.
    ReloadResultIds();
    const CRptDoc* document = report();
    return document != nullptr && !document->GetEntries().empty() && document->GetKind() == DbClassResult &&
           document->NumPages() > 0 && document->AllPagesViewed() && !m_resultIds.empty();
}

void ReportView::OnUpdateSignOff(CCmdUI* pCmdUI)
{
    const bool available = IsSignOffAvailable();
    // An open window follows the report while it stays up: each update of the command passes the
    // fresh answer on to its controls.
    if (m_signOff && m_signOff->IsWindow()) {
        m_signOff->m_available = available ? 1 : 0;
        m_signOff->UpdateControls();
    }
    pCmdUI->Enable(available);
}

void ReportView::OnSignOff()
{
    CRptDoc* document = report();
    if (document == nullptr)
        return;
    if (document->GetMethod().signOffRequired == 0) {
        AfxMessageBox(Resources::format(IDS_RESULT_SIGNOFF_NOT_REQUIRED, document->GetMethod().GetName()),
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool savedNow = false;
    // The call sets savedNow, which decides below whether the pages have to be made again.
    if (!document->ConfirmMethodSavedForSignOff(savedNow))
        return;
    // A method saved just now may print its own name and state on the pages.
    if (savedNow) {
        CWaitCursor wait;
        Regenerate();
    }
    // The window and its adapter are made on first use and kept for later calls. The adapter is
    // replaced only while there is no window, because the window holds a bare pointer to it.
    if (!m_signOff) {
        const ProjectContext* context = ProjectContext::Current();
        m_signOffReport = std::make_unique<ReportDocSignOff>(*document);
        m_signOff = std::make_unique<audit::SignOffDlg>(this, context != nullptr ? context->UserName() : CString(),
                                                        &m_resultIds, m_signOffReport.get());
        // A window that could not be created is dropped, so the next call tries again instead of
        // showing one that does not exist.
        if (!m_signOff->Create()) {
            m_signOff.reset();
            return;
        }
    }
    // Asked after Regenerate, so that the page count and viewed state are those of the pages as
    // they are now.
    const bool available = IsSignOffAvailable();
    // The window outlives each use, so passwords typed last time are cleared before it is shown
    // again.
    m_signOff->ClearPasswords();
    m_signOff->ShowWindow(SW_SHOW);
    m_signOff->m_available = available ? 1 : 0;
    m_signOff->UpdateControls();
}

LRESULT ReportView::OnResultsSigned(WPARAM, LPARAM lParam)
{
    {
        // The inner block ends the wait cursor before the message box opens, and the report is
        // already made again when the user reads it.
        CWaitCursor wait;
        Regenerate();
    }
    AfxMessageBox(Resources::format(IDS_RESULT_SIGNOFF_SIGNED, int(lParam)), MB_OK | MB_ICONINFORMATION);
    return 1;
}
