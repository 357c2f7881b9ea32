#include "InstrumentEditorDoc.h"

#include "DefaultProcessingType.h"
#include "InstrumentEditorAutomation.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/Method.h>
#include <model/data/ProcMeth.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/methods_ids.h>

IMPLEMENT_DYNCREATE(InstrumentEditorDoc, MDocument)

namespace {

int instrumentEditorPaneOf(int kind)
{
    switch (kind) {
    case Method::kInstrumentMethod:
        return InstrumentEditorDoc::kInstrumentPane;
    case Method::kProcessingMethod:
        return InstrumentEditorDoc::kProcessingPane;
    default:
        return InstrumentEditorDoc::kMethodSetPane;
    }
}

int instrumentEditorKindOf(int pane)
{
    switch (pane) {
    case InstrumentEditorDoc::kInstrumentPane:
        return Method::kInstrumentMethod;
    case InstrumentEditorDoc::kProcessingPane:
        return Method::kProcessingMethod;
    default:
        return Method::kMethodSet;
    }
}

// A stored method of a kind, or null when there is none of that name.
template <typename T> std::unique_ptr<T> fetchAs(const CString& name, int kind)
{
    std::unique_ptr<Method> stored = Method::FetchPoly(name, kind);
    if (dynamic_cast<T*>(stored.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(stored.release()));
}

// Tells the user which methods another user edits, when there are any.
void reportHeldMethods(const CString& held)
{
    if (!held.IsEmpty())
        AfxMessageBox(Resources::format(IDS_METHODS_HELD_BY_OTHERS, held), MB_OK | MB_ICONINFORMATION);
}

} // namespace

InstrumentEditorDoc::InstrumentEditorDoc()
    : m_marks(Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD)),
      m_automation(std::make_unique<InstrumentEditorAutomation>(*this))
{
}

InstrumentEditorDoc::~InstrumentEditorDoc() = default;

void InstrumentEditorDoc::OnCloseDocument()
{
    if (m_methodSet != nullptr)
        UnlockMethodSet(*m_methodSet);
    if (m_kind == Method::kInstrumentMethod || m_kind == Method::kProcessingMethod)
        replaceMark(m_method, CString(), m_kind);
    MDocument::OnCloseDocument();
}

void InstrumentEditorDoc::SetSystemConfiguration(std::unique_ptr<ChromSysConfig> configuration)
{
    m_systemConfiguration = std::move(configuration);
}

CView* InstrumentEditorDoc::SwitchPane(int pane, int samePane)
{
    if (pane < 0)
        pane = kMethodSetPane;
    POSITION position = GetFirstViewPosition();
    CView* shown = position != nullptr ? GetNextView(position) : nullptr;
    if (pane == m_pane && samePane != 0)
        return shown;
    if (m_pane < 0) {
        m_resyncPending = true;
        SetItemText(m_methodSet != nullptr ? m_methodSet->GetName() : CString());
    }
    m_pane = pane;
    // The panes keep no changes of their own yet, so leaving one asks nothing; the first switch marks the
    // methods of the set shown.
    if (m_resyncPending) {
        m_resyncPending = false;
        if (m_methodSet != nullptr)
            LockMethodSet(*m_methodSet);
    }
    if (CFrameWnd* frame = GetFirstFrame())
        frame->OnUpdateFrameTitle(TRUE);
    return shown;
}

bool InstrumentEditorDoc::NewMethod()
{
    // The method the new one replaces is no longer edited here.
    if (m_kind == Method::kInstrumentMethod || m_kind == Method::kProcessingMethod)
        replaceMark(m_method, CString(), m_kind);
    m_kind = instrumentEditorKindOf(m_pane);
    m_method = CString();
    m_procMethodKind = -1;
    return true;
}

CString InstrumentEditorDoc::GetMethodSetNameForRun()
{
    // The method-set pane keeps no unsaved changes yet, so there is nothing to offer to save first.
    SwitchPane(kMethodSetPane, 1);
    return m_kind == Method::kMethodSet ? m_method : CString();
}

bool InstrumentEditorDoc::OpenMethod(int kind, const CString& name, int)
{
    const CString previous = m_method;
    const int previousKind = m_kind;
    SwitchPane(instrumentEditorPaneOf(kind), 1);
    m_kind = kind;
    m_method = name;
    m_procMethodKind = -1;
    switch (kind) {
    case Method::kMethodSet:
        if (std::unique_ptr<MethSet> set = fetchAs<MethSet>(name, kind)) {
            reportHeldMethods(m_marks.Relock(m_methodSet.get(), *set, userName()));
            m_instrumentMethod = fetchAs<InstMeth>(set->instMethName, Method::kInstrumentMethod);
            m_methodSet = std::move(set);
        }
        break;
    case Method::kInstrumentMethod:
        if (std::unique_ptr<InstMeth> method = fetchAs<InstMeth>(name, kind)) {
            replaceMark(previousKind == kind ? previous : CString(), name, kind);
            m_instrumentMethod = std::move(method);
        }
        break;
    case Method::kProcessingMethod:
        if (const std::unique_ptr<ProcMeth> method = fetchAs<ProcMeth>(name, kind)) {
            replaceMark(previousKind == kind ? previous : CString(), name, kind);
            m_procMethodKind = method->processingType;
        }
        break;
    default:
        break;
    }
    return false;
}

void InstrumentEditorDoc::replaceMark(const CString& previous, const CString& next, int kind)
{
    // A method the set shown names keeps its mark as long as the set is shown.
    const bool setKeepsIt = m_methodSet != nullptr && MethodSetMarks::Names(*m_methodSet, previous, kind);
    if (m_marks.Replace(setKeepsIt ? CString() : previous, next, kind, userName()) == Method::kHeldByOther)
        reportHeldMethods(next + " (" + m_marks.HolderOf(next, kind) + ")");
}

bool InstrumentEditorDoc::LockMethodSet(const MethSet& set)
{
    const CString held = m_marks.Lock(set, userName());
    reportHeldMethods(held);
    return held.IsEmpty();
}

void InstrumentEditorDoc::UnlockMethodSet(const MethSet& set)
{
    m_marks.Unlock(set, userName());
}

bool InstrumentEditorDoc::ShowsSetWithoutInstrumentMethod() const
{
    return m_methodSet != nullptr && !m_methodSet->HasRealInstMeth();
}

int InstrumentEditorDoc::GetDefaultProcessingType() const
{
    return DefaultProcessingType(m_instrumentMethod.get());
}

CString InstrumentEditorDoc::userName() const
{
    const ProjectContext* context = GetContext();
    return context != nullptr ? context->UserName() : CString();
}

CString InstrumentEditorDoc::GetMethodSetPaneText(int withLabel) const
{
    if (m_kind != Method::kMethodSet || m_method.IsEmpty())
        return CString();
    return withLabel != 0 ? Resources::string(IDS_PANE_METHOD_SET) + m_method : m_method;
}

CString InstrumentEditorDoc::GetMethodPaneText(int withLabel) const
{
    if ((m_kind != Method::kInstrumentMethod && m_kind != Method::kProcessingMethod) || m_method.IsEmpty())
        return CString();
    if (withLabel == 0)
        return m_method;
    return Resources::string(m_kind == Method::kInstrumentMethod ? IDS_PANE_INSTRUMENT_METHOD
                                                                 : IDS_PANE_PROCESSING_METHOD) +
           m_method;
}
