/*
 * Tells the shared tab window which views the lower half of the result window can hold, and which
 * of its tabs should change for a given kind of result. The two overrides divide the work: one
 * returns a fixed catalogue of captions, view classes and option values, the other passes the
 * question of visibility on to a free function. Neither keeps state, so the window's behaviour
 * here depends on the arguments alone.
 */
#include "BottomResultTabWnd.h"

#include "DistributionPlotView.h"
#include "LSConformationPlotView.h"
#include "LSDataPlotView.h"
#include "LsPeakTableView.h"
#include "PatternMatchPlotView.h"
#include "PeakDoubleTableView.h"
#include "ResultProjectOptions.h"
#include "SubPeakTableView.h"
#include "UniversalCalibPlotView.h"
#include "ViscLawPlotView.h"
#include "ViscResultTableView.h"

#include <resources/resultviews_ids.h>
#include <review/spectra/CMatchPlotView.h>
#include <review/spectra/CPurityPlotView.h>
#include <review/spectra/CStructPlotView.h>
#include <review/spectra/MsCombinedTripleView.h>
#include <review/spectra/PDAMatchPlotView.h>
#include <review/spectra/PDATripleView.h>
#include <review/spectra/TripleView.h>

// The runtime class made here creates the window through its default constructor, so that
// constructor has to stay.
IMPLEMENT_DYNCREATE(BottomResultTabWnd, ResultTabWnd)

BottomResultTabWnd::BottomResultTabWnd() = default;
BottomResultTabWnd::~BottomResultTabWnd() = default;

// RUNTIME_CLASS yields a class description and not an object, so building this list creates no
// view. The last value is 0 for a tab tied to no project option; the pattern match and structure
// tabs carry one from resultoptions.
std::vector<ResultTabWnd::Tab> BottomResultTabWnd::Tabs() const
{
    return {
        {IDS_RESULT_TAB_RESULT_CURVE, RUNTIME_CLASS(PeakDoubleTableView), 0},
        {IDS_RESULT_TAB_DISTRIBUTION_PLOT, RUNTIME_CLASS(DistributionPlotView), 0},
        {IDS_RESULT_TAB_VISCOSITY_LAW, RUNTIME_CLASS(ViscLawPlotView), 0},
        {IDS_RESULT_TAB_LS_DATA, RUNTIME_CLASS(LSDataPlotView), 0},
        {IDS_RESULT_TAB_LS_CONFORMATION, RUNTIME_CLASS(LSConformationPlotView), 0},
        {IDS_RESULT_TAB_UNIVERSAL_CALIBRATION, RUNTIME_CLASS(UniversalCalibPlotView), 0},
        {IDS_RESULT_TAB_PATTERN_MATCH, RUNTIME_CLASS(PatternMatchPlotView), resultoptions::kPattern},
        {IDS_RESULT_TAB_PURITY_PLOT, RUNTIME_CLASS(CPurityPlotView), 0},
        {IDS_RESULT_TAB_MS_MATCH_PLOT, RUNTIME_CLASS(CMatchPlotView), 0},
        {IDS_RESULT_TAB_PDA_MATCH_PLOT, RUNTIME_CLASS(PDAMatchPlotView), 0},
        {IDS_RESULT_TAB_MS_TRIPLE, RUNTIME_CLASS(TripleView), 0},
        {IDS_RESULT_TAB_PDA_TRIPLE, RUNTIME_CLASS(PDATripleView), 0},
        {IDS_RESULT_TAB_MS_COMBINED_TRIPLE, RUNTIME_CLASS(MsCombinedTripleView), 0},
        {IDS_RESULT_TAB_VISCOMETRY_RESULT, RUNTIME_CLASS(ViscResultTableView), 0},
        {IDS_RESULT_TAB_SUB_RESULT_PEAKS, RUNTIME_CLASS(SubPeakTableView), 0},
        {IDS_RESULT_TAB_LS_PEAKS, RUNTIME_CLASS(LsPeakTableView), 0},
        {IDS_RESULT_TAB_STRUCTURE, RUNTIME_CLASS(CStructPlotView), resultoptions::kStructure},
    };
}

// The rule lives in resulttabs::LowerTabs, outside the window class, so a change to which tabs
// appear belongs there and not here.
std::vector<resulttabs::TabChange> BottomResultTabWnd::Changes(const resulttabs::ResultKind& kind,
                                                               bool matchOption) const
{
    return resulttabs::LowerTabs(kind, matchOption);
}
