// The result audit viewer on a review: the loaded results kept in step with the review (an unsaved result
// under its chromatogram id), a result chosen in the viewer chosen in the review, the trail page limited
// by the from date, the viewer opened once per review, and its layout kept and forgotten.
#include "ReviewTestSupport.h"

#include <audit/results/AuditTableSort.h>
#include <audit/results/AuditViewMethodTabs.h>
#include <audit/results/CompareResultsTab.h>
#include <audit/results/ResultAuditView.h>
#include <audit/results/ResultTrailTab.h>
#include <audit/results/ResultTrailsTabCtrl.h>
#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <dialogs/MethodCompareFindDialog.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CDateTimeCtrl.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Supersede.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <resources/common_ids.h>
#include <resources/review_ids.h>
#include <resources/vfedit_ids.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/views/Chan2DTableView.h>
#include <review/views/ChannelTabWnd.h>
#include <tests/base-data/TestDatabase.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

// Runs the review with a logged-on project and a real viewer window. Message boxes are answered by
// a hook that notes their texts, so no test waits for a user.
class ResultAuditViewTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // Returning early leaves the members below unset, and TearDown still runs, so it has to
        // cope with a missing document, viewer or context.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before the log on, so the password check already runs under the lowest limits.
        Password::SetHashLimits(Password::HashLimits::Minimum);
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        // Zero means success. A failure here ends SetUp, and the test body is not run.
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        // The cast takes each modal window for a message box. A test that opens a dialog has to
        // install a hook that tells the two apart, as the method page test does.
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            asked.push_back(box.GetText());
            box.Answer(IDOK);
        });
        // The review opens the viewer through this replaceable function. It outlives the fixture,
        // so TearDown resets it.
        ReviewDoc::openResultAudit = [](ReviewDoc& review) -> CWnd* { return ResultAuditView::Open(review); };
        first = AnnouncePlain("UV 1");
        second = AnnouncePlain("UV 2");
        doc->m_eLoadedClass = ReviewDoc::kLoadedResults;
        // The viewer lists the results in this order, and the ids are what it goes by, so a test
        // that shows another result has to change both lists.
        doc->m_loadedIds = Ids{first->m_pResult->id, second->m_pResult->id};
        doc->m_loadedResultIds = doc->m_loadedIds;
        doc->m_pCurrentEntry = first;
    }
    void TearDown() override
    {
        // The viewer goes first, while the document, the log on and the message box hook it may
        // still use are in place.
        closeViewer();
        // The document points to a method the fixture owns, so the pointer is taken back before
        // the base class takes the document down. The method exists only if useComponents ran, and
        // then there is a document.
        if (method != nullptr)
            doc->m_pProcMeth = nullptr;
        if (CWnd* frame = tabsFrame.get())
            frame->DestroyWindow();
        ReviewDoc::openResultAudit = nullptr;
        // The hook holds `this` and would be called on a dead fixture by the next modal window.
        AfxSetModalHook({});
        // The current context is a plain pointer to the one reset on the next line, so it is
        // cleared first.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        ReviewTest::TearDown();
    }
    // Nothing to find when SetUp was skipped (no PostgreSQL) and made no document.
    ResultAuditView* viewer() const
    {
        return doc != nullptr ? dynamic_cast<ResultAuditView*>(doc->GetAuditView()) : nullptr;
    }
    void closeViewer()
    {
        // Destroying the frame takes the view with it; without an open viewer there is nothing to
        // do.
        if (ResultAuditView* view = viewer())
            view->GetParentFrame()->DestroyWindow();
    }
    // Needs an open viewer. A key is the result's id, or its chromatogram's id while the result is
    // not stored, so the list shows which of the two each row stands for.
    std::vector<quint32> listedKeys() const
    {
        std::vector<quint32> keys;
        TableControl* table = viewer()->ResultsTable();
        for (int row = 0; row < table->Table().NumRows(); ++row)
            keys.push_back(static_cast<const CheckedResult*>(table->Table().GetRow(row))->Key());
        return keys;
    }
    quint32 selectedKey() const
    {
        TableControl* table = viewer()->ResultsTable();
        const std::vector<int> rows = table->Table().GetSelectedRows();
        // Zero stands for no selected row as well as for several, so a check against a real id
        // also proves that exactly one row is selected.
        return rows.size() == 1 ? static_cast<const CheckedResult*>(table->Table().GetRow(rows[0]))->Key() : 0;
    }
    // Page 0 is the trail and page 1 the comparison; the processing method follows as page 2. Null
    // if the page is of another type.
    ResultTrailTab* trailPage() const { return dynamic_cast<ResultTrailTab*>(viewer()->Tabs()->Page(0)); }
    // The channel tables in a frame of their own, as the review window holds them.
    void openChannelTables()
    {
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(ChannelTabWnd);
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        tabsFrame = CWnd::Guard(frame);
        ASSERT_TRUE(frame->Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0, 0,
                                  &creation));
        // The initial update is sent by hand, as no document template opens this frame.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    }
    // Puts the text into the control and no more: the pages change when the test calls ApplyDate.
    void typeFromDate(const OraDate& date)
    {
        auto* control = dynamic_cast<CDateTimeCtrl*>(viewer()->GetDlgItem(IDC_RESULT_AUDIT_FROM));
        ASSERT_NE(control, nullptr);
        control->SetWindowText(date.ShortDateText());
    }

    CompareResultsTab* comparePage() const { return dynamic_cast<CompareResultsTab*>(viewer()->Tabs()->Page(1)); }
    // Sends the update request along the viewer's command route, the way the framework asks before
    // it shows a menu item, and reads the answer from the command object.
    bool viewerEnabled(UINT id) const
    {
        CTestCmdUI ui;
        ui.m_nID = id;
        viewer()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.m_bEnabled != FALSE;
    }
    // The review's processing method: one with these components.
    void useComponents(const std::vector<CString>& names)
    {
        // The fixture keeps the method, as the document gets a plain pointer. The order of the
        // names is the order of the component list, so the first one is compared at the start.
        method = std::make_unique<ProcMethLC>();
        ProcMethParams params;
        params.components.resize(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            params.components[i].name = names[i];
        params.Encode(*method);
        doc->m_pProcMeth = method.get();
    }
    // A result of the first result's chromatogram with peaks "B" and "C", stored, replacing `replaces`.
    std::unique_ptr<Result> storeOnFirst(double areaOfC, quint32 replaces)
    {
        const Result& like = *first->m_pResult;
        auto result = std::make_unique<Result>();
        // Chromatogram, injection, sample set and channel are taken over so that the new result
        // belongs to the same data as the first one.
        result->chromId = like.chromId;
        result->injId = like.injId;
        result->sampleSetId = like.sampleSetId;
        result->channel = like.channel;
        result->previousId = replaces;
        Peak b, c;
        b.number = 1;
        b.name = "B";
        b.area = 1.0;
        c.number = 2;
        c.name = "C";
        c.area = areaOfC;
        // "B" is at index 0 and "C" at index 1, which the comparison test relies on when it sets
        // criteria on peaks[1].
        result->peaks = {b, c};
        // Storing gives the result the id that the callers read afterwards.
        EXPECT_EQ(result->Store(), 0);
        return result;
    }
    // The peak table's rows as the ids of the results they belong to.
    std::vector<quint32> comparedResults() const
    {
        std::vector<quint32> ids;
        TableControl* table = comparePage()->PeakTable();
        for (int row = 0; row < table->Table().NumRows(); ++row)
            ids.push_back(static_cast<const ComparedPeakRow*>(table->Table().GetRow(row))->resultId);
        return ids;
    }
    // Looks the row up by id, so a test need not know how the table is sorted; -1 when the result
    // is not listed.
    int rowOfResult(quint32 id) const
    {
        TableControl* table = comparePage()->ResultsTable();
        for (int row = 0; row < table->Table().NumRows(); ++row)
            if (static_cast<const CheckedResult*>(table->Table().GetRow(row))->id == id)
                return row;
        return -1;
    }

    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<ProcMethLC> method;
    CWnd::Guard tabsFrame;
    // The texts of the message boxes shown so far, oldest first.
    std::vector<CString> asked;
    RvData* first = nullptr;
    RvData* second = nullptr;
};

TEST_P(ResultAuditViewTest, TheViewerOpensOncePerReview)
{
    EXPECT_TRUE(Enabled(ID_SHOW_RESULT_AUDIT));
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    // 300 x 200 dialog units for the pages, bars and status line; the menu bar on top of that.
    CFrameWnd* frame = viewer()->GetParentFrame();
    CRect expected(0, 0, 300, 200);
    // Without a main window there is nothing to convert the units with, and the rectangle stays
    // 300 by 200 pixels.
    if (CWnd* main = AfxGetMainWnd())
        AfxMapDialogRect(*main, expected);
    CRect outer;
    frame->GetWindowRect(&outer);
    EXPECT_GT(frame->MenuBarHeight(), 0);
    EXPECT_EQ(outer.Height(), expected.Height() + frame->MenuBarHeight());
    EXPECT_FALSE(Enabled(ID_SHOW_RESULT_AUDIT)) << "the item is off while the viewer is open";
    Run(ID_SHOW_RESULT_AUDIT);
    // The command run a second time says that the window is open instead of opening another.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Resources::string(IDS_WINDOW_ALREADY_OPEN));

    closeViewer();
    EXPECT_EQ(doc->GetAuditView(), nullptr) << "the review forgets a closed viewer";
    EXPECT_TRUE(Enabled(ID_SHOW_RESULT_AUDIT));
    // The entries are still in the review; the loaded ids alone decide whether the command is on.
    doc->m_loadedResultIds.clear();
    EXPECT_FALSE(Enabled(ID_SHOW_RESULT_AUDIT)) << "nothing loaded, nothing to audit";
}

TEST_P(ResultAuditViewTest, AnUnsavedResultStandsInForTheStoredOneOfItsChromatogram)
{
    const quint32 firstId = first->m_pResult->id;
    const quint32 secondId = second->m_pResult->id;
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(listedKeys(), (std::vector<quint32>{firstId, secondId}));
    EXPECT_EQ(selectedKey(), firstId) << "the current result's row is selected";

    // Loading again for the same current result keeps the very rows.
    const CheckedResult* before = viewer()->Checked()[0].get();
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, first);
    // The same address shows that the row object was kept and not built anew with equal content.
    EXPECT_EQ(viewer()->Checked()[0].get(), before);

    // The first result processed again and not stored: it is listed under its chromatogram id.
    first->m_pResult->previousId = firstId;
    // Without an id the result counts as not stored. Its previousId still names the stored result,
    // whose row it takes, so the list stays at two.
    first->m_pResult->id = GetNULL_IDENT();
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, first);
    const quint32 chrom = first->m_pResult->chromId;
    EXPECT_EQ(listedKeys(), (std::vector<quint32>{chrom, secondId}));
    EXPECT_EQ(selectedKey(), chrom);
}

TEST_P(ResultAuditViewTest, AResultChosenInTheViewerBecomesTheReviewsCurrentOne)
{
    openChannelTables();
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    TableControl* table = viewer()->ResultsTable();
    // The row is found by its key, not assumed to be the second.
    int row = -1;
    for (int i = 0; i < table->Table().NumRows(); ++i)
        if (static_cast<const CheckedResult*>(table->Table().GetRow(i))->Key() == second->m_pResult->id)
            row = i;
    ASSERT_GE(row, 0);
    // The old selection is dropped first so that one row is selected, which selectedKey needs to
    // give an id.
    table->Table().ClearSelected(false);
    table->Table().SelectRow(nullptr, row, true);
    EXPECT_EQ(doc->m_pCurrentEntry, second);
    EXPECT_EQ(selectedKey(), second->m_pResult->id) << "the viewer follows the review's current result";
}

TEST_P(ResultAuditViewTest, TheTrailPageListsTheRecordsOnOrAfterTheFromDate)
{
    ASSERT_EQ(AuditorBase::CreateKeyed(60, AuditorBase::MakeResultRecordKey(first->m_pResult->id), "stored"), 0);
    // This record belongs to a result that is not current. It must stay off the page, so the count
    // of one below also checks the choice by result.
    ASSERT_EQ(AuditorBase::CreateKeyed(60, AuditorBase::MakeResultRecordKey(second->m_pResult->id), "other"), 0);
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    ASSERT_NE(trailPage(), nullptr);
    // Without a main window the frame opens in pixels for dialog units: as large as it would be.
    viewer()->GetParentFrame()->MoveWindow(0, 0, 640, 480);
    CRect page, tabs;
    trailPage()->GetWindowRect(&page);
    viewer()->Tabs()->GetWindowRect(&tabs);
    // Compared with the tabs' width instead of a fixed number, as the exact size depends on the
    // window's borders and fonts.
    EXPECT_GT(page.Width(), tabs.Width() / 2) << "the page fills the room below the tabs";
    EXPECT_GT(page.Height(), 40);
    EXPECT_TRUE(trailPage()->IsWindowVisible());
    ASSERT_EQ(trailPage()->Trails().size(), 1u);
    EXPECT_EQ(trailPage()->Trails()[0].object, CString("stored"));
    EXPECT_EQ(trailPage()->Table()->Table().NumRows(), 1);

    // The records were written just now, so a from date of tomorrow leaves them all out.
    OraDate tomorrow = OraDate::GetCurrentDateTime(CString());
    tomorrow.AddDays(1);
    typeFromDate(tomorrow);
    viewer()->ApplyDate();
    EXPECT_TRUE(trailPage()->Trails().empty());
    EXPECT_EQ(trailPage()->Table()->Table().NumRows(), 0);
}

TEST_P(ResultAuditViewTest, TheStoredLayoutKeepsTheFromDateAndResetForgetsIt)
{
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    // With no stored layout the date starts three months back.
    const OraDate byDefault = viewer()->Tabs()->FromDate();
    EXPECT_EQ(byDefault.DateTime().date(), QDate::currentDate().addMonths(-3));
    const OraDate chosen(QDateTime(QDate(2020, 3, 4), QTime(0, 0)));
    typeFromDate(chosen);
    viewer()->ApplyDate();
    // The layout is kept when it is stored explicitly, and it is read back by a new viewer after
    // this one is closed.
    ASSERT_EQ(viewer()->StoreLayout(), 0);

    closeViewer();
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->Tabs()->FromDate().DateTime().date(), QDate(2020, 3, 4));

    viewer()->ResetLayout();
    EXPECT_EQ(viewer()->Tabs()->FromDate().DateTime().date(), QDate::currentDate().addMonths(-3));
    // Resetting also deletes the stored preference, so the default would hold for the next viewer
    // too.
    EXPECT_EQ(Pref::FetchPref(ResultAuditView::kLayoutOwner, ResultAuditView::kLayoutName), nullptr);
    EXPECT_EQ(listedKeys().size(), 2u) << "the results stay listed";
}

TEST_P(ResultAuditViewTest, TheComparisonPageComparesTheChosenComponentOfTickedSupersededResults)
{
    // R3 replaced R1, and R2 too; R3's peak "C" lies above its area limit.
    const std::unique_ptr<Result> r1 = storeOnFirst(5.0, GetNULL_IDENT());
    const std::unique_ptr<Result> r2 = storeOnFirst(6.0, GetNULL_IDENT());
    std::unique_ptr<Result> r3 = storeOnFirst(7.0, r1->id);
    // A result has room for one previousId, which R3 uses for R1. That it also replaced R2 is
    // recorded by a row of its own.
    ASSERT_EQ(Supersede::Row("RESULT", r2->id, r3->id), 0);
    // The limits of 0.0 to 6.0 apply to field 30631, the area. R3's peak C has 7.0 and lies
    // outside; R1's has 5.0 and no criteria at all.
    r3->peaks[1].criteria.Set(30631, 0.0, 6.0);
    const quint32 r3Id = r3->id;
    // Ownership goes with the hint. The plain pointer is kept to find the entry the document made
    // for the result.
    Result* shown = r3.release();
    doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, shown);
    doc->m_pCurrentEntry = doc->m_entries.EntryOf(shown);
    // R3 takes the place of the first result among the loaded ones.
    doc->m_loadedIds = Ids{r3Id, second->m_pResult->id};
    doc->m_loadedResultIds = doc->m_loadedIds;
    useComponents({"C", "B"});

    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    CompareResultsTab* page = comparePage();
    ASSERT_NE(page, nullptr);
    // The comparison page exists already, but its commands follow the page that is shown.
    EXPECT_FALSE(viewerEnabled(ID_RESULT_COMPARE_TOGGLE_ALL)) << "the trail page has nothing to compare";
    viewer()->Tabs()->SelectPage(1);
    EXPECT_TRUE(viewerEnabled(ID_RESULT_COMPARE_TOGGLE_ALL));
    EXPECT_TRUE(viewerEnabled(ID_RESULT_COMPARE_TOGGLE_HIGHLIGHT));

    std::vector<quint32> listed;
    for (const auto& result : page->Results())
        listed.push_back(result->id);
    EXPECT_EQ(listed, (std::vector<quint32>{r3Id, r1->id, r2->id})) << "the current result, then the replaced";
    // At the start the current result alone is ticked, so the replaced ones are listed without
    // adding peaks.
    EXPECT_EQ(comparedResults(), (std::vector<quint32>{r3Id})) << "component C of the current result only";

    // Ticking R1 adds its peak C; the areas differ, the names do not.
    page->SetCompared(rowOfResult(r1->id), true);
    EXPECT_EQ(comparedResults(), (std::vector<quint32>{r3Id, r1->id}));
    TableControl* peaks = page->PeakTable();
    // Row 0 is R3 and row 1 is R1. Their areas of 7.0 and 5.0 differ and are highlighted; the name
    // is "C" in both.
    EXPECT_TRUE(peaks->IsDataHighlighted(0, 30631));
    EXPECT_FALSE(peaks->IsDataHighlighted(0, 30623));
    EXPECT_TRUE(peaks->IsDataFaulted(0, 30631)) << "R3's area lies outside its criteria";
    EXPECT_FALSE(peaks->IsDataFaulted(1, 30631));

    // Sent to the viewer's window as a menu choice would be, so the route from the viewer to the
    // shown page is tested too.
    viewer()->SendMessage(WM_COMMAND, ID_RESULT_COMPARE_TOGGLE_ALL);
    EXPECT_FALSE(page->ShowsAll());
    const ColDefs& cols = peaks->Table().GetDefTable().cols;
    EXPECT_TRUE(cols.Get(30631)->visible) << "a differing column stays";
    EXPECT_FALSE(cols.Get(30623)->visible) << "the same name everywhere is hidden";
    viewer()->SendMessage(WM_COMMAND, ID_RESULT_COMPARE_TOGGLE_HIGHLIGHT);
    // The areas still differ; just the marking is off.
    EXPECT_FALSE(peaks->IsDataHighlighted(0, 30631));
    viewer()->SendMessage(WM_COMMAND, ID_RESULT_COMPARE_TOGGLE_ALL);
    EXPECT_TRUE(peaks->Table().GetDefTable().cols.Get(30623)->visible);

    // Another component, and R1 unticked: R3's peak B alone.
    page->ComponentList()->SetCurSel(1);
    // SetCurSel sends no notification, so the page is told by hand.
    page->ComponentChanged();
    page->SetCompared(rowOfResult(r1->id), false);
    EXPECT_EQ(comparedResults(), (std::vector<quint32>{r3Id}));
    // Index 1 of the component list is "B", the second name given to useComponents.
    EXPECT_EQ(static_cast<const ComparedPeakRow*>(peaks->Table().GetRow(0))->name, CString("B"));

    // From tomorrow on, no replaced result is listed.
    OraDate tomorrow = OraDate::GetCurrentDateTime(CString());
    tomorrow.AddDays(1);
    typeFromDate(tomorrow);
    viewer()->ApplyDate();
    // The from date limits the replaced results; the current one stays whatever the date.
    ASSERT_EQ(page->Results().size(), 1u);
    EXPECT_EQ(page->Results()[0]->id, r3Id);
}

TEST_P(ResultAuditViewTest, EveryBuildOfTheCriteriaColumnsReplacesTheEarlierOnes)
{
    first->m_pResult->peaks[0].name = "C";
    // One criterion on one field, so a correct build has exactly one criteria column.
    first->m_pResult->peaks[0].criteria.Set(30631, 0.0, 6.0);
    useComponents({"C"});
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    CompareResultsTab* page = comparePage();
    ASSERT_NE(page, nullptr);
    TableControl* peaks = page->PeakTable();
    // The definition is changed in a copy and set back, so the table takes it over as a whole.
    DefTable withCriteria = peaks->Table().GetDefTable();
    withCriteria.criteria = DefTable::kCriteriaColumns;
    peaks->Table().SetDefTable(withCriteria);
    const auto criteriaColumns = [peaks] {
        std::vector<int> ids;
        for (const ColDef& col : peaks->Table().GetDefTable().cols)
            if (PeakCriteriaColumns::IsCriteriaField(col.fieldId))
                ids.push_back(col.fieldId);
        return ids;
    };
    // A build that added columns without dropping the earlier ones would pass the first time and
    // show two the second time.
    for (int build = 0; build < 2; ++build) {
        page->ComponentChanged();
        const std::vector<int> ids = criteriaColumns();
        ASSERT_EQ(ids.size(), 1u) << "build " << build;
        const int area = peaks->Table().GetDefTable().cols.Find(30631);
        EXPECT_EQ(peaks->Table().GetDefTable().cols.Find(ids[0]), area + 1) << "beside the area";
    }
}

TEST_P(ResultAuditViewTest, AMethodPageComparesTheVersionsStoredUpToTheResult)
{
    // Three versions of the processing method before the result, a fourth after it.
    std::vector<quint32> versions;
    // The same object is stored again and again: each Store makes a new version with an id of its
    // own, which is noted in `versions`.
    std::unique_ptr<ProcMeth> stored = ProcMeth::Make(1);
    stored->SetName("Peaks");
    const auto storeVersion = [&versions, &stored](double threshold) {
        ProcMethParams params;
        params.intParam.threshold = threshold;
        params.Encode(*stored);
        EXPECT_EQ(stored->Store("admin"), 0);
        versions.push_back(stored->GetId());
    };
    for (double threshold : {10.0, 20.0, 30.0})
        storeVersion(threshold);
    // The lambda's EXPECT does not stop the test, and the code below needs three stored versions
    // to index.
    ASSERT_FALSE(HasFailure());
    const Result& like = *first->m_pResult;
    auto made = std::make_unique<Result>(like);
    // Clearing the id of the copy makes Store write a new result instead of touching the first
    // one.
    made->id = GetNULL_IDENT();
    // The middle version, with the threshold of 20.0: neither the oldest nor the newest, so
    // picking either by mistake would show.
    made->procMethId = versions[1];
    ASSERT_EQ(made->Store(), 0);
    // The order counts: the fourth version has to be stored after the result to be left off its
    // page.
    storeVersion(40.0);
    Result* shown = made.release();
    doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, shown);
    doc->m_pCurrentEntry = doc->m_entries.EntryOf(shown);
    doc->m_loadedIds = Ids{shown->id};
    doc->m_loadedResultIds = doc->m_loadedIds;

    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    // The review passes this command on to the viewer, and it is on when the shown page can
    // search.
    EXPECT_FALSE(Enabled(ID_EDIT_FIND)) << "the review's Find Next: nothing to find on the trail page";
    viewer()->Tabs()->SelectPage(2);
    auto* page = dynamic_cast<AuditViewProcMethodTab*>(viewer()->Tabs()->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Enabled(ID_EDIT_FIND));
    EXPECT_TRUE(viewerEnabled(ID_RESULT_METHOD_FIND));
    EXPECT_FALSE(viewerEnabled(ID_RESULT_COMPARE_TOGGLE_ALL));
    std::vector<quint32> listed;
    for (const MethodSummary& version : page->Versions())
        listed.push_back(version.id);
    EXPECT_EQ(listed, (std::vector<quint32>(versions.begin(), versions.begin() + 3)))
        << "the version stored after the result is not listed";
    EXPECT_EQ(page->FirstId(), versions[1]) << "the result's own version";
    TableInteractor& fields = page->FieldsTable()->Table();
    EXPECT_FALSE(fields.GetDefTable().cols.Get(MethodDiffs::kSecondField)->visible) << "one version";

    TableInteractor& rows = page->VersionsTable()->Table();
    // Row 1, the result's own version, was chosen already. First and second go by the order of the
    // rows, not of the clicks, so the older version becomes the first.
    rows.SelectRow(nullptr, 0, true);
    EXPECT_EQ(page->FirstId(), versions[0]);
    EXPECT_EQ(page->SecondId(), versions[1]);
    EXPECT_TRUE(fields.GetDefTable().cols.Get(MethodDiffs::kSecondField)->visible) << "two versions";
    // Row 1 was chosen before row 0, so it is the one let go, and rows 0 and 2 remain.
    rows.SelectRow(nullptr, 2, true);
    EXPECT_EQ(page->FirstId(), versions[0]) << "the third chosen lets go of the first chosen";
    EXPECT_EQ(page->SecondId(), versions[2]);
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{0, 2}));
    // The page compares two versions at most. The refusal has to leave the earlier pair as it was.
    rows.SelectAllRows();
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{0, 2})) << "selecting all of three versions is refused";
    EXPECT_EQ(page->FirstId(), versions[0]);
    EXPECT_EQ(page->SecondId(), versions[2]);

    viewer()->SendMessage(WM_COMMAND, ID_RESULT_METHOD_TOGGLE_ALL);
    // The loop below would pass on an empty list, and the search further down takes its text from
    // the first row.
    ASSERT_FALSE(page->Diffs().Rows().empty());
    for (const MethodDiffRow& row : page->Diffs().Rows())
        EXPECT_TRUE(row.differs) << row.field.toQString().toStdString();

    // Find next before any search finds nothing and says nothing.
    asked.clear();
    Run(ID_EDIT_FIND);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(page->Diffs().IsFound());

    // Text taken from a row that is shown, so the search is bound to find it.
    CString lookFor = page->Diffs().Rows().front().first;
    // Replaces the fixture's hook, which takes each window for a message box. The search text is
    // held by reference, so changing it later changes what the same hook types.
    AfxSetModalHook([this, &lookFor](CWnd& modal) {
        if (dynamic_cast<MethodCompareFindDialog*>(&modal) != nullptr) {
            modal.GetDlgItem(IDC_COMPARE_FIND_TEXT)->SetWindowText(lookFor);
            // Presses the dialog's own button, so the search runs through the dialog as it would
            // for a user.
            modal.SendMessage(WM_COMMAND, IDC_COMPARE_FIND_NEXT);
            return;
        }
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        asked.push_back(box.GetText());
        box.Answer(IDOK);
    });
    viewer()->SendMessage(WM_COMMAND, ID_RESULT_METHOD_FIND);
    EXPECT_TRUE(page->Diffs().IsFound());
    EXPECT_FALSE(page->Highlights()) << "found cells show instead of the differing rows";
    // From the review, as from the viewer: found again (going round to the top when needed).
    Run(ID_EDIT_FIND);
    EXPECT_TRUE(page->Diffs().IsFound());
    EXPECT_TRUE(asked.empty());

    lookFor = "no field holds this";
    viewer()->SendMessage(WM_COMMAND, ID_RESULT_METHOD_FIND);
    EXPECT_FALSE(page->Diffs().IsFound());
    // A failed search is reported in one message box that names the text looked for.
    ASSERT_EQ(asked.size(), 1u) << "said once";
    EXPECT_NE(asked[0].Find(lookFor), -1);
}

KW_MODEL_BACKENDS(ResultAuditViewTest);

TEST(AuditTableSortTest, VialTextsSortByValueAndLongTextsSafely)
{
    EXPECT_LT(AuditTableSort::CompareVialTexts("9", "10"), 0);
    EXPECT_LT(AuditTableSort::CompareVialTexts("10", "100.5"), 0);
    EXPECT_LT(AuditTableSort::CompareVialTexts("9.5", "10"), 0) << "numbers by value, not by length";
    // The leading blank does not count.
    EXPECT_EQ(AuditTableSort::CompareVialTexts("7", " 7"), 0);
    // Neither text is a number, so the length decides: three characters come before six, although
    // "1" sorts before "A".
    EXPECT_LT(AuditTableSort::CompareVialTexts("A,1", "1:A,10"), 0) << "texts right-aligned: shorter first";
    // Forty digits are more than a 64-bit integer can hold, so the comparison must not depend on
    // the value fitting into one.
    const CString longer(std::string(40, '9').c_str());
    EXPECT_GT(AuditTableSort::CompareVialTexts(longer, "100.5"), 0);
    // The same letter throughout, one character more: the length still decides beyond forty
    // characters.
    EXPECT_LT(AuditTableSort::CompareVialTexts(CString(std::string(40, 'A').c_str()),
                                               CString(std::string(41, 'A').c_str())),
              0);

    struct Vial
    {
        CString text;
    };
    FieldDef field(AuditTableSort::kVialField, FieldTypeCString, 0, 40, 0, 0.0, 0.0, true, 0, 0, "", "");
    Vial a{"100.5"}, b{"9"}, c{"10"}, d{"9"};
    std::vector<Vial*> rows{&a, &b, &c, &d};
    AuditTableSort::Sort(rows, field, false);
    // Both "9" rows tie, and b stays before d as given; then come 10 and 100.5.
    EXPECT_EQ(rows, (std::vector<Vial*>{&b, &d, &c, &a})) << "equal values keep their order";
    AuditTableSort::Sort(rows, field, true);
    // Descending is not the ascending list reversed: b still comes before d, so ties have to be
    // kept in order in both directions.
    EXPECT_EQ(rows, (std::vector<Vial*>{&a, &c, &b, &d}));

    // Another text column sorts by keys fetched once, in the order the field's own comparison gives:
    // empty first, case ignored, equal texts in their order.
    FieldDef text(1, FieldTypeCString, 0, 40, 0, 0.0, 0.0, true, 0, 0, "", "");
    Vial beta{"beta"}, empty{""}, upper{"Alpha"}, lower{"alpha"};
    std::vector<Vial*> texts{&beta, &empty, &upper, &lower};
    std::vector<Vial*> byField = texts;
    // The expected order is worked out with the field's own Compare and a stable sort, so the sort
    // by fetched keys is checked against it and not just against a fixed list.
    std::stable_sort(byField.begin(), byField.end(),
                     [&text](const Vial* x, const Vial* y) { return text.Compare(x, y) < 0; });
    AuditTableSort::Sort(texts, text, false);
    EXPECT_EQ(texts, (std::vector<Vial*>{&empty, &upper, &lower, &beta}));
    EXPECT_EQ(texts, byField);
    AuditTableSort::Sort(texts, text, true);
    // "Alpha" and "alpha" are equal when case is ignored, so they keep their order here as well.
    EXPECT_EQ(texts, (std::vector<Vial*>{&beta, &upper, &lower, &empty}));

    EXPECT_TRUE(AuditTableSort::MaySort(0, 2));
    EXPECT_FALSE(AuditTableSort::MaySort(0, 1)) << "one row does not sort";
    // Each of these flag values alone prevents sorting even with five rows, while the value 1 does
    // not.
    for (unsigned flag : {2u, 4u, 8u})
        EXPECT_FALSE(AuditTableSort::MaySort(flag, 5));
    EXPECT_TRUE(AuditTableSort::MaySort(1, 5));
}

} // namespace
} // namespace reviewtest
