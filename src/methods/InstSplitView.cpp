#include "InstSplitView.h"

#include "InstrumentEditorDoc.h"
#include "InstrumentEditorView.h"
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
    const InstrumentEditorDoc* document = Document();
    const InstMeth* method = document != nullptr ? document->InstrumentMethod() : nullptr;
    const MethodListView* list = List();
    if (method == nullptr || list == nullptr)
        return false;
    return method->setups.Find(list->ItemType(index)) != nullptr;
}
