// The result window's companion tables: sub-result and light-scattering peaks and results of the current
// entry's main result with the result row above the curve table, and what the no-result hint empties; a GPC
// result's curve row is the GPC calibration's curve.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultGPC.h>
#include <model/data/ResultSub.h>
#include <review/ReviewHints.h>
#include <review/results/LsPeakTableView.h>
#include <review/results/LsResultTableView.h>
#include <review/results/PeakDoubleTableView.h>
#include <review/results/SubPeakTableView.h>
#include <review/results/SubResultTableView.h>
#include <review/results/ViscPeakTableView.h>
#include <views/TableModel.h>

namespace reviewtest {
namespace {

class CompanionTablesTest : public ReviewTest
{
protected:
    void TearDown() override
    {
        for (CWnd::Guard& frame : frames)
            if (CWnd* live = frame.get())
                live->DestroyWindow();
        ReviewTest::TearDown();
    }
    // A view of this class in a frame of its own on the document.
    template <class View = TableView> View* Open(const CRuntimeClass* viewClass)
    {
        CCreateContext creation;
        creation.m_pNewViewClass = viewClass;
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        frames.emplace_back(frame);
        EXPECT_TRUE(frame->Create(nullptr, "Table", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 300), nullptr, 0, 0,
                                  &creation));
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        return dynamic_cast<View*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    }
    // Reads every shown cell as the grid does: a field read from a record of another kind fails under the
    // sanitizer.
    static int ReadEveryCell(TableInteractor& table)
    {
        int cells = 0;
        for (int row = 0; row < table.NumRows(); ++row)
            for (int col = 0; col < table.Model()->ColCount(); ++col, ++cells)
                table.Model()->CellText(row, col);
        return cells;
    }

    std::vector<CWnd::Guard> frames;
};

TEST_P(CompanionTablesTest, SubResultsOfTwoNoneAndFourPeaksListSixPeaksAndTheRowsOfTheirEntries)
{
    std::vector<RvData*> entries = Announce(StoreFamily());
    ASSERT_EQ(entries.size(), 4u);
    Result& main = *entries[0]->m_pResult;
    ASSERT_EQ(main.subResults.size(), 2u);
    main.subResults[1]->peaks.clear();
    // A third sub-result no entry shows: its peaks are listed, it has no result row.
    auto* third = new ResultSub;
    third->peaks.resize(4);
    main.subResults.Add(third);

    TableView* subPeaks = Open(RUNTIME_CLASS(SubPeakTableView));
    TableView* subResults = Open(RUNTIME_CLASS(SubResultTableView));
    TableView* lsPeaks = Open(RUNTIME_CLASS(LsPeakTableView));
    TableView* lsResults = Open(RUNTIME_CLASS(LsResultTableView));
    TableView* viscPeaks = Open(RUNTIME_CLASS(ViscPeakTableView));
    auto* resultRow = Open<PeakDoubleTableView>(RUNTIME_CLASS(PeakDoubleTableView));
    ASSERT_TRUE(subPeaks && subResults && lsPeaks && lsResults && viscPeaks && resultRow);

    // Any entry of the family shows its main result's companions.
    doc->m_pCurrentEntry = entries[2];
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry);
    EXPECT_EQ(subPeaks->Table().NumRows(), 6);
    EXPECT_EQ(subResults->Table().NumRows(), 2);
    EXPECT_EQ(lsPeaks->Table().NumRows(), 2);
    EXPECT_EQ(lsResults->Table().NumRows(), 1);
    EXPECT_EQ(viscPeaks->Table().NumRows(), 0); // not a GPC result
    EXPECT_EQ(resultRow->ResultTable().Table().NumRows(), 1);
    for (TableView* table : {subPeaks, subResults, lsPeaks, lsResults})
        EXPECT_GT(ReadEveryCell(table->Table()), 0);
    EXPECT_GT(ReadEveryCell(resultRow->ResultTable().Table()), 0);

    doc->UpdateAllViews(nullptr, reviewhint::kNoResult);
    EXPECT_EQ(subResults->Table().NumRows(), 0);
    EXPECT_EQ(lsResults->Table().NumRows(), 0);
    EXPECT_EQ(subPeaks->Table().NumRows(), 6);
    EXPECT_EQ(lsPeaks->Table().NumRows(), 2);
    EXPECT_EQ(resultRow->ResultTable().Table().NumRows(), 0);
}

TEST_P(CompanionTablesTest, AGpcResultsCurveRowIsTheGpcCalibrationsCurveWhileAPeakIsSelected)
{
    // The GPC method and its calibration are the test's: the document only borrows them.
    ProcMethGPC method;
    method.SetName("PS");
    method.fitType = ProcMethGPC::kFitCubic;
    ProcMethParams().Encode(method);
    Calib calib;
    CalCurve curve;
    curve.name = ReviewDoc::kGpcCurveName;
    curve.coefficients = {9.0, -0.35, 0.001, -0.0002};
    calib.curves.push_back(curve);
    doc->m_pProcMeth = &method;
    doc->m_pCalib = &calib;
    const std::unique_ptr<ReviewDoc, void (*)(ReviewDoc*)> lent(doc.get(), [](ReviewDoc* d) {
        d->m_pProcMeth = nullptr;
        d->m_pCalib = nullptr;
    });

    std::unique_ptr<Chrom2D> chrom(StoreChrom("RI"));
    auto result = std::make_unique<ResultGPC>();
    result->resultType = 2;
    result->chromId = chrom->id;
    result->injId = chrom->injId;
    result->channel = chrom->channel;
    result->peaks.resize(2);
    Result* gpc = result.get();
    doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, result.release());
    RvData* entry = doc->m_entries.EntryOf(gpc);
    ASSERT_TRUE(entry);
    doc->m_pCurrentEntry = entry;
    entry->m_nSelPeak = 1;

    auto* view = Open<PeakDoubleTableView>(RUNTIME_CLASS(PeakDoubleTableView));
    ASSERT_TRUE(view);
    TableInteractor& curves = view->CurveTable().Table();
    ASSERT_EQ(curves.NumRows(), 1);
    EXPECT_GT(ReadEveryCell(curves), 0);
    const int fourth = curves.Model()->ColumnOf(31640);
    ASSERT_GE(fourth, 0);
    EXPECT_EQ(curves.Model()->CellText(0, fourth), CString("-0.000200"));

    // No peak selected, or no GPC calibration: no row.
    entry->m_nSelPeak = -1;
    doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
    EXPECT_EQ(curves.NumRows(), 0);
    entry->m_nSelPeak = 0;
    doc->m_pCalib = nullptr;
    doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
    EXPECT_EQ(curves.NumRows(), 0);
}

KW_MODEL_BACKENDS(CompanionTablesTest);

} // namespace
} // namespace reviewtest
