// The update hints of the project document: what each one means and what travels with it. A view type
// is the number of a project table (ViewFilter::Type); "of own type" hints are acted on only by the
// table of that type. Views read a hint's value through `kHint.Read(lHint, pHint)`, never by a cast.
#pragma once

#include <dialogs/ViewFilterHints.h>
#include <framework/core/CString.h>
#include <framework/ui/windows/UpdateHint.h>

class Ids;
struct ViewAsSet;

namespace projecthint {

// ---- Tabs and tables

// A table view finished its set-up; the tab window switches to the current view type.
inline constexpr UpdateHint<> kTableReady{0xE2D25440};
// Show the requested view type (the document's current one).
inline constexpr UpdateHint<> kShowView{0xE2D25441};
// Export the method of this name (the table of the current type opens the export sheet).
inline constexpr UpdateHint<CString> kExportMethod{0xE2D25452};
// 0xE2D25460 to 0xE2D25462 and 0xE2D25495 are the view-filter editor's (dialogs/ViewFilterHints.h).
// Store the table state (rows per page, view-filter name) into the document's slots.
inline constexpr UpdateHint<> kStoreTableState{0xE2D25470};
// The user answered the message of a copy between projects.
inline constexpr UpdateHint<> kCopyAnswered{0xE2D25482};
// The focused project or its contents changed; every table reloads.
inline constexpr UpdateHint<> kProjectChanged{0xE2D25483};
// The per-project row totals changed.
inline constexpr UpdateHint<> kRowTotals{0xE2D25485};
// Objects were deleted; the document's deletedType holds their view type while the hint is sent.
inline constexpr UpdateHint<> kObjectsDeleted{0xE2D25486};
// Collect the selection: the table of the current type appends its selected rows' ids.
inline constexpr UpdateHint<Ids*> kCollectSelection{0xE2D25487};
// The automation client's action changed.
inline constexpr UpdateHint<> kActionChanged{0xE2D25488};
// The project set changed; the tree is rebuilt.
inline constexpr UpdateHint<> kProjectSetChanged{0xE2D25489};
// Show this view type: the tree selects its node under the focused project.
inline constexpr UpdateHint<int> kSelectTreeNode{0xE2D25490};
// The project window closes.
inline constexpr UpdateHint<> kWindowClosing{0xE2D25492};
// Show this view type for the focused project: the table of own type reloads.
inline constexpr UpdateHint<int> kShowType{0xE2D25493};
// The focused project's node of this type was chosen again: the table of own type repaints.
inline constexpr UpdateHint<int> kTypeChosenAgain{0xE2D25494};
// The curve kind of the curves tab may have changed.
inline constexpr UpdateHint<> kCurveKind{0xE2D25496};
// Custom fields changed; the condition built for the changed field, or no object.
inline constexpr UpdateHint<CString> kCustomFields{0xE2D25497};
// Lock states changed.
inline constexpr UpdateHint<> kLocks{0xE2D25498};
// No project is shown any more.
inline constexpr UpdateHint<> kNoProject{0xE2D25499};
// The project of this name left the window.
inline constexpr UpdateHint<CString> kProjectRemoved{0xE2D25500};
// Projects were added.
inline constexpr UpdateHint<> kProjectsAdded{0xE2D25501};
// Store your table state: the table of own type.
inline constexpr UpdateHint<int> kStoreOwnTableState{0xE2D25502};
// Reset your table state: the table of own type.
inline constexpr UpdateHint<int> kResetTableState{0xE2D25503};
// The table of own type sets a flag of its own.
inline constexpr UpdateHint<int> kOwnTypeFlag{0xE2D25504};
// A method was removed from the project.
inline constexpr UpdateHint<> kMethodRemoved{0xE2D25505};

// ---- Run-samples hints the libraries send to the project document

// The project window closes, or the tree changed the project set.
inline constexpr UpdateHint<> kRunProjectsChanged{0xDA0100CF};
// Sample-set ids to show.
inline constexpr UpdateHint<ViewAsSet*> kShowSampleSets{0xDA0100D0};
// Injection ids to show.
inline constexpr UpdateHint<ViewAsSet*> kShowInjections{0xDA0100D1};
// Chromatogram ids to show.
inline constexpr UpdateHint<ViewAsSet*> kShowChromatograms{0xDA0100D2};
// Result ids to show.
inline constexpr UpdateHint<ViewAsSet*> kShowResults{0xDA0100D3};
// The method of this id, whose access dialog is to be shown.
inline constexpr UpdateHint<int> kMethodAccess{0xDA0100F0};
// Sample sets changed.
inline constexpr UpdateHint<> kSampleSetsChanged{0xDA0100F3};
// The application became active (sent by the frame; no view handles it).
inline constexpr UpdateHint<> kApplicationActivated{28};

} // namespace projecthint
