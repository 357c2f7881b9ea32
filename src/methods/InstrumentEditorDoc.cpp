#include "InstrumentEditorDoc.h"

#include <model/data/Method.h>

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
    return false;
}
