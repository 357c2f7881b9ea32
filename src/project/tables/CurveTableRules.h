// What the three tables of the curves tab share: when they list their rows anew after a deletion
// elsewhere, and what a double-click does on a curve.
#pragma once

class ProjectBaseTableView;
class ProjectDoc;

// Whether a deletion announced by another table (the document's deleted-type word) changes the curves:
// sample sets, results, injections, result sets and channels.
bool CurvesChangeAfterDeletion(const ProjectDoc* document);
// A double-click on a curve table's row that is not a Ctrl+double-click: the report of the selection
// without a client action; the actions that take curves; otherwise the person hears the curves cannot
// serve the action.
void CurveDoubleClickAction(ProjectBaseTableView& view);
// The client actions a curve table's data-selection popup keeps (copy text, report, compare, process and
// report); any other counts as none.
int CurvePopupSelectionAction(int action);
