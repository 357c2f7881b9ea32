#include "InstrumentEditorDoc.h"

#include <model/data/Method.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>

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

} // namespace

InstrumentEditorDoc::InstrumentEditorDoc() = default;
InstrumentEditorDoc::~InstrumentEditorDoc() = default;

CView* InstrumentEditorDoc::SwitchPane(int pane, int)
{
    // The panes keep no changes of their own yet, so there is nothing to ask before leaving one.
    POSITION position = GetFirstViewPosition();
    CView* shown = position != nullptr ? GetNextView(position) : nullptr;
    m_pane = pane;
    return shown;
}

bool InstrumentEditorDoc::NewMethod()
{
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
    m_pane = instrumentEditorPaneOf(kind);
    m_kind = kind;
    m_method = name;
    m_procMethodKind = -1;
    if (kind == Method::kProcessingMethod) {
        const std::unique_ptr<Method> stored = Method::FetchPoly(name, kind);
        if (const auto* method = dynamic_cast<const ProcMeth*>(stored.get()))
            m_procMethodKind = method->processingType;
    }
    return false;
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
