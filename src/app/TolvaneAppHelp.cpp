// Help routing: which help file and which topic F1 shows, from the frame's context and from the frame and
// view that have the focus. The program's own windows are in its help; the processing-method forms, the
// sample tables and the view filters are in the suite's common help.
#include "TolvaneApp.h"

#include <base/data/Environment.h>
#include <dialogs/CNoCloseFramePlus.h>
#include <dialogs/CSampleTableView.h>
#include <dialogs/CeCiaFormView.h>
#include <dialogs/GpcAxialFormView.h>
#include <dialogs/GpcCalibFormView.h>
#include <dialogs/GpcSliceFormView.h>
#include <dialogs/GpcViscFormView.h>
#include <dialogs/LcCompFormView.h>
#include <dialogs/LcDefsFormView.h>
#include <dialogs/LcImpurityFormView.h>
#include <dialogs/LcIntFormView.h>
#include <dialogs/LcLimitFormView.h>
#include <dialogs/LcNameFormView.h>
#include <dialogs/LcPatternFormView.h>
#include <dialogs/LcSuitFormView.h>
#include <dialogs/LcTimeFormView.h>
#include <dialogs/MS3DChanFormView.h>
#include <dialogs/MSExpectedMassFormView.h>
#include <dialogs/ModalFormViewFrame.h>
#include <dialogs/MsCentroidFormView.h>
#include <dialogs/MsIonRatiosView.h>
#include <dialogs/MsLibraryFormView.h>
#include <dialogs/NoiseAndDriftFormView.h>
#include <dialogs/PdaLibraryFormView.h>
#include <dialogs/PdaPurityFormView.h>
#include <dialogs/SmoothOffsetFormView.h>
#include <dialogs/ViewFilterEditor.h>
#include <dialogs/ViewFilterTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CView.h>
#include <methods/InstrumentEditorMainFrame.h>
#include <methods/MethodListView.h>
#include <methods/PMEditView.h>
#include <methods/ProcSplitView.h>
#include <methods/WrapMethSetView.h>

namespace {

// The framework's context of a frame's help: this base plus the frame's resource id.
constexpr DWORD_PTR kHelpContextBase = 0x20000;

// Constant expression so that HelpForContext can use it in its case labels. The review template's
// id 20021 gives 0x20000 + 20021 = 151093; id 0 gives the bare base, which HelpForContext sends to
// HelpForGenericContext.
constexpr DWORD_PTR helpContext(UINT id)
{
    return kHelpContextBase + id;
}

struct FormViewHelp
{
    const CRuntimeClass* viewClass;
    // Stored without the context base; HtmlHelpA adds it through helpContext when the row matches.
    UINT id;
};

// Tested in this order: the first class the active view is a kind of gives the topic.
const FormViewHelp kFormViewHelp[] = {
    {RUNTIME_CLASS(LcIntFormView), 14002},          {RUNTIME_CLASS(LcCompFormView), 14003},
    {RUNTIME_CLASS(LcNameFormView), 14004},         {RUNTIME_CLASS(LcTimeFormView), 14005},
    {RUNTIME_CLASS(LcSuitFormView), 14006},         {RUNTIME_CLASS(LcLimitFormView), 14007},
    {RUNTIME_CLASS(LcDefsFormView), 14008},         {RUNTIME_CLASS(CeCiaFormView), 14012},
    {RUNTIME_CLASS(GpcCalibFormView), 14013},       {RUNTIME_CLASS(GpcSliceFormView), 14014},
    {RUNTIME_CLASS(GpcViscFormView), 14015},        {RUNTIME_CLASS(GpcAxialFormView), 14016},
    {RUNTIME_CLASS(PdaPurityFormView), 14009},      {RUNTIME_CLASS(PdaLibraryFormView), 14010},
    {RUNTIME_CLASS(MsLibraryFormView), 14011},      {RUNTIME_CLASS(NoiseAndDriftFormView), 14022},
    {RUNTIME_CLASS(LcPatternFormView), 14017},      {RUNTIME_CLASS(MsCentroidFormView), 14026},
    {RUNTIME_CLASS(MSExpectedMassFormView), 14028}, {RUNTIME_CLASS(SmoothOffsetFormView), 14477},
    {RUNTIME_CLASS(MS3DChanFormView), 14655},       {RUNTIME_CLASS(LcImpurityFormView), 14583},
    {RUNTIME_CLASS(MsIonRatiosView), 14479},
};

// The focused window, its frame and the frame's active view; false when any is missing.
bool focusedFrameAndView(CWnd*& focus, CFrameWnd*& frame, CView*& view)
{
    // The three are looked up as a chain, so one missing link leaves the later ones null. The
    // caller's pointers are overwritten even when the answer is false.
    focus = CWnd::GetFocus();
    frame = focus != nullptr ? focus->GetParentFrame() : nullptr;
    view = frame != nullptr ? frame->GetActiveView() : nullptr;
    return focus != nullptr && frame != nullptr && view != nullptr;
}

} // namespace

// Only the processing-method and instrument-editor contexts are refined here, because one frame
// can show many kinds of view; every other context goes straight to HelpForContext. The refinement
// follows the focused window rather than a frame passed in, so the same data can lead to different
// topics as the focus moves.
BOOL TolvaneApp::HtmlHelpA(DWORD_PTR data, UINT nCmd)
{
    if (data != helpContext(ProcessingMethodTemplateId) && data != helpContext(InstrumentEditorTemplateId)) {
        return HelpForContext(data, nCmd);
    }
    CWnd* focus = CWnd::GetFocus();
    CFrameWnd* frame = focus != nullptr ? focus->GetParentFrame() : nullptr;
    if (focus == nullptr || frame == nullptr) {
        return FALSE;
    }
    // True only when context and frame agree. The editor context with some other frame takes the
    // branch further down, which skips the form table.
    const bool editor = data == helpContext(InstrumentEditorTemplateId) &&
                        frame->IsKindOf(RUNTIME_CLASS(InstrumentEditorMainFrame));
    CView* view = frame->GetActiveView();
    if (view == nullptr) {
        return FALSE;
    }
    if (editor) {
        // Inside the editor frame the view decides: the two tests here swap the editor's context
        // for that of the method or method set being edited, while the list and split views keep
        // the editor's own. A view that matches none of them goes on to the form table.
        if (view->IsKindOf(RUNTIME_CLASS(PMEditView))) {
            return HelpForContext(helpContext(ProcessingMethodTemplateId), nCmd);
        }
        if (view->IsKindOf(RUNTIME_CLASS(WrapMethSetView))) {
            return HelpForContext(helpContext(MethodSetTemplateId), nCmd);
        }
        if (view->IsKindOf(RUNTIME_CLASS(MethodListView)) || view->IsKindOf(RUNTIME_CLASS(ProcSplitView))) {
            return HelpForContext(data, nCmd);
        }
    } else if (data == helpContext(InstrumentEditorTemplateId)) {
        return HelpForContext(data, nCmd);
    }
    // IsKindOf also accepts derived classes, so a row for a derived view must stand before a row
    // for its base. An LcIntFormView, for example, gives 0x20000 + 14002 in the common help file.
    // These topics are shown with HH_HELP_CONTEXT whatever nCmd is.
    for (const FormViewHelp& form : kFormViewHelp) {
        if (view->IsKindOf(form.viewClass)) {
            return ShowHelpIn(Environment::FullPathToCommonHelpFile(), helpContext(form.id));
        }
    }
    // Reached when the view is none of the listed forms; the context the caller gave is used
    // unchanged.
    return HelpForContext(data, nCmd);
}

// Picks the frame in steps: the focused window itself if it is a frame, then its parent frame,
// then the active MDI child, then the main window. The first step is needed because GetParentFrame
// starts its search above the window it is called on.
void TolvaneApp::OnContextHelp()
{
    CWnd* focus = CWnd::GetFocus();
    auto* frame = dynamic_cast<CFrameWnd*>(focus);
    if (frame == nullptr && focus != nullptr) {
        frame = focus->GetParentFrame();
    }
    if (frame == nullptr) {
        auto* main = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
        frame = main != nullptr && main->MDIGetActive() != nullptr
                    ? static_cast<CFrameWnd*>(main->MDIGetActive())
                    : dynamic_cast<CFrameWnd*>(m_pMainWnd);
    }
    // Without a frame the id is 0, so the context is the bare base and ends in
    // HelpForGenericContext.
    HtmlHelpA(helpContext(frame != nullptr ? frame->m_nIDHelp : 0), HH_HELP_CONTEXT);
}

// The last step for a context whose topic no longer depends on the view. The first group goes
// through ShowHelpIn, which reports a failure to the user. The second group shares the topic
// 0x20000 + 128, whichever of the four windows asked. The bare base carries no frame id and is
// resolved from the focus instead.
BOOL TolvaneApp::HelpForContext(DWORD_PTR data, UINT nCmd)
{
    switch (data) {
    case helpContext(ReviewTemplateId):
    case helpContext(PatternMatchTemplateId):
    case helpContext(Plot3DTemplateId):
    case helpContext(CalibrationTemplateId):
    case helpContext(ResultsTemplateId):
        return ShowHelpIn(GetHelpFileName(), data);
    case helpContext(21094):
    case helpContext(InstrumentEditorTemplateId):
    case helpContext(ProjectTemplateId):
    case helpContext(RunSamplesTemplateId):
        return MWinApp::HtmlHelpA(helpContext(128), nCmd);
    case kHelpContextBase:
        return HelpForGenericContext(data, nCmd);
    default:
        return MWinApp::HtmlHelpA(data, nCmd);
    }
}

BOOL TolvaneApp::HelpForGenericContext(DWORD_PTR data, UINT nCmd)
{
    CWnd* focus = nullptr;
    CFrameWnd* frame = nullptr;
    CView* view = nullptr;
    if (!focusedFrameAndView(focus, frame, view)) {
        return FALSE;
    }
    // The focus may be the frame itself or a window inside it, so both are tested.
    if (focus->IsKindOf(RUNTIME_CLASS(CNoCloseFramePlus)) ||
        frame->IsKindOf(RUNTIME_CLASS(CNoCloseFramePlus))) {
        if (view->IsKindOf(RUNTIME_CLASS(ViewFilterTable)) ||
            view->IsKindOf(RUNTIME_CLASS(ViewFilterEditor))) {
            return ShowHelpIn(Environment::FullPathToCommonHelpFile(), helpContext(16300));
        }
        // The cast gives null for a view that is not a sample table; such a view gets topic 15017,
        // as does a table whose mode is not 1.
        auto* table = dynamic_cast<CSampleTableView*>(view);
        const bool sampleSetMode = table != nullptr && table->GetMode() == 1;
        return ShowHelpIn(Environment::FullPathToCommonHelpFile(),
                          helpContext(sampleSetMode ? 15016 : 15017));
    }
    if (frame->IsKindOf(RUNTIME_CLASS(ModalFormViewFrame))) {
        return ShowHelpIn(Environment::FullPathToCommonHelpFile(), helpContext(15002));
    }
    // Calls the base class directly: going back through HelpForContext with the bare base would
    // lead here again without end.
    return MWinApp::HtmlHelpA(data, nCmd);
}

// Switches the application's help file for the length of one call, since the framework's help
// takes the file from the application. It calls the base class, so the context is not routed a
// second time.
BOOL TolvaneApp::ShowHelpIn(const CString& helpFile, DWORD_PTR context)
{
    const CString own = GetHelpFileName();
    SetHelpFileName(helpFile);
    const BOOL shown = MWinApp::HtmlHelpA(context, HH_HELP_CONTEXT);
    // Put back before the message box, which runs its own message loop, so that another help
    // request made meanwhile finds the program's own file. An empty error text means the failure
    // is answered only by the return value.
    SetHelpFileName(own);
    if (!shown && !GetHtmlHelpError().IsEmpty()) {
        AfxMessageBox(GetHtmlHelpError(), MB_OK | MB_ICONEXCLAMATION);
    }
    return shown;
}
