/*
 * Names the views of the upper window and passes its visibility rule on to UpperTabs. The base
 * class goes through the list once at creation, making the views whose option is 0 or set in the
 * project.
 */
#include "TopResultTabWnd.h"

#include "CPeakTableView.h"
#include "DistributionFormView.h"
#include "LsResultTableView.h"
#include "PatMatchFormView.h"
#include "ResultProjectOptions.h"
#include "SubResultTableView.h"
#include "ViscPeakTableView.h"

#include <resources/resultviews_ids.h>
#include <review/spectra/MatchFormView.h>
#include <review/spectra/PDAMatchFormView.h>
#include <review/spectra/PurityFormView.h>

IMPLEMENT_DYNCREATE(TopResultTabWnd, ResultTabWnd)

TopResultTabWnd::TopResultTabWnd() = default;
TopResultTabWnd::~TopResultTabWnd() = default;

std::vector<ResultTabWnd::Tab> TopResultTabWnd::Tabs() const
{
    return {
        {IDS_RESULT_TAB_PEAKS, RUNTIME_CLASS(CPeakTableView), 0},
        {IDS_RESULT_TAB_DISTRIBUTION, RUNTIME_CLASS(DistributionFormView), 0},
        {IDS_RESULT_TAB_PATTERN_MATCH, RUNTIME_CLASS(PatMatchFormView), resultoptions::kPattern},
        {IDS_RESULT_TAB_PURITY, RUNTIME_CLASS(PurityFormView), 0},
        {IDS_RESULT_TAB_MS_MATCH, RUNTIME_CLASS(MatchFormView), 0},
        {IDS_RESULT_TAB_PDA_MATCH, RUNTIME_CLASS(PDAMatchFormView), 0},
        {IDS_RESULT_TAB_VISCOMETRY_PEAKS, RUNTIME_CLASS(ViscPeakTableView), 0},
        {IDS_RESULT_TAB_SUB_RESULTS, RUNTIME_CLASS(SubResultTableView), 0},
        {IDS_RESULT_TAB_LS_RESULTS, RUNTIME_CLASS(LsResultTableView), 0},
    };
}

std::vector<resulttabs::TabChange> TopResultTabWnd::Changes(const resulttabs::ResultKind& kind,
                                                            bool matchOption) const
{
    return resulttabs::UpperTabs(kind, matchOption);
}
