/*
 * Lays out new report methods from lists of blocks and manages the tree of group definitions an
 * editor picks from. BuildTemplate goes through BuildMethod or straight to the common layout
 * function, then sets the untitled name. The tree has one top node per built-in definition, with
 * stored definitions of the same kind below it. Each item owns a DrawDef through its item data, so
 * PopulateDefTree and InsertStoredDef allocate what ClearDefTree must later delete.
 */
#include "PgFactory.h"

#include "DrawDef.h"

#include <algorithm>
#include <initializer_list>
#include <model/data/RptMethod.h>

namespace {

// One block of the body: a group kind, its height and its font size.
struct PgFactoryBlock
{
    int type;
    int height;
    int points;
};

// A new report method on a letter page: a header with the method's name and the date, the user and the
// page numbers below, and the body's blocks top down (repeated for every object of an entry).
std::unique_ptr<RptMethod> pgFactoryLayout(int entryScope, std::initializer_list<PgFactoryBlock> blocks)
{
    auto method = std::make_unique<RptMethod>();
    method->entryScope = entryScope;
    const int width = method->GetPageSize().width() - method->marginLeft - method->marginRight;
    const int left = method->marginLeft;
    // Positions count upwards from the page's lower edge, so the layout starts at the height less
    // the top margin and goes down by subtracting.
    const int top = method->GetPageSize().height() - method->marginTop;
    auto add = [&](int area, RptGrp group) { method->Groups(area).push_back(std::move(group)); };

    // The name takes the left half and the date the right quarter, which leaves a quarter of the
    // width free between them.
    add(RptMethod::kHeader, {RptGrp::kMethodName, left, top - 250, width / 2, 250, {}, 14, true});
    add(RptMethod::kHeader, {RptGrp::kPrintDate, left + width * 3 / 4, top - 250, width / 4, 250, {}, 9, false});
    add(RptMethod::kFooter, {RptGrp::kUserName, left, method->marginBottom, width / 2, 180, {}, 8, false});
    add(RptMethod::kFooter,
        {RptGrp::kPageNumber, left + width * 4 / 5, method->marginBottom, width / 5, 180, {}, 8, false});

    // The header fills 250 below the top margin, which leaves 200 before the body. With blocks of
    // 800 and 3200, the first spans top - 450 to top - 1250 and the second, after a gap of 150,
    // top - 1400 to top - 4600.
    int y = top - 450;
    for (const PgFactoryBlock& block : blocks) {
        add(RptMethod::kBody, {block.type, left, y - block.height, width, block.height, {}, block.points, false});
        y -= block.height + 150;
    }
    return method;
}

} // namespace

std::unique_ptr<RptMethod> PgFactory::BuildMethod(int kind, const Ids&)
{
    switch (kind) {
    case DbClassChromatogram:
        return pgFactoryLayout(RptMethod::kEntryPerObject,
                               {{RptGrp::kObjectInfo, 800, 9}, {RptGrp::kChromatogram, 3200, 8}});
    case DbClassResult:
        // The peak table's 400 only reserves its place in the layout: ReportComposer works out the
        // real height from the heading and the rows.
        return pgFactoryLayout(RptMethod::kEntryPerObject, {{RptGrp::kObjectInfo, 800, 9},
                                                            {RptGrp::kChromatogram, 3200, 8},
                                                            {RptGrp::kPeakTable, 400, 9}});
    // A kind without a layout of its own still gets a report with the object details, so the
    // result is never null.
    default:
        return pgFactoryLayout(RptMethod::kEntryPerObject, {{RptGrp::kObjectInfo, 600, 9}});
    }
}

std::unique_ptr<RptMethod> PgFactory::BuildTemplate(int index)
{
    std::unique_ptr<RptMethod> method;
    switch (index) {
    case kResultTemplate:
        method = BuildMethod(DbClassResult, {});
        break;
    case kChromatogramTemplate:
        method = BuildMethod(DbClassChromatogram, {});
        break;
    case kSummaryTemplate:
        method = pgFactoryLayout(RptMethod::kOneEntry, {{RptGrp::kObjectInfo, 600, 9}, {RptGrp::kPeakTable, 400, 9}});
        break;
    case kPeakTableTemplate:
        method = pgFactoryLayout(RptMethod::kEntryPerObject,
                                 {{RptGrp::kObjectInfo, 800, 9}, {RptGrp::kPeakTable, 400, 9}});
        break;
    default:
        // Suitability plots, spectra, distributions, dissolution profiles and structures are no groups
        // of this engine: those templates cannot be built.
        return nullptr;
    }
    // Reached only when a method was built; BuildMethod by itself leaves the name unset.
    CString untitled;
    untitled.LoadString(kUntitledName);
    method->SetName(untitled);
    return method;
}

// Built on first use and kept until the program ends, so callers may hold on to the reference.
// Each kind may appear only once: PopulateDefTree makes a node per entry and would list the stored
// definitions of a repeated kind twice.
const std::vector<DrawDef>& PgFactory::HostDefs()
{
    // The kinds' names double as the nodes' labels; their sizes are what a new group of the kind starts with.
    static const std::vector<DrawDef> defs = [] {
        auto def = [](const char* name, int type, int width, int height, int points) {
            RptGrp group;
            group.type = type;
            group.width = width;
            group.height = height;
            group.fontPoints = points;
            return DrawDef(CString(name), group);
        };
        return std::vector<DrawDef>{
            def("Text", RptGrp::kText, 2000, 250, 10),
            def("Report Method Name", RptGrp::kMethodName, 3750, 250, 14),
            def("Page Number", RptGrp::kPageNumber, 1500, 180, 8),
            def("Print Date", RptGrp::kPrintDate, 1875, 250, 9),
            def("Object Details", RptGrp::kObjectInfo, 7500, 800, 9),
            def("Chromatogram", RptGrp::kChromatogram, 7500, 3200, 8),
            def("Peak Table", RptGrp::kPeakTable, 7500, 400, 9),
            def("User Name", RptGrp::kUserName, 3750, 180, 8),
        };
    }();
    return defs;
}

bool PgFactory::IsHostDef(const CString& name)
{
    for (const DrawDef& host : HostDefs()) {
        if (host.name.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

void PgFactory::PopulateDefTree(CTreeCtrl& tree, const std::vector<DrawDef>& stored)
{
    // Pointers are sorted, so the caller's vector keeps its order and the only copies made are
    // those the tree owns.
    std::vector<const DrawDef*> sorted;
    for (const DrawDef& definition : stored)
        sorted.push_back(&definition);
    std::stable_sort(sorted.begin(), sorted.end(), [](const DrawDef* a, const DrawDef* b) {
        return a->name.toQString().compare(b->name.toQString(), Qt::CaseInsensitive) < 0;
    });
    // The tree is not emptied here; filling it again without ClearDefTree would double the nodes.
    for (const DrawDef& host : HostDefs()) {
        const HTREEITEM node = tree.InsertItem(host.name, host.Type(), host.Type());
        tree.SetItemData(node, reinterpret_cast<DWORD_PTR>(new DrawDef(host)));
        for (const DrawDef* definition : sorted) {
            // A stored definition whose kind matches no built-in one ends up under no node and is
            // not shown.
            if (definition->Type() != host.Type())
                continue;
            const HTREEITEM item = tree.InsertItem(definition->name, host.Type(), host.Type(), node);
            tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(new DrawDef(*definition)));
        }
    }
}

HTREEITEM PgFactory::InsertStoredDef(CTreeCtrl& tree, const DrawDef& definition)
{
    // Looks at the top level only, where the item data is a built-in definition whose type gives
    // the node's kind. Nothing is allocated unless a node matches.
    for (HTREEITEM node = tree.GetRootItem(); node != nullptr; node = tree.GetNextSiblingItem(node)) {
        const auto* kind = reinterpret_cast<const DrawDef*>(tree.GetItemData(node));
        if (kind == nullptr || kind->Type() != definition.Type())
            continue;
        const HTREEITEM item = tree.InsertItem(definition.name, definition.Type(), definition.Type(), node);
        tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(new DrawDef(definition)));
        tree.SortChildren(node);
        return item;
    }
    return nullptr;
}

void PgFactory::ClearDefTree(CTreeCtrl& tree)
{
    if (tree.m_hWnd == nullptr)
        return;
    // The walk needs the items' links, so the items stay in place until every definition is
    // deleted. Setting the data to 0 keeps an item from pointing to a deleted definition when
    // DeleteAllItems runs.
    for (HTREEITEM item = FindNextItem(tree, nullptr); item != nullptr; item = FindNextItem(tree, item)) {
        delete reinterpret_cast<DrawDef*>(tree.GetItemData(item));
        tree.SetItemData(item, 0);
    }
    tree.DeleteAllItems();
}

HTREEITEM PgFactory::FindNextItem(const CTreeCtrl& tree, HTREEITEM item)
{
    if (item == nullptr)
        return tree.GetRootItem();
    if (HTREEITEM child = tree.GetChildItem(item))
        return child;
    // Climbs until a level has a next sibling. With A holding A1 and A2, and B after A, the walk
    // is A, A1, A2, B: from A2 the loop finds no sibling, goes up to A and returns B.
    for (HTREEITEM at = item; at != nullptr; at = tree.GetParentItem(at)) {
        if (HTREEITEM sibling = tree.GetNextSiblingItem(at))
            return sibling;
    }
    return nullptr;
}
