// The update hints between a view-filter editor and the tables of its document. The editor sends the
// stored and deleted hints to the document's other views with its table as the object, which tells
// them the filter's view type, the name it was stored or removed under and its project; its owner tells
// the editor the projects hint through ViewFilterEditor::DoUpdate.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/windows/UpdateHint.h>

class ViewFilterTable;

// The filter whose change the list hint reports: whoever stored or removed it says which.
struct ViewFilterChange
{
    int viewType = 0;
    CString name;
    CString project; // where it lives: empty for the window's project, "CORLINTH" for the family's
};

namespace projecthint {

// A view filter was deleted; tables of its type drop it from their filter list.
inline constexpr UpdateHint<ViewFilterTable*> kViewFilterDeleted{0xE2D25460};
// A view filter was stored; the table of the current type takes its new name when it showed it.
inline constexpr UpdateHint<ViewFilterTable*> kViewFilterStored{0xE2D25461};
// The list of view filters changed: a filter was stored or removed. Tables of its type list the names
// afresh, reload a filter they show but do not list now, and drop the values kept for it.
inline constexpr UpdateHint<ViewFilterChange> kViewFiltersChanged{0xE2D25462};
// Sent only to the filter bar's view-filter editor: the project set or focus changes (the view type,
// or no object when the window closes).
inline constexpr UpdateHint<int> kFilterEditorProjects{0xE2D25495};

} // namespace projecthint
