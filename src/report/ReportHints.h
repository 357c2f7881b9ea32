// The update hints of the report document: what each one means and what travels with it. The report
// view, the page view (CPgVw) and the group tree view (CGrpVw) answer them. Views read a hint's value
// through `kHint.Read(lHint, pHint)`, never by a cast.
#pragma once

#include <framework/ui/windows/UpdateHint.h>
#include <model/data/RptGrp.h>
#include <vector>

class DrawDef;
class RptMethod;

namespace reporthint {

// Place these new groups on the page, where new groups go in the edit mode's first area.
inline constexpr UpdateHint<std::vector<RptGrp>> kPlaceGroups{1};
// The zoom changed: the new zoom factor, or no object for a fitted page.
inline constexpr UpdateHint<double> kZoom{2};
// The generator's display flag was toggled.
inline constexpr UpdateHint<> kGeneratorDisplay{3};
// The page layout changed; the page view lays itself out again.
inline constexpr UpdateHint<> kLayout{4};
// Rebuild the definition trees.
inline constexpr UpdateHint<> kRebuildTrees{5};
// Jump between header and footer.
inline constexpr UpdateHint<> kJumpHeaderFooter{7};
// Focus passes to the other editor view (the sender keeps it from itself).
inline constexpr UpdateHint<> kPassFocus{8};
// Apply this report method (with an undo record unless it equals the document's).
inline constexpr UpdateHint<RptMethod*> kApplyMethod{9};
// Scroll one line down.
inline constexpr UpdateHint<> kLineDown{10};
// Scroll one line up.
inline constexpr UpdateHint<> kLineUp{11};
// The scroll sizes are to be computed again.
inline constexpr UpdateHint<> kScrollSizes{12};
// A report method was loaded: the undo and redo stacks are emptied.
inline constexpr UpdateHint<> kMethodLoaded{13};
// Undo the newest edit of the current mode.
inline constexpr UpdateHint<> kUndo{14};
// Redo the newest undone edit of the current mode.
inline constexpr UpdateHint<> kRedo{15};
// A new report was generated; the report view shows its first page.
inline constexpr UpdateHint<> kNewReport{16};
// Query: the report view writes its current page index into the value (sent with 0).
inline constexpr UpdateHint<unsigned> kCurrentPage{17};
// Apply the default fonts of this method, with an undo record.
inline constexpr UpdateHint<RptMethod*> kDefaultFonts{18};
// Replace the stored definition of the same name by this one (the tree takes it).
inline constexpr UpdateHint<DrawDef*> kReplaceDefinition{0x7FFFFFF7};
// Insert this definition under its node (the tree takes it).
inline constexpr UpdateHint<DrawDef*> kAddDefinition{0x7FFFFFF8};
// Replace the stored definition of the same name by a copy of this one.
inline constexpr UpdateHint<DrawDef*> kReplaceDefinitionCopy{0x7FFFFFF9};
// Insert a copy of this definition under its node.
inline constexpr UpdateHint<DrawDef*> kAddDefinitionCopy{0x7FFFFFFA};

} // namespace reporthint
