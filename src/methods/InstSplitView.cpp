#include "InstSplitView.h"

#include "InstrumentEditorDoc.h"
#include "editor/InstrumentEditorView.h"
#include "MethodListView.h"

#include <model/data/InstMeth.h>

IMPLEMENT_DYNCREATE(InstSplitView, MethSplitView)

InstSplitView::InstSplitView() : MethSplitView(RUNTIME_CLASS(InstrumentEditorView)) {}
InstSplitView::~InstSplitView() = default;

void InstSplitView::FillFromMethod(const InstMeth* method)
{
    MethodListView* list = List();
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    if (method == nullptr)
        return;
    for (const InstSetup& setup : method->setups) {
        // Instruments driven through the proxy are told apart by their model.
        const bool proxy = setup.GetType() == MethodListView::kProxyInstrument;
        list->AddItem(setup.GetType(), proxy ? setup.model : CString(), proxy ? setup.model : CString());
    }
    list->SetCurrentItem(0);
}

bool InstSplitView::SelectListItem(int index)
{
    auto* editor = dynamic_cast<InstrumentEditorView*>(RightPane());
    if (editor == nullptr || index < 0 || index >= static_cast<int>(editor->Method().setups.size()) ||
        !editor->ValidateCurrent())
        return false;
    editor->SelectInstrument(index);
    return true;
}

BOOL InstSplitView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (MethSplitView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWnd* editor = RightPane();
    return editor != nullptr && editor->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
