// Builds report methods: the default report for a kind of object, laid out on a letter page.
#pragma once

#include <base/data/Ids.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <memory>
#include <vector>

class DrawDef;
class RptMethod;

class PgFactory
{
public:
    // A new, unnamed report method that shows objects of `kind`: a header with the method's name and the
    // date, each object's identity, chromatogram and (for results) peak table, and page numbers below.
    // The ids are those to be reported; the default layout does not depend on them yet.
    static std::unique_ptr<RptMethod> BuildMethod(int kind, const Ids& ids);

    // The page templates a new report method may start from (indexes 0-12 of the new-method wizard).
    enum Template
    {
        kResultTemplate = 0,
        kChromatogramTemplate = 1,
        kSummaryTemplate = 2,
        kSuitabilityTemplate = 3,
        kPdaTemplate = 4,
        kMassSpectraTemplate = 5,
        kGpcTemplate = 6,
        kGpcViscometryTemplate = 7,
        kDissolutionTemplate = 8,
        kPatternMatchTemplate = 9,
        kPeakTableTemplate = 10,
        kStructureTemplate = 11,
        kLightScatteringTemplate = 12,
        kTemplates = 13
    };
    // The untitled name (the framework's) a new method from a template carries until it is saved.
    static constexpr unsigned kUntitledName = 61443;
    // A new, untitled report method laid out as the template; null for a template whose groups this
    // report engine does not have.
    static std::unique_ptr<RptMethod> BuildTemplate(int index);

    // The built-in definitions, one for each kind of group, in the order the definition tree shows them.
    static const std::vector<DrawDef>& HostDefs();
    // A built-in definition's name (without regard to case): such names are never renamed or deleted.
    static bool IsHostDef(const CString& name);
    // Fills the definition tree: a node for each kind of group holding a copy of its built-in definition,
    // under it copies of the stored definitions of that kind sorted by name. Every item's data is a
    // DrawDef made with new; the tree's owner deletes them.
    static void PopulateDefTree(CTreeCtrl& tree, const std::vector<DrawDef>& stored);
    // Inserts a copy of the stored definition under the node of its kind, keeping the kind's children
    // sorted; the new item, or null when the tree has no node of that kind.
    static HTREEITEM InsertStoredDef(CTreeCtrl& tree, const DrawDef& definition);
    // Deletes every item of a definition tree with the definition it holds.
    static void ClearDefTree(CTreeCtrl& tree);
    // The item after `item` in the tree's walk order (depth first, children before siblings); the
    // first item for null; null after the last.
    static HTREEITEM FindNextItem(const CTreeCtrl& tree, HTREEITEM item);
};
