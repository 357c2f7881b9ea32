/*
 * Shows one processing method in a tabbed form and runs the new, open, save and save-as steps on
 * it. The view and its tabs share one flags object, which starts afresh when another method is
 * set. Each step takes the form's values first; new and open also ask about unsaved changes, and
 * that question can store the method through the same path as a save. New and open only hand a
 * method back, and it is shown once SetMethod is called with it.
 */
#include "PMEditView.h"

#include "InstrumentEditorDoc.h"

#include "DefaultProcessingType.h"
#include "EditorPrivileges.h"

#include <base/data/Ids.h>
#include <base/data/ProjectContext.h>
#include <dialogs/MethodDlg.h>
#include <dialogs/NewProcMethDialog.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <model/data/Calib.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewsave_ids.h>

IMPLEMENT_DYNCREATE(PMEditView, CView)

namespace {

constexpr UINT kTabWindowId = 0xE901;

// The parameters of the method shown decide; the project's default serves when there is no method
// or decoding fails (Decode answers 0 on success). Without a project the type is 0.
int dataProcTypeOf(const ProcMeth* method, const ProjectContext* context)
{
    if (method != nullptr) {
        ProcMethParams params;
        if (ProcMethParams::Decode(*method, params) == 0)
            return params.intAlgorithm;
    }
    return context != nullptr ? context->GetDefaultDataProcType() : 0;
}

} // namespace

PMEditView::PMEditView() = default;
PMEditView::~PMEditView() = default;

InstrumentEditorDoc* PMEditView::document() const
{
    return dynamic_cast<InstrumentEditorDoc*>(GetDocument());
}

int PMEditView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    CCreateContext pages;
    pages.m_pCurrentDoc = context != nullptr ? context->m_pCurrentDoc : nullptr;
    lpcs->lpCreateParams = &pages;
    if (!m_tabs.Create(this, kTabWindowId))
        return -1;
    m_tabs.SetFlags(&m_flags);
    return 0;
}

void PMEditView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_tabs.MethodChanged(m_method);
}

void PMEditView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size message can arrive before the tabs have a window, and a minimised window would shrink
    // them to nothing.
    if (nType != SIZE_MINIMIZED && m_tabs.m_hWnd != nullptr)
        m_tabs.MoveWindow(0, 0, cx, cy, TRUE);
}

void PMEditView::SetMethod(ProcMeth* method)
{
    m_method = method;
    // Fresh flags replace the old ones in the same object, and the tabs hear of the method only
    // after the flags describe it.
    m_flags = PMModFlags();
    m_flags.m_pProcMeth = method;
    if (method != nullptr) {
        // A null id marks a method that was not stored yet.
        m_flags.m_bStored = method->GetId() == GetNULL_IDENT() ? 0 : 1;
        m_flags.m_nKind = PMModFlags::kOpened;
    }
    m_tabs.SetFlags(&m_flags);
    m_tabs.MethodChanged(method);
}

bool PMEditView::TakeFields()
{
    // Without a tab window there are no fields to take, which counts as success.
    return m_tabs.m_hWnd == nullptr || m_tabs.ValidateCurrentView();
}

bool PMEditView::mayStore() const
{
    const InstrumentEditorDoc* doc = document();
    const ProjectContext* context = doc != nullptr ? doc->GetContext() : nullptr;
    return context != nullptr && context->UserHasPrivilege(kProcessingMethodPrivilege);
}

void PMEditView::applySourceId()
{
    if (m_method == nullptr)
        return;
    m_method->secondId =
        m_flags.PartModified(1) || m_flags.PartModified(2) ? GetNULL_IDENT() : m_method->GetId();
}

bool PMEditView::agreesToLeave()
{
    // A user who may not store is not asked, because the changes could not be kept anyway.
    if (m_method == nullptr || !mayStore())
        return true;
    // The link is set before the question, because the answer may store the method, and cleared
    // again below when the person stays.
    applySourceId();
    const bool agreed = MethodDlg(IDS_PROC_METHOD_DIALOG_TITLE, this)
                            .SaveModified(m_method->GetName(), m_flags.Modified(), [this] { return SaveMethod(); });
    if (!agreed)
        m_method->secondId = GetNULL_IDENT();
    return agreed;
}

std::unique_ptr<ProcMeth> PMEditView::MakeNewMethod(int chooserType, bool direct)
{
    // The fields come first, so that a value still being typed counts among the changes asked
    // about.
    if (!TakeFields() || !agreesToLeave())
        return nullptr;
    const InstrumentEditorDoc* doc = document();
    // Read from the method being left: the new one takes over its data processing type further
    // down.
    const int dataProcType = dataProcTypeOf(m_method, doc != nullptr ? doc->GetContext() : nullptr);
    std::unique_ptr<ProcMeth> method;
    const std::optional<int> editionType = EditionProcessingType();
    if (direct) {
        method = ProcMeth::Make(chooserType);
    } else if (editionType) {
        // The edition makes the kind of method the user's LC/GPC work calls for, without asking.
        method = ProcMeth::Make(*editionType);
    } else {
        NewProcMethDialog dialog(this, chooserType, dataProcType);
        if (dialog.DoModal() != IDOK)
            return nullptr;
        // The dialog may be confirmed without giving a method; the type it was opened with is used
        // then.
        method = dialog.TakeMethod();
        if (method == nullptr)
            method = ProcMeth::Make(chooserType);
    }
    if (method == nullptr)
        return nullptr;
    // The parameters are decoded, changed in one value and encoded back, so that the new method's
    // other settings survive.
    ProcMethParams params;
    ProcMethParams::Decode(*method, params);
    params.intAlgorithm = dataProcType;
    params.Encode(*method);
    method->SetName(Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD));
    return method;
}

std::unique_ptr<ProcMeth> PMEditView::OpenStoredMethod(const CString& name)
{
    if (!TakeFields())
        return nullptr;
    // The choice comes before the question about changes, so a person who picks no method is not
    // asked it.
    std::unique_ptr<::Method> opened =
        MethodDlg(IDS_PROC_METHOD_DIALOG_TITLE, this).Open(::Method::kProcessingMethod, name);
    auto* method = dynamic_cast<ProcMeth*>(opened.get());
    if (method == nullptr || !agreesToLeave())
        return nullptr;
    // Ownership passes to the typed pointer. Until here `opened` still owns the method and frees
    // it on an early return.
    opened.release();
    return std::unique_ptr<ProcMeth>(method);
}

bool PMEditView::SaveMethod()
{
    return store(false);
}

bool PMEditView::SaveMethodAs()
{
    return store(true);
}

bool PMEditView::store(bool asNew)
{
    if (m_method == nullptr || !mayStore() || !TakeFields())
        return false;
    ProcMeth& method = *m_method;
    // Kept from before the save, because the calibrations are copied from the method with this id.
    const quint32 formerId = method.GetId();
    const bool untitled = document() != nullptr && document()->IsUntitledName(method.GetName());
    bool inPlace = true;
    bool newName = asNew || untitled;
    bool clearFits = false;
    m_flags.m_pProcMeth = &method;
    const bool copy = m_flags.AskCopyCalibration(inPlace, newName, clearFits);
    // Save as does not store in place: the new name is forced here.
    if (asNew && inPlace) {
        inPlace = false;
        newName = true;
    }
    applySourceId();
    const MethodDlg dialog(IDS_PROC_METHOD_DIALOG_TITLE, this);
    const CString before = method.GetName();
    // A plain save of a named method normally ends here. An untitled one skips this and goes on to
    // ask for a name, as save as does.
    bool stored = inPlace && !untitled && dialog.Save(method);
    if (!stored && newName) {
        // An unnamed method offers an empty name, not the text that stands for none.
        if (untitled)
            method.SetName(CString());
        stored = dialog.SaveAs(method);
        // Brings back the old name after a cancelled dialog; an untitled method would otherwise
        // keep the empty one.
        if (!stored)
            method.SetName(before);
    }
    if (!stored) {
        method.secondId = GetNULL_IDENT();
        return false;
    }
    m_flags.m_bStored = 1;
    m_flags.SetModified(0);
    // Runs only after the method was stored. A failed copy is reported but the answer stays true,
    // since the method itself is saved.
    if (copy) {
        const int status = Calib::CopyCalibrations(method, CString(), formerId, nullptr);
        if (status != 0)
            AfxMessageBoxFormat(IDS_CALIBRATIONS_NOT_COPIED, MB_OK | MB_ICONEXCLAMATION, 0, method.GetName(),
                                CString(ModelStatusText(status)));
    }
    return true;
}

void PMEditView::RememberTab()
{
    // The pointer is only a key here and is not followed. A missing tab window is noted as -1,
    // which leads back to the first tab.
    if (m_method != nullptr)
        m_rememberedTabs[m_method] = m_tabs.m_hWnd != nullptr ? m_tabs.GetCurrentTab() : -1;
}

void PMEditView::SelectRememberedTab()
{
    const auto remembered = m_method != nullptr ? m_rememberedTabs.find(m_method) : m_rememberedTabs.end();
    const int tab = remembered != m_rememberedTabs.end() && remembered->second >= 0 ? remembered->second : 0;
    // The tabs shown can differ between methods, so a remembered tab that is not there now is left
    // alone.
    if (m_tabs.m_hWnd != nullptr && m_tabs.IsTabShown(tab))
        m_tabs.SwitchToTab(tab, FALSE);
}
