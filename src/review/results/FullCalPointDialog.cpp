/*
 * Builds one table row per point of the curve when the dialog opens. For each point, makeRow
 * gathers the result, chromatogram, injection, vial and sample set, borrowing what the review
 * entries already hold and fetching the rest. Fetched or empty records go through keep into
 * m_owned, and the copied points into m_points, so that the raw pointers in the rows stay valid
 * for as long as the dialog lives.
 */
#include "FullCalPointDialog.h"

#include "ReviewTableDefs.h"

#include <model/data/CalPointGPC.h>
#include <model/data/Calib.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/ModelDb.h>
#include <model/data/Result.h>
#include <model/data/ResultGPC.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <resources/calibwindow_ids.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <views/TableControl.h>

BEGIN_MESSAGE_MAP(FullCalPointDialog, MDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

FullCalPointDialog::FullCalPointDialog(ReviewDoc* document, CalCurve* curve, bool gpc, CWnd* parent)
    : MDialog(IDD_CALIB_POINT_INFORMATION, parent), m_pDoc(document), m_pCurve(curve), m_bGpc(gpc)
{
    // The control class has to be known before the dialog template that uses it is created.
    TableControl::Register();
}

// The rows, declared last, go before the records they borrow.
FullCalPointDialog::~FullCalPointDialog() = default;

TableControl* FullCalPointDialog::GetTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_CALIB_POINT_INFORMATION_TABLE));
}

FullCalPointLC* FullCalPointDialog::Row(int index) const
{
    if (index < 0 || index >= RowCount())
        return nullptr;
    // makeRow fills only the array that m_bGpc selects, so the index is the point's position in
    // the curve.
    return m_bGpc ? m_gpcRows[index] : m_lcRows[index];
}

template <class T> T* FullCalPointDialog::keep(std::unique_ptr<T> object)
{
    // The address is read before the move empties `object`; the record itself stays where it is.
    T* kept = object.get();
    m_owned.push_back(std::move(object));
    return kept;
}

FullCalPointLC* FullCalPointDialog::makeRow(const CalPoint& source)
{
    auto copy = std::make_unique<CalPointGPC>();
    // Only the CalPoint part is copied; members that CalPointGPC adds keep their initial values.
    static_cast<CalPoint&>(*copy) = source;
    CalPointGPC* point = copy.get();
    // Growth of the vector moves the owning pointers and not the points, so `point` remains valid.
    m_points.push_back(std::move(copy));

    Result* result = nullptr;
    if (!ModelDb::IsNull(point->resultId)) {
        int index = -1;
        // A result held by a review entry is borrowed and stays out of m_owned. Once the entry is
        // found nothing is fetched, even if its result is null; the point then gets an empty one
        // below.
        if (m_pDoc != nullptr && m_pDoc->m_entries.FindByResultId(point->resultId, &index))
            result = m_pDoc->m_entries[index]->m_pResult;
        else if (std::unique_ptr<Result> fetched = Result::FetchPoly(point->resultId))
            result = keep(std::move(fetched));
    }
    ChromDB* chrom = nullptr;
    if (result != nullptr) {
        chrom = result->GetChrom2D();
        if (chrom == nullptr && !ModelDb::IsNull(result->chromId)) {
            auto fetched = std::make_unique<ChromDB>();
            // Fetch returns 0 on success. After a failure the record is dropped, and the row gets
            // an empty chromatogram further down.
            if (fetched->Fetch(result->chromId) == 0)
                chrom = keep(std::move(fetched));
        }
    } else {
        // The explicit template argument makes both branches yield a Result pointer.
        result = m_bGpc ? keep<Result>(std::make_unique<ResultGPC>()) : keep(std::make_unique<Result>());
    }
    // These three are made in every case, so a row has a record to point to even when there is
    // nothing to fetch.
    auto* injection = keep(std::make_unique<InjectionDB>());
    auto* vial = keep(std::make_unique<VialDB>());
    auto* sampleSet = keep(std::make_unique<SampleSetDB>());
    if (chrom != nullptr) {
        injection->Fetch(chrom->injId);
        // The result keeps the volume the standard was quantitated with; a GPC row shows that one.
        if (m_bGpc && !ModelDb::IsNull(result->vialId))
            injection->volume = result->injVolume;
        // A null or zero vial id in the result falls back to the injection's, which is why the
        // injection is fetched first.
        vial->Fetch(!ModelDb::IsNull(result->vialId) && result->vialId != 0 ? result->vialId
                                                                            : injection->vialId);
        if (!ModelDb::IsNull(result->sampleSetId))
            sampleSet->Fetch(result->sampleSetId);
    } else {
        chrom = keep(std::make_unique<ChromDB>());
    }
    if (m_bGpc) {
        auto* row = new FullCalPointGPC(point, sampleSet, vial, injection, chrom, result);
        m_gpcRows.Add(row);
        return row;
    }
    auto* row = new FullCalPointLC(point, sampleSet, vial, injection, chrom, result);
    m_lcRows.Add(row);
    return row;
}

BOOL FullCalPointDialog::OnInitDialog()
{
    std::vector<void*> rows;
    if (m_pCurve != nullptr)
        for (const CalPoint& point : m_pCurve->points)
            rows.push_back(makeRow(point));
    if (TableControl* table = GetTable()) {
        if (m_pDoc != nullptr)
            reviewtables::Bind(table->Table(), *m_pDoc,
                               m_bGpc ? "ReviewCalGpcPtInfTableDefs" : "ReviewCalLcPtInfTableDefs");
        table->SetRows(std::move(rows));
    }
    return MDialog::OnInitDialog();
}

// The table fills the dialog above a band of twice the button's height, OK centred in that band.
void FullCalPointDialog::OnSize(UINT nType, int cx, int cy)
{
    MDialog::OnSize(nType, cx, cy);
    TableControl* table = GetTable();
    CWnd* ok = GetDlgItem(IDOK);
    // A size message can arrive before the controls exist.
    if (table == nullptr || ok == nullptr)
        return;
    CRect button;
    ok->GetWindowRect(&button);
    const int h = button.Height(), w = button.Width();
    CRect client;
    GetClientRect(&client);
    // With a client area of 400 by 300 and a button of 75 by 23, the table gets 400 by 254 and OK
    // goes to x = 200 - 37 = 163, y = 254 + 11 = 265.
    table->MoveWindow(0, 0, client.Width(), client.Height() - 2 * h);
    ok->MoveWindow(client.Width() / 2 - w / 2, client.Height() - 2 * h + h / 2, w, h);
}
