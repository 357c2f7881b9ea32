#include "ProcSplitView.h"

#include "MethodListView.h"
#include "PMEditView.h"

#include <model/data/MethSet.h>
#include <resources/Resources.h>
#include <resources/methods_ids.h>

IMPLEMENT_DYNCREATE(ProcSplitView, MethSplitView)

ProcSplitView::ProcSplitView() : MethSplitView(RUNTIME_CLASS(PMEditView)) {}
ProcSplitView::~ProcSplitView() = default;

void ProcSplitView::FillFromLines(const MethSet* set)
{
    MethodListView* list = List();
    if (list == nullptr)
        return;
    list->DeleteAllItems();
    if (set == nullptr)
        return;
    if (set->lines.empty())
        list->AddItem(MethodListView::kLineItem, Resources::string(IDS_METHOD_LIST_DEFAULT_ITEM));
    for (const MethSetLine& line : set->lines)
        list->AddItem(MethodListView::kLineItem, line.channel);
    list->SetCurrentItem(0);
}

bool ProcSplitView::SelectListItem(int index)
{
    const MethodListView* list = List();
    return list != nullptr && index >= 0 && list->ItemType(index) == MethodListView::kLineItem;
}
