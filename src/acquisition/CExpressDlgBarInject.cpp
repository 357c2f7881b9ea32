// The bar's single injection and equilibration, and leaving baseline monitoring before anything else
// starts on the system.
#include "BaselineMonitorExitDlg.h"
#include "CExpressDlgBar.h"
#include "EquilibrateDlg.h"
#include "SingleInjectDlg.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <methods/InstrumentEditorDoc.h>
#include <model/data/acquisition/CMapNameToInstMethDB.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstrumentMatch.h>
#include <model/data/acquisition/SystemStatus.h>
#include <model/ui/ShellApp.h>
#include <model/ui/ShellFrame.h>
#include <run/CDrummelinDoc.h>

namespace {

constexpr int kPrivilegeSystemRun = 32;

// Without a current project there is nobody to ask about the privilege, so the answer is no.
bool injectBarUserMay(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

// In a method-editor mode, the method set the editor shows is the one to inject with.
CString methodEditorMethodSet()
{
    // The instrument-method, processing-method and method-set links, and the editor window itself.
    constexpr int kEditorModes[] = {21103, 21104, ShellFrame::LinkMethodSets,
                                    ShellFrame::ModeInstrumentEditor};
    const ShellFrame* main = ShellFrame::Get();
    ShellApp* app = ShellApp::Get();
    if (main == nullptr || app == nullptr ||
        std::find(std::begin(kEditorModes), std::end(kEditorModes), main->GetCurrentMode()) ==
            std::end(kEditorModes))
        return CString();
    // A missing editor document gives the same empty string as any other mode, which
    // OnSingleInjection takes to mean that the dialog's own choice stays.
    InstrumentEditorDoc* editor = app->GetInstrumentEditorDocument();
    return editor != nullptr ? editor->GetMethodSetNameForRun() : CString();
}

} // namespace

// With `inject` false a system that is idle or monitoring a baseline will do; true also admits one
// already in a single injection. The connection test has to come before lastStatus is read, since
// the state below is taken from it without a further check.
bool CExpressDlgBar::SingleInjectionAllowed(bool inject) const
{
    const CDrummelinDoc* doc = ExpressBarRunDocument();
    if (!injectBarUserMay(kPrivilegeSystemRun) || !ExpressBarConnected(doc))
        return false;
    const int state = doc->lastStatus->runState;
    return state == SystemStatus::kIdle || state == SystemStatus::kBaseline ||
           (inject && state == SystemStatus::kSingleInjection);
}

void CExpressDlgBar::OnUpdateSingleInjection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SingleInjectionAllowed(false));
}

void CExpressDlgBar::OnSingleInjection()
{
    // The same test as in the update handler is made again here, because the system's state may
    // have changed since the command was last enabled.
    CDrummelinDoc* doc = ExpressBarRunDocument();
    if (doc == nullptr || !SingleInjectionAllowed(false))
        return;
    const CString editorMethodSet = methodEditorMethodSet();
    // An open dialog stays where the user put it.
    if (m_singleInjectDlg == nullptr)
        m_singleInjectDlg = new SingleInjectDlg(doc, this);
    // This also reaches a dialog that was already open, so a method set shown in the editor
    // replaces the one chosen there.
    if (!editorMethodSet.IsEmpty())
        m_singleInjectDlg->ChooseMethodSet(editorMethodSet);
}

void CExpressDlgBar::OnUpdateEquilibrate(CCmdUI* pCmdUI)
{
    // Narrower than the single injection: baseline monitoring does not count as ready here, only
    // the idle state.
    const CDrummelinDoc* doc = ExpressBarRunDocument();
    pCmdUI->Enable(injectBarUserMay(kPrivilegeSystemRun) && ExpressBarConnected(doc) &&
                   doc->lastStatus->runState == SystemStatus::kIdle);
}

void CExpressDlgBar::OnEquilibrate()
{
    if (!injectBarUserMay(kPrivilegeSystemRun))
        return;
    CString methodName;
    int mode = EquilibrateDlg::kSetUp;
    {
        // The inner block destroys the dialog before equilibrate runs, so the name and mode are
        // copied out first.
        EquilibrateDlg dialog(this);
        if (dialog.DoModal() != IDOK)
            return;
        methodName = dialog.MethodName();
        mode = dialog.GetMode();
    }
    if (!methodName.IsEmpty())
        equilibrate(methodName, mode);
}

// Resolves the name to an instrument method, then either sets the instruments up with it or starts
// baseline monitoring with the scrolling plot shown.
void CExpressDlgBar::equilibrate(const CString& methodName, int mode)
{
    CDrummelinDoc* doc = ExpressBarRunDocument();
    if (doc == nullptr)
        return;
    const ProjectContext* context = ProjectContext::Current();
    doc->chromProjectName = context != nullptr ? context->ProjectName() : CString();
    doc->StoreChromProjectName();
    // Both locals are filled by the lookup and stay alive to the end of the method, past the
    // system calls that use its results.
    CMapNameToInstMethDB methods;
    InstrumentMatches matches;
    const InstMeth* method = doc->ResolveInstrumentMethod(methodName, methods, matches);
    if (method == nullptr || !doc->chromSys)
        return;
    // Setting up ends here: the plot and m_plotMode stay as they are, and a nonzero code is
    // reported.
    if (mode == EquilibrateDlg::kSetUp) {
        if (const int code = doc->chromSys->SetupInstruments(*method, matches))
            doc->ReportSystemError(code);
        return;
    }
    // The scrolling state has to be saved before the plot is switched on, or the state before the
    // change would be lost.
    SaveScrollingState();
    ShowScrollingPlot(true);
    if (const int code = doc->chromSys->MonitorBaseline(*method, matches)) {
        doc->ReportSystemError(code);
        return;
    }
    // Set only once monitoring has started; ExitBaselineMonitoring turns this 1 back into 0.
    m_plotMode = 1;
}

// True tells the caller to go ahead, which is also the answer when no baseline is being monitored.
// False means the abort was refused or the wait ended with something other than IDOK.
bool CExpressDlgBar::ExitBaselineMonitoring()
{
    CDrummelinDoc* doc = ExpressBarRunDocument();
    if (doc == nullptr || !doc->lastStatus || doc->lastStatus->runState != SystemStatus::kBaseline)
        return true;
    // Without the abort (its sign-off refused) the system still monitors: nothing to wait for.
    if (!doc->AbortRun())
        return false;
    BaselineMonitorExitDlg wait(this);
    // The dialog lives on this stack frame. While DoModal runs, UpdateFromInstrumentStatus passes
    // it each new status through this pointer, which must be cleared afterwards so that no later
    // status reaches a destroyed dialog.
    m_baselineExitDlg = &wait;
    const std::intptr_t answer = wait.DoModal();
    m_baselineExitDlg = nullptr;
    if (m_plotMode == 1)
        m_plotMode = 0;
    return answer == IDOK;
}
