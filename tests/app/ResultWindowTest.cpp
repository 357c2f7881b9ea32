// The result window: the tabs each kind of result shows in its two tab windows, and its bars.
#include "AppTestSupport.h"

#include <base/data/Environment.h>
#include <model/data/ResultGPC.h>
#include <model/data/ResultLS.h>
#include <model/data/ResultPDA.h>
#include <model/data/ResultSub.h>
#include <model/data/VialDB.h>
#include <resources/common_ids.h>
#include <resources/resultviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <review/results/BottomResultTabWnd.h>
#include <review/results/ResultFrame.h>
#include <review/results/TopResultTabWnd.h>
#include <review/spectra/PurityFormView.h>
#include <review/views/ExtractFrame.h>
#include <set>
#include <string>

namespace {

using Tabs = std::set<std::string>;

// Hidden tabs still count in GetTabCount, so each one is asked whether it is shown. The result is
// a set of view class names: the order of the tabs is lost, and two shown tabs with the same view
// class would count as one.
Tabs shownTabs(const MTabWnd& tabs)
{
    Tabs shown;
    for (int i = 0; i < tabs.GetTabCount(); ++i)
        if (tabs.IsTabShown(i))
            shown.insert(tabs.GetTabView(i)->GetRuntimeClass()->m_lpszClassName);
    return shown;
}

// One row of the table below: the first fields describe the result that show() builds, and upper
// and lower are the tabs expected in the two windows. show() does not read the expectations, so a
// test that checks by itself may leave them empty.
struct ResultCase
{
    const char* name;
    int type;
    bool gpc;
    int sampleType;
    bool lightScattering;
    // May be true only together with gpc, because show() casts the result to ResultGPC to attach
    // the viscometry part.
    bool viscometry;
    int subResults;
    Tabs upper;
    Tabs lower;
};

class ResultWindowTest : public apptest::AppTest
{
protected:
    // Sets the edition before the review opens, and gives options 1, 5, 13 and 19 the same value.
    // An assertion that fails here ends only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE before they use results.
    void open(bool options, bool edition = false)
    {
        Environment::SetTolvane(edition);
        ExtractFrame* review = nullptr;
        ASSERT_NO_FATAL_FAILURE(
            OpenReviewWithOptions({{1, options}, {5, options}, {13, options}, {19, options}}, &review));
        frame->OnReviewSideCommand(ID_RESULTS_WINDOW);
        Deliver();
        results = dynamic_cast<ResultFrame*>(MDIFrameWnd::FindResultsFrame());
        ASSERT_NE(results, nullptr);
        ASSERT_NE(results->GetTopTabs(), nullptr);
        ASSERT_NE(results->GetBottomTabs(), nullptr);
    }
    void TearDown() override
    {
        AppTest::TearDown();
        // The edition is a setting shared by the whole process and open() normally turns it off,
        // so it is put back for the tests that follow.
        Environment::SetTolvane(true);
    }
    // An entry whose result is of this case's kind, as the main entry of the current entry.
    void show(const ResultCase& c)
    {
        RvData entry;
        VialDB vial;
        vial.sampleType = c.sampleType;
        // The entry only borrows this vial, which lives on the stack; the pointer is cleared again
        // before the entry is destroyed.
        entry.m_pVial = &vial;
        std::unique_ptr<Result> result = c.gpc ? std::make_unique<ResultGPC>() : std::make_unique<Result>();
        result->resultType = c.type;
        if (c.lightScattering)
            result->SetLsResult(std::make_unique<ResultLS>());
        // The cast is unchecked and relies on the case having gpc set.
        if (c.viscometry)
            static_cast<ResultGPC&>(*result).SetViscoResult(std::make_unique<Result>());
        for (int i = 0; i < c.subResults; ++i)
            result->subResults.Add(new ResultSub);
        // The unique_ptr gives the result up here, so it does not delete an object the entry still
        // points to.
        entry.m_pResult = result.release();
        // Both windows get the same entry, as they would when the current entry changes. It is
        // gone once show() returns, so the tests look only at which tabs are shown afterwards.
        results->GetTopTabs()->UpdateTabsForEntry(&entry);
        results->GetBottomTabs()->UpdateTabsForEntry(&entry);
        entry.m_pVial = nullptr;
    }

    ResultFrame* results = nullptr;
};

TEST_F(ResultWindowTest, WithoutAnEntryTheWindowShowsThePeakTablesAndTheOptionsViews)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    EXPECT_EQ(shownTabs(*results->GetTopTabs()),
              (Tabs{"CPeakTableView", "MatchFormView", "PatMatchFormView"}));
    EXPECT_EQ(shownTabs(*results->GetBottomTabs()),
              (Tabs{"PeakDoubleTableView", "CStructPlotView", "PatternMatchPlotView", "CMatchPlotView",
                    "TripleView", "MsCombinedTripleView"}));
}

TEST_F(ResultWindowTest, WithoutOptionsOnlyThePeakTablesShowAndTheOptionViewsAreNeverMade)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    EXPECT_EQ(shownTabs(*results->GetTopTabs()), (Tabs{"CPeakTableView"}));
    EXPECT_EQ(shownTabs(*results->GetBottomTabs()), (Tabs{"PeakDoubleTableView"}));
    // The counts include the hidden tabs: of 8 above and 15 below, one each is shown while there
    // is no entry.
    EXPECT_EQ(results->GetTopTabs()->GetTabCount(), 8);
    EXPECT_EQ(results->GetBottomTabs()->GetTabCount(), 15);
}

// Each case follows the one before in the same window, as the current entry changes.
TEST_F(ResultWindowTest, EachKindOfResultShowsItsTabsAboveAndBelow)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    const Tabs peaks{"CPeakTableView"};
    const Tabs rows{"PeakDoubleTableView"};
    // The order matters, because tabs left over from one case would show up in the next: MS after
    // PDA expects the purity and match tabs to be gone again. For GPC the sample type decides on
    // the distribution plot below: type 1 has none, types 4 and 5 have it. Sub-results add their
    // tabs to a plain LC result, but not to GPC or to a result with light scattering.
    const ResultCase cases[] = {
        {"LC", 1, false, 1, false, false, 0, peaks, rows},
        {"PDA",
         3,
         false,
         1,
         false,
         false,
         0,
         {"CPeakTableView", "PurityFormView", "PDAMatchFormView"},
         {"PeakDoubleTableView", "CPurityPlotView", "PDAMatchPlotView", "PDATripleView"}},
        {"MS after PDA", 4, false, 1, false, false, 0, peaks, rows},
        {"GPC, narrow sample", 2, true, 1, false, false, 0, {"CPeakTableView", "DistributionFormView"}, rows},
        {"GPC, broad standard",
         2,
         true,
         4,
         false,
         false,
         0,
         {"CPeakTableView", "DistributionFormView"},
         {"PeakDoubleTableView", "DistributionPlotView"}},
        {"GPC, broad unknown",
         2,
         true,
         5,
         false,
         false,
         0,
         {"CPeakTableView", "DistributionFormView"},
         {"PeakDoubleTableView", "DistributionPlotView"}},
        {"GPC with LS and viscometry, broad",
         2,
         true,
         4,
         true,
         true,
         0,
         {"CPeakTableView", "DistributionFormView", "ViscPeakTableView", "LsResultTableView"},
         {"PeakDoubleTableView", "DistributionPlotView", "ViscLawPlotView", "LSDataPlotView",
          "LSConformationPlotView", "UniversalCalibPlotView", "LsPeakTableView"}},
        {"GPCV with viscometry, broad",
         6,
         true,
         4,
         false,
         true,
         0,
         {"CPeakTableView", "DistributionFormView", "ViscPeakTableView"},
         {"PeakDoubleTableView", "DistributionPlotView", "ViscLawPlotView", "ViscResultTableView"}},
        {"LC with sub-results",
         1,
         false,
         1,
         false,
         false,
         3,
         {"CPeakTableView", "SubResultTableView"},
         {"PeakDoubleTableView", "SubPeakTableView"}},
        {"GPC with sub-results has no sub-result tabs",
         2,
         true,
         1,
         false,
         false,
         2,
         {"CPeakTableView", "DistributionFormView"},
         rows},
        {"LC with LS and sub-results shows the LS tabs",
         1,
         false,
         1,
         true,
         false,
         2,
         {"CPeakTableView", "DistributionFormView", "LsResultTableView"},
         {"PeakDoubleTableView", "LSDataPlotView", "LsPeakTableView"}},
    };
    for (const ResultCase& c : cases) {
        // The checks do not stop the loop, so the trace names the case that a failure belongs to.
        SCOPED_TRACE(c.name);
        show(c);
        EXPECT_EQ(shownTabs(*results->GetTopTabs()), c.upper);
        EXPECT_EQ(shownTabs(*results->GetBottomTabs()), c.lower);
    }
}

TEST_F(ResultWindowTest, AnUnknownTypeKeepsTheTabsThatDependOnTheType)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    show({"PDA", 3, false, 1, false, false, 0, {}, {}});
    // Type 12 matches no kind in the table above. Showing a PDA result first gives the window tabs
    // to keep; had the unknown type fallen back to the plain set, only the two peak tables would
    // remain.
    show({"unknown type", 12, false, 1, false, false, 0, {}, {}});
    EXPECT_EQ(shownTabs(*results->GetTopTabs()),
              (Tabs{"CPeakTableView", "PurityFormView", "PDAMatchFormView"}));
    EXPECT_EQ(shownTabs(*results->GetBottomTabs()),
              (Tabs{"PeakDoubleTableView", "CPurityPlotView", "PDAMatchPlotView", "PDATripleView"}));
}

TEST_F(ResultWindowTest, HidingTheCurrentTabShowsTheFirstTabStillShown)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    TopResultTabWnd& top = *results->GetTopTabs();
    show({"PDA", 3, false, 1, false, false, 0, {}, {}});
    // The tab is looked up by its view class, so the test does not depend on its position.
    const int purity = top.FindTabOfClass(RUNTIME_CLASS(PurityFormView));
    ASSERT_TRUE(top.SwitchToTab(purity, FALSE));
    // An MS result has no purity tab, so this hides the tab the user is on and the window has to
    // choose another.
    show({"MS", 4, false, 1, false, false, 0, {}, {}});
    EXPECT_EQ(top.GetCurrentTab(), 0);
    // The windows are checked as well as the index, since the old view could otherwise stay on
    // screen under a new current tab.
    EXPECT_TRUE(top.GetTabView(0)->IsWindowVisible());
    EXPECT_FALSE(top.GetTabView(purity)->IsWindowVisible());
}

TEST_F(ResultWindowTest, TheSpectrumBarKeepsTheUsersChoiceForTheNextResultWindow)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    ReviewDoc* doc = app->GetReviewDocument();
    // A PDA result is loaded, so the bar belongs in the window.
    auto* entry = new RvData;
    entry->m_pResult = new ResultPDA;
    entry->m_pResult->resultType = 3;
    doc->m_entries.Add(entry);
    // The entry was put into the document directly, so the bars are arranged by an explicit call.
    results->ArrangeBars();
    ASSERT_TRUE(results->GetSpectrumToolBar().IsVisible());
    results->SendMessage(WM_COMMAND, ID_VIEW_SPECTRUM_TOOLBAR, 0);
    // The choice is held in the document, which outlives the result window; that is how the next
    // window learns of it.
    EXPECT_EQ(doc->m_nSpectrumBarShown, 0);
    EXPECT_FALSE(results->GetSpectrumToolBar().IsVisible());

    results->SendMessage(WM_CLOSE, 0, 0);
    Deliver();
    ASSERT_EQ(MDIFrameWnd::FindResultsFrame(), nullptr);
    frame->OnReviewSideCommand(ID_RESULTS_WINDOW);
    Deliver();
    // The old pointer is stale once the window has closed, so it must be fetched again before any
    // use.
    results = dynamic_cast<ResultFrame*>(MDIFrameWnd::FindResultsFrame());
    ASSERT_NE(results, nullptr);
    // The PDA entry is still loaded, which alone would show the bar, so only the remembered choice
    // can hide it.
    EXPECT_FALSE(results->GetSpectrumToolBar().IsVisible());
    results->SendMessage(WM_COMMAND, ID_VIEW_SPECTRUM_TOOLBAR, 0);
    EXPECT_TRUE(results->GetSpectrumToolBar().IsVisible());
    EXPECT_EQ(doc->m_nSpectrumBarShown, 1);
}

TEST_F(ResultWindowTest, TheSpectrumButtonsStepThroughTheSelectedPeaksSpectraAndSayWhereTheyEnd)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    ReviewDoc* doc = app->GetReviewDocument();
    auto* entry = new RvData;
    auto* pda = new ResultPDA;
    pda->resultType = Result::kPdaResultType;
    pda->peaks.resize(2);
    // The purity list runs parallel to the peaks: peak 0 has no spectra and peak 1 has three, with
    // indexes 0 to 2.
    pda->purity.resize(2);
    pda->purity[1].spectra.resize(3);
    entry->m_pResult = pda;
    entry->m_nSelPeak = 1;
    entry->m_nSel4 = 0;
    doc->m_entries.Add(entry);
    doc->m_pCurrentEntry = entry;
    // Asks for a command's state the way a menu or tool bar does, by routing an update message
    // through the result window.
    const auto enabled = [&](UINT command) {
        EnableProbe probe;
        probe.m_nID = command;
        results->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.enabled == TRUE;
    };
    // Sends the command whatever its update state, so the handler itself has to refuse a step that
    // is not available.
    const auto run = [&](UINT command) { results->SendMessage(WM_COMMAND, command, 0); };

    EXPECT_FALSE(enabled(ID_PREVIOUS_PEAK_SPECTRUM));
    EXPECT_TRUE(enabled(ID_NEXT_PEAK_SPECTRUM));
    run(ID_NEXT_PEAK_SPECTRUM);
    run(ID_NEXT_PEAK_SPECTRUM);
    // Two steps from 0 reach index 2, the last of the three spectra; the further step below must
    // leave it there.
    EXPECT_EQ(entry->m_nSel4, 2);
    EXPECT_FALSE(enabled(ID_NEXT_PEAK_SPECTRUM)) << "the last spectrum of the peak";
    run(ID_NEXT_PEAK_SPECTRUM);
    EXPECT_EQ(entry->m_nSel4, 2);
    run(ID_PREVIOUS_PEAK_SPECTRUM);
    EXPECT_EQ(entry->m_nSel4, 1);
    EXPECT_TRUE(enabled(ID_PREVIOUS_PEAK_SPECTRUM));

    // A hit chosen further on can be stepped back to the first.
    entry->m_nSel5 = 1;
    EXPECT_TRUE(enabled(ID_PREVIOUS_MATCH_HIT));
    run(ID_PREVIOUS_MATCH_HIT);
    EXPECT_EQ(entry->m_nSel5, 0);
    EXPECT_FALSE(enabled(ID_PREVIOUS_MATCH_HIT));

    // A peak without measured spectra, a result that is not PDA or a busy review offer no step.
    entry->m_nSelPeak = 0;
    EXPECT_FALSE(enabled(ID_NEXT_PEAK_SPECTRUM));
    entry->m_nSelPeak = 1;
    // Only the type changes and the spectra stay, so it is the type that disables the step.
    pda->resultType = 1;
    EXPECT_FALSE(enabled(ID_PREVIOUS_PEAK_SPECTRUM));
    pda->resultType = Result::kPdaResultType;
    doc->m_bBusy = 1;
    EXPECT_FALSE(enabled(ID_PREVIOUS_PEAK_SPECTRUM));
    // Index 1 could be stepped back to 0, so an unchanged value shows that the busy state blocks
    // the command and not just its button.
    run(ID_PREVIOUS_PEAK_SPECTRUM);
    EXPECT_EQ(entry->m_nSel4, 1);
    doc->m_bBusy = 0;
}

TEST_F(ResultWindowTest, TheEditionNeverShowsTheAnnotationAndPatternBarsAndNoWindowShowsFileButtons)
{
    // The options are on, so it is the edition that keeps the two bars away; the match tabs
    // checked at the end still show.
    ASSERT_NO_FATAL_FAILURE(open(true, true));
    results->ArrangeBars();
    EXPECT_FALSE(results->GetAnnotateBar().IsVisible());
    EXPECT_FALSE(results->GetPatternToolBar().IsVisible());
    EXPECT_TRUE(results->GetMainToolBar().IsButtonHidden(ID_FILE_NEW));
    EXPECT_FALSE(results->GetMainToolBar().IsButtonHidden(ID_FILE_PRINT));
    EXPECT_EQ(shownTabs(*results->GetTopTabs()),
              (Tabs{"CPeakTableView", "MatchFormView", "PatMatchFormView"}));
}

} // namespace
