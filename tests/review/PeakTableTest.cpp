// The peak table: the layout each kind of result shows in, the area and height headings a channel's units
// give, peaks selected in step with the document, and several peaks deleted with one Undo state.
#include "ReviewTestSupport.h"

#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultCE.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>
#include <resources/integrate_ids.h>
#include <resources/resultviews_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/ReviewHints.h>
#include <review/results/CPeakTableView.h>
#include <review/results/PeakCriteriaColumns.h>
#include <review/results/PeakTableChoice.h>
#include <review/results/ReviewTableDefs.h>
#include <views/DefTable.h>

namespace reviewtest {
namespace {

// One row of the layout table. The case holds a factory instead of a finished result, so each case
// gets a fresh object and nothing is shared between cases.
struct LayoutCase
{
    const char* name;
    std::function<std::unique_ptr<Result>()> make;
    peaktables::Conditions conditions;
    const char* layout;
};

// Takes ownership of the result, attaches an empty ResultLS and hands the same object back. The
// choice under test therefore sees that a light-scattering result is present, without any values
// in it.
std::unique_ptr<Result> withLs(std::unique_ptr<Result> result)
{
    result->SetLsResult(std::make_unique<ResultLS>());
    return result;
}

// The cases come in near-pairs that differ in one condition, so a wrong precedence in ChooseName
// shows up as one named failure. Keep both halves of a pair when changing one.
TEST(PeakTableChoiceTest, EachKindOfResultShowsInItsLayout)
{
    const peaktables::Conditions plain;
    // Designated initializers leave the other conditions at their defaults, so each of these
    // objects differs from plain only in what it names.
    const peaktables::Conditions lsOption{.lightScatteringOption = true};
    const peaktables::Conditions edition{.edition = true};
    const peaktables::Conditions editionAutoTest{.edition = true, .editionAutoTest = true};
    const peaktables::Conditions subOfMain{.subOfCurrentMain = true};
    // The light-scattering layouts need both the option and an attached result: GPCV with the
    // result but no option stays plain, and so does GPC with the option but no result. ResultMS
    // keeps its own layout even with both. With subOfMain set, a ResultLS still gets the general
    // sub-result layout, while a ResultSub gets the LC one.
    const LayoutCase cases[] = {
        {"MS, whatever it carries", [] { return withLs(std::make_unique<ResultMS>()); }, lsOption,
         "ReviewPeakMsTableDefs"},
        {"CE", [] { return std::make_unique<ResultCE>(); }, plain, "ReviewPeakCeTableDefs"},
        {"PDA", [] { return std::make_unique<ResultPDA>(); }, plain, "ReviewPeakPdaTableDefs"},
        {"PDA with LS and the option", [] { return withLs(std::make_unique<ResultPDA>()); }, lsOption,
         "ReviewPeakPdaLsTableDefs"},
        {"PDA in the edition", [] { return std::make_unique<ResultPDA>(); }, edition,
         "ReviewPeakLcTableDefs"},
        {"PDA in the edition's auto-test", [] { return std::make_unique<ResultPDA>(); }, editionAutoTest,
         "ReviewPeakPdaTableDefs"},
        {"GPCV with LS and the option", [] { return withLs(std::make_unique<ResultGPCV>()); }, lsOption,
         "ReviewPeakGpcvLsTableDefs"},
        {"GPCV with LS, no option", [] { return withLs(std::make_unique<ResultGPCV>()); }, plain,
         "ReviewPeakGpcvTableDefs"},
        {"GPC with LS and the option", [] { return withLs(std::make_unique<ResultGPC>()); }, lsOption,
         "ReviewPeakGpcLsTableDefs"},
        {"GPC", [] { return std::make_unique<ResultGPC>(); }, lsOption, "ReviewPeakGpcTableDefs"},
        {"LS", [] { return std::make_unique<ResultLS>(); }, subOfMain, "ReviewPeakSubTableDefs"},
        {"sub-result of the current main result", [] { return std::make_unique<ResultSub>(); }, subOfMain,
         "ReviewPeakLcSubTableDefs"},
        {"sub-result of another result", [] { return std::make_unique<ResultSub>(); }, plain,
         "ReviewPeakSubTableDefs"},
        {"LC with LS and the option", [] { return withLs(std::make_unique<Result>()); }, lsOption,
         "ReviewPeakLcLsTableDefs"},
        {"LC", [] { return std::make_unique<Result>(); }, lsOption, "ReviewPeakLcTableDefs"},
    };
    // The temporary returned by make() lives until the whole comparison is done, so the raw
    // pointer passed to ChooseName stays valid for the call.
    for (const LayoutCase& c : cases)
        EXPECT_STREQ(peaktables::ChooseName(c.make().get(), c.conditions), c.layout) << c.name;
    // No result at all falls back to the LC layout, so the table has columns even with nothing to
    // show.
    EXPECT_STREQ(peaktables::ChooseName(nullptr, plain), "ReviewPeakLcTableDefs");
}

class PeakTableTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        // The base fixture may skip or fail, and a return inside it does not stop this function.
        // The check that follows has to come before the first use of doc.
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context = std::make_unique<ProjectContext>(m_location);
        // The administrator may see every peak field, area and height among them.
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        // Only a raw pointer is registered here; the fixture keeps ownership. TearDown has to
        // clear it before the context is destroyed.
        ProjectContext::SetCurrent(context.get());
        doc->OnLogOn();
        // Message boxes are answered with OK so that no test waits for a user. The cast is
        // unchecked, so a test that opens another kind of modal window must install its own hook.
        AfxSetModalHook([](CWnd& modal) { static_cast<CMessageBoxWnd&>(modal).Answer(IDOK); });
        if (doc->m_pProcMeth == nullptr)
            doc->ResetMethodSetAndMethod();
        // The settings are a local object and reach the document's method only through Encode. The
        // row and peak counts of three in the tests below depend on them.
        ProcMethParams params;
        params.intParam.peakWidth = 0.2;
        params.intParam.threshold = 5.0;
        params.Encode(*doc->m_pProcMeth);
    }
    void TearDown() override
    {
        // The frame goes first, while the document its view is attached to still exists. The
        // pointer is null when a test opened no table.
        if (CWnd* frame = tableFrame.get())
            frame->DestroyWindow();
        AfxSetModalHook({});
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        // Released last, after the base fixture has taken its own objects down and after the
        // current-context pointer was cleared.
        context.reset();
    }
    // The current entry: a stored channel of three Gaussian peaks in `units` scaled by `scale`, integrated.
    RvData* IntegratedEntry(const char* units = "mV", double scale = 1.0)
    {
        std::unique_ptr<Chrom2D> chrom = StoreThreePeakChrom(units, scale);
        RvData* entry = AnnounceCurrent(*chrom, {});
        Run(ID_REVIEW_INTEGRATE);
        // Drops whatever undo state the integration left, so the count of 1 expected by the
        // deletion tests comes from the deletion alone.
        doc->EmptyUndoRedo();
        return entry;
    }
    // The peak table in a frame of its own on the document.
    CPeakTableView* OpenTable()
    {
        CCreateContext creation;
        // The frame creates the view itself from this class and attaches it to the document, which
        // is why no view is constructed here.
        creation.m_pNewViewClass = RUNTIME_CLASS(CPeakTableView);
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        // The guard is set before Create, so TearDown can still find the frame when creation or a
        // later check fails.
        tableFrame = CWnd::Guard(frame);
        EXPECT_TRUE(frame->Create(nullptr, "Peaks", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0, 0,
                                  &creation));
        // The initial update is sent by hand, since the frame is created directly and no document
        // template does it. The view fills itself on this message.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        // Gives null if the pane is not a peak table; callers assert on it before use.
        return dynamic_cast<CPeakTableView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    }
    // Returns the label of the first column showing the field, or -1 if the layout has none, which
    // then fails the comparison with the expected label.
    static int LabelOf(CPeakTableView& table, int fieldId)
    {
        for (const ColDef& column : table.Table().GetDefTable().cols)
            if (column.fieldId == fieldId)
                return column.labelId;
        return -1;
    }

    std::unique_ptr<ProjectContext> context;
    CWnd::Guard tableFrame;
};

TEST_P(PeakTableTest, APicoampereChannelNamesItsUnitsOnlyWhenItsValuesAreUnscaled)
{
    struct Case
    {
        const char* units;
        double scale;
        int heightLabel;
        int areaLabel;
    };
    // The second case has picoampere units but a scale of 2.0, so it falls back to the plain
    // headings. The last has a scale of 1.0 but other units, so being unscaled is not enough by
    // itself.
    const Case cases[] = {
        {"pA", 1.0, IDS_PEAK_HEIGHT_PA, IDS_PEAK_AREA_PA},
        {"PA", 2.0, IDS_PEAK_HEIGHT, IDS_PEAK_AREA},
        {"hz", 1.0, IDS_PEAK_HEIGHT_HZ, IDS_PEAK_AREA_HZ},
        {"mV", 1.0, IDS_PEAK_HEIGHT, IDS_PEAK_AREA},
    };
    // One table serves all the cases, so a heading left over from the previous channel would be
    // caught: the second case must lose the pA labels set by the first.
    CPeakTableView* table = OpenTable();
    ASSERT_NE(table, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        RvData* entry = IntegratedEntry(c.units, c.scale);
        ASSERT_NE(entry, nullptr);
        // The scale is read back as stored.
        EXPECT_EQ(entry->m_pChromDB->unitScale, c.scale);
        doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry);
        EXPECT_STREQ(table->GetTableName(), "ReviewPeakLcTableDefs");
        EXPECT_EQ(LabelOf(*table, peaktables::kHeightField), c.heightLabel);
        EXPECT_EQ(LabelOf(*table, peaktables::kAreaField), c.areaLabel);
        EXPECT_EQ(table->Table().NumRows(), 3);
    }
}

TEST_P(PeakTableTest, ARowChosenSelectsItsPeakAndAPeakChosenElsewhereSelectsItsRow)
{
    RvData* entry = IntegratedEntry();
    CPeakTableView* table = OpenTable();
    ASSERT_NE(table, nullptr);
    // Forgets the hints sent while integrating and opening the table, so that only those of the
    // selection are counted.
    recorder->seen.clear();
    table->Table().ClearSelected(false);
    // The reason is 0 here, not kProgramReason, so the selection is passed on to the document.
    // Rows and peaks are both counted from zero: row 2 becomes m_nSelPeak 2.
    table->Table().SelectRow(nullptr, 2, true, 0);
    EXPECT_EQ(entry->m_nSelPeak, 2);
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kSelectedPeak}),
              std::vector<uint32_t>{reviewhint::kSelectedPeak});

    entry->m_nSelPeak = 1;
    // The recorder will see the one hint sent by this test. A second would mean the table echoed
    // it back, and table and document could then keep answering each other.
    recorder->seen.clear();
    doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
    EXPECT_EQ(table->Table().GetSelectedRows(), std::vector<int>{1});
    // Selecting by program sends no selection of its own.
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kSelectedPeak}).size(), 1u);
}

TEST_P(PeakTableTest, ThreeRowsDeletedTakeThreePeaksWithOneUndoState)
{
    RvData* entry = IntegratedEntry();
    ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
    CPeakTableView* table = OpenTable();
    ASSERT_NE(table, nullptr);
    // Selected with the program reason, so building up the selection does not itself announce a
    // chosen peak.
    for (int row = 0; row < 3; ++row)
        table->Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
    recorder->seen.clear();
    // A single key press deletes all selected rows, and must store one undo state for the lot, so
    // one Undo brings all three peaks back.
    table->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_TRUE(entry->m_pResult->peaks.empty());
    EXPECT_EQ(doc->m_undo.GetSize(), 1);
    EXPECT_EQ(table->Table().NumRows(), 0);
    const size_t sent = recorder->HintsAmong({reviewhint::kEntryChanged}).size();
    // The table's own two (the last two rows) and the engine's one after its run.
    EXPECT_EQ(sent, 3u);
    table->SendMessage(WM_COMMAND, ID_REFRESH_PEAK_TABLE, 0);
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kEntryChanged}).size(), sent + 1);

    // No update is sent by the test afterwards: the table has to follow the undo by itself to show
    // three rows again.
    doc->OnUndo();
    EXPECT_EQ(entry->m_pResult->peaks.size(), 3u);
    EXPECT_EQ(table->Table().NumRows(), 3);
}

TEST_P(PeakTableTest, APeakRefusedFirstLeavesTheUndoStateToTheNextOneDeleted)
{
    RvData* entry = IntegratedEntry();
    ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
    // The last peak spans the others, so they are its members and it cannot go first.
    Peak& owner = entry->m_pResult->peaks[2];
    owner.startTime = 0.5;
    owner.endTime = 3.5;
    CPeakTableView* table = OpenTable();
    ASSERT_NE(table, nullptr);
    for (int row = 0; row < 3; ++row)
        table->Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
    // The last row is tried first and refused, then the other two go, leaving one row. The undo
    // state belongs to the first peak really deleted; tied to the first row tried, it would be
    // lost with the refusal.
    table->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(table->Table().NumRows(), 1);
    EXPECT_EQ(doc->m_undo.GetSize(), 1);
    doc->OnUndo();
    EXPECT_EQ(entry->m_pResult->peaks.size(), 3u);
}

TEST_P(PeakTableTest, WithoutACurrentEntryNoRowIsDeleted)
{
    IntegratedEntry();
    CPeakTableView* table = OpenTable();
    ASSERT_NE(table, nullptr);
    // Cleared without telling the views, so the table still holds its rows and the check in
    // OkToDeleteRow has to refuse on its own.
    doc->m_pCurrentEntry = nullptr;
    EXPECT_FALSE(table->OkToDeleteRow(0));
}

TEST_P(PeakTableTest, CriteriaShowBesideTheirColumnOnceAndValuesOutsideThemAreMarked)
{
    RvData* entry = IntegratedEntry();
    ASSERT_EQ(entry->m_pResult->peaks.size(), 3u);
    Peaks& peaks = entry->m_pResult->peaks;
    // NaN marks a limit as open, so a criterion can have just a minimum or just a maximum.
    const double open = std::nan("");
    // The minimum is twice the peak's own area: an area of 100 is held against 200 and is outside.
    // The next peak has the same factor as its maximum, so its 100 is within 200. The third gets
    // no criteria.
    peaks[0].criteria.Set(peaktables::kAreaField, 2.0 * peaks[0].area, open);
    peaks[1].criteria.Set(peaktables::kAreaField, open, 2.0 * peaks[1].area);
    CPeakTableView* table = OpenTable();
    ASSERT_NE(table, nullptr);
    // Reads the table's definition anew on each call, so the same lambda can be used after every
    // rebuild.
    const auto criteriaColumns = [&] {
        std::vector<int> ids;
        for (const ColDef& column : table->Table().GetDefTable().cols)
            if (PeakCriteriaColumns::IsCriteriaField(column.fieldId))
                ids.push_back(column.fieldId);
        return ids;
    };
    // Off: no criteria column, but a value outside its criteria is marked all the same.
    EXPECT_TRUE(criteriaColumns().empty());
    EXPECT_TRUE(table->IsDataFaulted(0, peaktables::kAreaField));
    EXPECT_FALSE(table->IsDataFaulted(0, peaktables::kHeightField));
    EXPECT_FALSE(table->IsDataFaulted(1, peaktables::kAreaField));
    EXPECT_FALSE(table->IsDataFaulted(2, peaktables::kAreaField));

    // This is the layout kept by the review, not the table's own copy. Changing it has no visible
    // effect until the update below makes the table build again.
    DefTable* kept = reviewtables::Find(*doc, "ReviewPeakLcTableDefs");
    ASSERT_NE(kept, nullptr);
    kept->criteria = DefTable::kCriteriaColumns;
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry);
    const ColDefs& columns = table->Table().GetDefTable().cols;
    const int area = columns.Find(peaktables::kAreaField);
    ASSERT_GE(area, 0);
    // The criteria field's id comes from the position of its source column, not from the source's
    // field id. With area at index 4 it is kFirstField + 4, and the column itself stands at index
    // 5.
    const int criteriaField = PeakCriteriaColumns::kFirstField + area;
    ASSERT_EQ(criteriaColumns(), std::vector<int>{criteriaField});
    EXPECT_EQ(columns[size_t(area) + 1].fieldId, criteriaField);
    const FieldDef* field = table->Table().GetFields().GetDef(criteriaField);
    ASSERT_NE(field, nullptr);
    const FieldDef* source = table->Table().GetFields().GetDef(peaktables::kAreaField);
    EXPECT_EQ(field->GetName(), source->GetName() + " Criteria");
    // The limit is written with up to ten significant digits, so the expected text must use the
    // same format.
    EXPECT_EQ(table->Table().GetCellText(0, criteriaField), "Min. " + CString(QString::number(2.0 * peaks[0].area, 'g', 10)));
    EXPECT_TRUE(table->Table().GetCellText(1, criteriaField).Find("Max. ") == 0);
    EXPECT_EQ(table->Table().GetCellText(2, criteriaField), "");
    // The review keeps the layout without the columns each build makes.
    EXPECT_EQ(kept->cols.Find(criteriaField), -1);

    // Built again with the same layout, the column is made anew, not added twice.
    doc->UpdateAllViews(nullptr, reviewhint::kRebuildPeakTable);
    // The second rebuild starts from a table that already has the criteria column, which is where
    // a duplicate would appear.
    doc->UpdateAllViews(nullptr, reviewhint::kRebuildPeakTable);
    EXPECT_EQ(criteriaColumns(), std::vector<int>{criteriaField});

    // Switched off in the table's properties: the column goes and the review keeps the choice.
    DefTable off = table->Table().GetDefTable();
    // Works on a copy, as the kept layout must change only through OnChangeTblProps, which carries
    // the choice back to the review.
    off.criteria = 0;
    table->Table().SetDefTable(off);
    table->Table().OnChangeTblProps();
    EXPECT_TRUE(criteriaColumns().empty());
    EXPECT_FALSE(kept->ShowsCriteria());
    // Once its column is gone, the criteria field yields empty text for the peak that had a
    // minimum before.
    EXPECT_EQ(table->Table().GetCellText(0, criteriaField), "");
}

// The TEST_P bodies above run only when the suite is instantiated with parameters, so without this
// line they would not be executed.
KW_MODEL_BACKENDS(PeakTableTest);

} // namespace
} // namespace reviewtest
