// The bar's run commands, their enabling rules and the tool tips of its controls.
#include "CExpressDlgBar.h"

#include <base/data/ProjectContext.h>
#include <dialogs/CNewMethSetWizard.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/ui/ShellApp.h>
#include <model/ui/ShellFrame.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/expressbar_ids.h>
#include <report/CRptDoc.h>
#include <review/ReviewDoc.h>
#include <run/CDrummelinDoc.h>

namespace {

constexpr int kPrivilegeReview = 111;
constexpr int kPrivilegeNewMethodSet = 39;
constexpr short kReviewInjectionKind = 20;

bool userMay(int privilege)
{
    // Without a current project context no privilege is granted, so the commands that ask for one
    // are refused.
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

int expressBarState(const CDrummelinDoc& doc)
{
    // Reads lastStatus without a test, so a caller must have had true from ExpressBarConnected
    // first.
    return doc.lastStatus->runState;
}

} // namespace

CDrummelinDoc* ExpressBarRunDocument()
{
    ShellApp* app = ShellApp::Get();
    return app != nullptr ? app->GetSampleRunDocument() : nullptr;
}

bool ExpressBarConnected(const CDrummelinDoc* doc)
{
    // Once this returns true, the caller may use the document, its chromSys and its last status
    // without further null tests.
    return doc != nullptr && doc->chromSys && doc->lastStatus;
}

void CExpressDlgBar::OnRun()
{
    if (CDrummelinDoc* doc = ExpressBarRunDocument())
        doc->OnRun();
}

void CExpressDlgBar::OnUpdateRun(CCmdUI* pCmdUI)
{
    CDrummelinDoc* doc = ExpressBarRunDocument();
    if (doc == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // The document applies its own rule to the command object it is given, so the answer lands
    // directly on the bar's button.
    doc->OnUpdateRun(pCmdUI);
}

void CExpressDlgBar::OnAbort()
{
    CDrummelinDoc* doc = ExpressBarRunDocument();
    if (doc == nullptr)
        return;
    doc->OnAbort();
    // Only 1 moves on to 2. With the mode at 0, aborting some other run leaves it at 0.
    if (m_plotMode == 1)
        m_plotMode = 2;
}

void CExpressDlgBar::OnUpdateAbort(CCmdUI* pCmdUI)
{
    CDrummelinDoc* doc = ExpressBarRunDocument();
    if (doc == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    doc->OnUpdateAbort(pCmdUI);
}

void CExpressDlgBar::OnReviewAcquired()
{
    reviewInjections(m_acquiredIds);
}

void CExpressDlgBar::OnUpdateReviewAcquired(CCmdUI* pCmdUI)
{
    const CDrummelinDoc* doc = ExpressBarRunDocument();
    // The order of the tests matters: the connection test guards the read of the last status in
    // expressBarState. The button also needs at least one acquired chromatogram and a system that
    // is not monitoring the baseline.
    pCmdUI->Enable(ExpressBarConnected(doc) && expressBarState(*doc) != SystemStatus::kBaseline &&
                   !m_acquiredIds.empty());
}

void CExpressDlgBar::OnNewMethodSet()
{
    // The set is made for the connected system: the instrument methods it offers are the ones it runs.
    const CDrummelinDoc* doc = ExpressBarRunDocument();
    // The rule of OnUpdateNewMethodSet is tested again, since the connection may have gone after
    // the button was last updated. It also guards the use of doc below.
    if (!ExpressBarConnected(doc) || !userMay(kPrivilegeNewMethodSet))
        return;
    CNewMethSetWizard wizard(this, doc->defaults.filteredMethods);
    wizard.DoModal();
}

void CExpressDlgBar::OnUpdateNewMethodSet(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ExpressBarConnected(ExpressBarRunDocument()) && userMay(kPrivilegeNewMethodSet));
}

void CExpressDlgBar::reviewInjections(const Ids& chromIds)
{
    if (chromIds.empty() || !userMay(kPrivilegeReview))
        return;
    Ids injections;
    for (const IDENT chromId : chromIds)
        injections.Add(ChromDB::GetInjId(chromId));
    // Several chromatograms can come from one injection, and review should get each injection
    // once: injection ids 7, 7 and 8 become 7 and 8.
    injections.RemoveDuplicates();
    // One chromatogram without an injection stops the whole request, so review is not given a
    // partial set.
    if (injections.Find(GetNULL_IDENT()) >= 0)
        return;
    ShellApp* app = ShellApp::Get();
    ReviewDoc* review = app != nullptr ? app->GetReviewDocument() : nullptr;
    ShellFrame* mainFrame = ShellFrame::Get();
    // Both the document and the main frame are required before loading, so no data is loaded that
    // could not then be shown.
    if (review == nullptr || mainFrame == nullptr)
        return;
    review->LoadReviewData(kReviewInjectionKind, injections);
    mainFrame->OnReviewWindow();
}

CString CExpressDlgBar::ToolTipText(UINT id) const
{
    const CDrummelinDoc* doc = ExpressBarRunDocument();
    if (!ExpressBarConnected(doc))
        return CString();
    const CWnd* control = GetDlgItem(id);
    // The state is read from the button itself, so the run and abort tips agree with what the last
    // OnUpdateCmdUI left on screen.
    const bool enabled = control != nullptr && control->IsWindowEnabled();
    switch (id) {
    case IDC_ACQ_NEW_METHOD_SET:
        return Resources::string(IDS_TIP_NEW_METHOD_SET);
    case IDC_ACQ_MULTI_TRACE:
        return Resources::string(isChecked(id) ? IDS_TIP_MULTI_TRACE_ON : IDS_TIP_MULTI_TRACE_OFF);
    case IDC_ACQ_DISPLAY_OPTION:
        return Resources::string(isChecked(id) ? IDS_TIP_DISPLAY_ON : IDS_TIP_DISPLAY_OFF);
    case IDC_ACQ_TIME_WINDOW:
        // The current width is put into both texts, so the tip tells the user the width even while
        // the option is off.
        return Resources::format(isChecked(id) ? IDS_TIP_TIME_WINDOW_ON : IDS_TIP_TIME_WINDOW_OFF,
                                 m_timeWindowWidth);
    case IDC_ACQ_REVIEW:
        return Resources::string(IDS_TIP_REVIEW_ACQUIRED);
    case IDC_ACQ_STATUS_TEXT:
        return Resources::string(IDS_TIP_STATUS_TEXT);
    case IDC_ACQ_TEXT1:
        return Resources::string(IDS_TIP_STATUS_FIRST);
    case IDC_ACQ_METHOD:
        return Resources::string(IDS_TIP_STATUS_METHOD);
    case IDC_ACQ_TEXT2:
        return Resources::string(IDS_TIP_STATUS_SECOND);
    case IDC_ACQ_TEXT3:
        return Resources::string(IDS_TIP_STATUS_THIRD);
    case IDC_ACQ_COUNT:
        return Resources::string(IDS_TIP_STATUS_COUNT);
    case IDC_ACQ_VALUE:
        return Resources::string(IDS_TIP_STATUS_VALUE);
    case IDC_ACQ_VALUE_A:
        return Resources::string(IDS_TIP_STATUS_VALUE_A);
    case IDC_ACQ_VALUE_B:
        return Resources::string(IDS_TIP_STATUS_VALUE_B);
    case IDC_ACQ_EQUILIBRATE:
        return Resources::string(IDS_TIP_EQUILIBRATE);
    case IDC_ACQ_RUN:
        return Resources::string(enabled ? IDS_TIP_RUN : IDS_TIP_RUN_DISABLED);
    case IDC_ACQ_REPEAT:
        // The repeat button has this one text whatever its state.
        return Resources::string(IDS_TIP_NO_LAST_ACTION);
    case IDC_ACQ_INJECT:
        return Resources::string(IDS_TIP_SINGLE_INJECTION);
    case IDC_ACQ_ABORT:
        return Resources::string(enabled ? IDS_TIP_ABORT : IDS_TIP_ABORT_DISABLED);
    default:
        return CString();
    }
}

void CExpressDlgBar::reportChromatograms(const Ids& chromIds, const CString& methodSetName)
{
    // The copy keeps the set fixed even if the caller's list changes while the report window
    // opens.
    const Ids ids = chromIds;
    ShellFrame* main = ShellFrame::Get();
    ShellApp* application = ShellApp::Get();
    // ShowReportWindow stands last in the condition because it acts: the window is opened only
    // when there are ids and both objects exist. The report document is fetched after that, and if
    // there is none, nothing is previewed.
    if (ids.empty() || main == nullptr || application == nullptr || !main->ShowReportWindow())
        return;
    if (CRptDoc* report = application->GetReportDocument())
        report->PreviewForMethodSet(ids, methodSetName);
}
