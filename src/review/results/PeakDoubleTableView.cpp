/*
 * Splits the view between two child tables: the main entry's result row above and the calibration
 * curve of its selected peak below. Both tables point at rows owned by this view, so each fill
 * empties its table before it frees the old rows. OnUpdate picks what to refill: a change of entry
 * refills both, a change of peak or calibration just the curve. Cells of the upper table ask back
 * through a notification whether their field is faulted.
 */
#include "PeakDoubleTableView.h"

#include "BottomResultTabWnd.h"
#include "CalibCurveFigures.h"
#include "CalibWindowState.h"
#include "ReviewTableDefs.h"

#include <algorithm>
#include <model/data/ResultGPC.h>
#include <resources/Resources.h>
#include <resources/resultviews_ids.h>
#include <review/FullCurveGPC.h>
#include <review/FullCurveLC.h>
#include <review/FullResult.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(PeakDoubleTableView, CView)

BEGIN_MESSAGE_MAP(PeakDoubleTableView, CView)
ON_NOTIFY(TableControl::TCN_CELLFAULTED, PeakDoubleTableView::kResultTableId,
          &PeakDoubleTableView::OnResultCellFaulted)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kDoubleTableStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;

// The upper table over the top half, the lower one over the rest, each a pixel short.
CRect upperHalf(int cx, int cy)
{
    // For a height of 201 the upper table spans 0 to 99 and the lower one 100 to 200. The max
    // keeps a very small view from giving a negative height.
    return CRect(0, 0, cx, std::max(0, cy / 2 - 1));
}

CRect lowerHalf(int cx, int cy)
{
    return CRect(0, cy / 2, cx, std::max(cy / 2, cy - 1));
}

} // namespace

PeakDoubleTableView::PeakDoubleTableView() = default;
PeakDoubleTableView::~PeakDoubleTableView() = default;

ReviewDoc* PeakDoubleTableView::GetDocument() const
{
    return dynamic_cast<ReviewDoc*>(m_pDocument);
}

// CView requires this override, but the two child tables cover the view and paint themselves.
void PeakDoubleTableView::OnDraw(CDC*) {}

void PeakDoubleTableView::OnInitialUpdate()
{
    CRect client;
    GetClientRect(&client);
    ReviewDoc* doc = GetDocument();
    m_upper.m_pDoc = doc;
    m_lower.m_pDoc = doc;
    // The handle test keeps a second initial update from creating the window again; if creation
    // fails, nothing is filled.
    if (m_upper.m_hWnd == nullptr &&
        !m_upper.Create(nullptr, nullptr, kDoubleTableStyle, upperHalf(client.Width(), client.Height()), this,
                        kResultTableId))
        return;
    if (m_lower.m_hWnd == nullptr &&
        !m_lower.Create(nullptr, nullptr, kDoubleTableStyle, lowerHalf(client.Width(), client.Height()), this,
                        kCurveTableId))
        return;
    // The upper layout is the same for each result, so it is bound once here; fillCurve binds the
    // lower one anew because its layout depends on the kind of result.
    if (doc != nullptr)
        reviewtables::Bind(m_upper.Table(), *doc, "ReviewFullResultTableDefs");
    m_upper.Table().SetPrintTitle(Resources::string(IDS_RESULT_ROW_PRINT_TITLE));
    fillResult();
    fillCurve();
    CView::OnInitialUpdate();
}

void PeakDoubleTableView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_upper.m_hWnd != nullptr)
        m_upper.MoveWindow(upperHalf(cx, cy));
    if (m_lower.m_hWnd != nullptr)
        m_lower.MoveWindow(lowerHalf(cx, cy));
}

void PeakDoubleTableView::empty(ReviewTableControl& table)
{
    if (table.m_hWnd == nullptr)
        return;
    // The selection is cleared before the rows go, with a reason that marks the change as the
    // program's and not the user's.
    table.Table().ClearSelected(false, TableInteractor::kProgramReason);
    table.Table().RemoveAllRows();
}

void PeakDoubleTableView::fillResult()
{
    // Must precede the clearing of m_result, whose records the table still points at.
    empty(m_upper);
    m_result.clear();
    m_resultFaults.clear();
    ReviewDoc* doc = GetDocument();
    RvData* main = doc != nullptr && doc->m_pCurrentEntry != nullptr
                       ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries)
                       : nullptr;
    if (main != nullptr && main->m_pResult != nullptr) {
        AppendResultRow(*doc, main->m_pResult, m_result);
        // Collects the ids of the faulted fields, which OnResultCellFaulted later looks up.
        main->m_pResult->CheckFaults(m_resultFaults);
    }
    if (m_upper.m_hWnd != nullptr) {
        m_upper.SetRows(RecordsOf(m_result));
        m_upper.Invalidate();
    }
}

void PeakDoubleTableView::fillCurve()
{
    empty(m_lower);
    // The row goes before the curves because it was built on a pointer to one of them.
    m_curveRow.reset();
    m_curve.reset();
    m_gpcCurve.reset();
    ReviewDoc* doc = GetDocument();
    RvData* main = doc != nullptr && doc->m_pCurrentEntry != nullptr
                       ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries)
                       : nullptr;
    if (main == nullptr || m_lower.m_hWnd == nullptr)
        return;
    // A missing result fails the cast too, so the table then takes the LC layout and stays empty.
    const bool gpc = dynamic_cast<const ResultGPC*>(main->m_pResult) != nullptr;
    reviewtables::Bind(m_lower.Table(), *doc,
                       gpc ? "ReviewResultGpcCurveTableDefs" : "ReviewResultLcCurveTableDefs");
    m_lower.Table().SetPrintTitle(Resources::string(IDS_CURVE_ROW_PRINT_TITLE));
    const Result* result = main->m_pResult;
    // The selection is checked against the peak count, as it may be negative or left from a longer
    // list. For GPC it only decides whether a curve is shown, not which one.
    if (gpc && result != nullptr && main->m_nSelPeak >= 0 && main->m_nSelPeak < int(result->peaks.size()))
        fillGpcCurve(*doc);
    // The LC curve the selected peak was quantitated with.
    if (!gpc && result != nullptr && doc->m_pCalib != nullptr && doc->m_pProcMeth != nullptr &&
        main->m_nSelPeak >= 0 && main->m_nSelPeak < int(result->peaks.size())) {
        const quint32 key = result->peaks[std::size_t(main->m_nSelPeak)].curveId;
        // A null key matches no curve, so a peak without a curve leaves the table empty.
        for (const CalCurve& curve : doc->m_pCalib->curves)
            if (!ModelDb::IsNull(key) && curve.id == key) {
                // The figures go into a curve owned by this view, which has to live as long as the
                // row and the table that point at it.
                m_curve = std::make_unique<CalCurveLC>(calibwindow::CurveFigures(curve, *doc->m_pProcMeth));
                m_curveRow = std::make_unique<FullCurveLC>(m_curve.get(), doc->m_pCalib);
                m_lower.SetRows({m_curveRow.get()});
                break;
            }
    }
    m_lower.Invalidate();
}

void PeakDoubleTableView::fillGpcCurve(const ReviewDoc& doc)
{
    if (!calibwindow::IsGpc(doc) || doc.m_pCalib == nullptr || doc.m_pCalib->curves.empty())
        return;
    const CalCurve& curve = doc.m_pCalib->curves.front();
    m_gpcCurve = std::make_unique<CalCurveGPC>();
    // The cast assigns just the LC base part of the new curve and leaves its GPC fields as
    // constructed.
    static_cast<CalCurveLC&>(*m_gpcCurve) = calibwindow::CurveFigures(curve, *doc.m_pProcMeth);
    // The GPC fit's fourth coefficient (log M in time, third order) beside the first three.
    constexpr std::size_t kFourth = 3;
    // Needs at least four coefficients; with three, the field keeps its initial value.
    if (curve.coefficients.size() > kFourth)
        if (double* slot = m_gpcCurve->gpc.Of(CalCurveGPC::kFields, 31640))
            *slot = curve.coefficients[kFourth];
    m_curveRow = std::make_unique<FullCurveGPC>(m_gpcCurve.get(), doc.m_pCalib);
    m_lower.SetRows({m_curveRow.get()});
}

void PeakDoubleTableView::OnResultCellFaulted(NMHDR* header, LRESULT* result)
{
    auto* notice = reinterpret_cast<NMTABLE*>(header);
    const bool faulted =
        std::find(m_resultFaults.begin(), m_resultFaults.end(), notice->fieldId) != m_resultFaults.end();
    // The answer goes out both in the notice and as the message result.
    notice->answer = faulted ? 1 : 0;
    *result = notice->answer;
}

void PeakDoubleTableView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    ReviewDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    if (lHint == reviewhint::kEntryChanged || lHint == reviewhint::kRows2D ||
        lHint == reviewhint::kCurrentEntry) {
        // The tabs are brought in line with the main entry before the tables are refilled.
        if (auto* tabs = dynamic_cast<BottomResultTabWnd*>(GetParent());
            tabs != nullptr && doc->m_pCurrentEntry)
            tabs->UpdateTabsForEntry(doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries));
        fillResult();
        fillCurve();
    } else if (lHint == reviewhint::kSelectedPeak || lHint == reviewhint::kCalibration) {
        fillCurve();
    } else if (lHint == reviewhint::kNoResult) {
        // Empties just the controls; the stored rows stay until the next fill replaces them.
        empty(m_upper);
        empty(m_lower);
    }
}
