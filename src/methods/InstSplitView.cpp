/*
 * Links the method list at the left to the instrument editor at the right. Filling the list makes
 * one item per instrument, and choosing an item finds the matching setup in the editor's own
 * method by type and position among its kind.
 */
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
    // Emptied before the null test, so passing no method clears the list.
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
    const MethodListView* list = List();
    if (editor == nullptr || list == nullptr || index < 0)
        return false;
    // The item stands for the n-th instrument of its type: only one the edited method holds is taken.
    const int type = list->ItemType(index);
    // Counts earlier items of the same type. With types 5, 3, 5 and index 2 the ordinal is 1.
    int ordinal = 0;
    for (int item = 0; item < index; ++item)
        ordinal += list->ItemType(item) == type ? 1 : 0;
    const InstSetups& setups = editor->Method().setups;
    for (int setup = 0; setup < static_cast<int>(setups.size()); ++setup) {
        // The ordinal drops only on a matching type, as the first test short-circuits. In that
        // example setup 0 uses it up, setup 1 is passed over and setup 2 is selected.
        if (setups[size_t(setup)].GetType() != type || ordinal-- > 0)
            continue;
        if (!editor->ValidateCurrent())
            return false;
        editor->SelectInstrument(setup);
        return true;
    }
    return false;
}

BOOL InstSplitView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The pane itself comes first; the editor gets only what it left unhandled.
    if (MethSplitView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWnd* editor = RightPane();
    return editor != nullptr && editor->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
