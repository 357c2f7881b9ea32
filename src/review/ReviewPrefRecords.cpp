/*
 * Lists the review's plot and table layouts as data, so that code handling them can loop over
 * records instead of naming each layout. A record pairs a stored name and version with a pointer
 * to the ReviewDoc member that holds the layout. Table records can also carry a function returning
 * the fields to bind: shared gives a row kind's own dictionary, copied goes through peakCopy to
 * the document's ReviewPeakFieldCopies. Both lists are built once on first use, and
 * PlotRecordsInStoreOrder derives its order from PlotRecords.
 */
#include "ReviewPrefRecords.h"

#include "FullCalPointLC.h"
#include "FullCurveGPC.h"
#include "FullResult.h"
#include "ReviewDoc.h"

#include <model/data/CalAvg.h>
#include <model/data/CalPointGPC.h>
#include <model/data/CalPointLC.h>
#include <model/data/Calib.h>
#include <model/data/Dist.h>
#include <model/data/FractionDB.h>
#include <model/data/LSDist.h>
#include <model/data/MSMatch.h>
#include <model/data/PeakCE.h>
#include <model/data/PeakFieldRow.h>
#include <model/data/PeakGPCV.h>
#include <model/data/PeakMS.h>
#include <model/data/PeakPDA.h>
#include <model/data/PeakSub.h>
#include <model/data/Purity.h>
#include <model/data/UVMatch.h>
#include <views/DefTable.h>
#include <views/DrawDef2D.h>

namespace reviewprefs {

namespace {

// Option numbers for readOptions and storeOption. An option numbered 0 could not serve as a
// storeOption, where 0 means that no option is needed.
constexpr int kLightScatteringOption = 11;
constexpr int kPdaOption = 1;

// The source comes in as a reference, so Get is never given null here and always returns a copy.
// The lambda can hold doc by reference because Get calls it before returning and does not keep it.
const FieldDefs* peakCopy(ReviewDoc& doc, ReviewPeakFieldCopies::Copy which, const FieldDefs& source)
{
    return doc.m_peakFieldCopies.Get(which, &source,
                                     [&doc](FieldDefs& copy) { doc.RemovePrivilegedPeakFields(copy); });
}

// A table bound to a row kind's own fields, shared by every table of that kind.
template <const FieldDefs& (*Dictionary)()> const FieldDefs* shared(ReviewDoc&)
{
    // Only the address is passed on, so Dictionary must return a reference to an object that
    // outlives the call. Taking it as a template argument makes each instance a plain function
    // that fits TableRows.
    return &Dictionary();
}

// A peak table bound to the review's copy of a peak kind's fields, which the user's rights narrow.
template <ReviewPeakFieldCopies::Copy Which, const FieldDefs& (*Dictionary)()>
const FieldDefs* copied(ReviewDoc& doc)
{
    // Tables that name the same Copy must name the same Dictionary, because whichever asks first
    // fills the slot. ReviewPeakSubTableDefs and ReviewResultGpcvPeakTableDefs share Sub this way,
    // while Lc, LcSub and LcLs are separate copies of PeakFieldRow's fields.
    return peakCopy(doc, Which, Dictionary());
}

// Entries are filled by position, in the order TableRecord declares its fields. Trailing fields
// left out take their defaults, so an entry that stops at rows depends on no option and does not
// migrate.
std::vector<TableRecord> makeTableRecords()
{
    using D = ReviewDoc;
    using C = ReviewPeakFieldCopies;
    // Reading and storing are gated separately: readOptions can list several options, storeOption
    // holds one at most. ReviewPeakPdaLsTableDefs, for example, needs 11 and 1 to be read but
    // names only 11 for storing.
    const std::vector<int> ls = {kLightScatteringOption};
    const int lsStore = kLightScatteringOption;
    // The two curve entries spell out the defaults {} and 0 only to reach the final true, which
    // marks them for migration from the old curve version. ReviewProcMethWinTableDefs has a null
    // member, so a loop must test member before applying it to a document.
    return {
        {"ReviewChan2DTableDefs", "V3.0", &D::m_pChan2DTableDefs, nullptr},
        {"ReviewChan3DTableDefs", "V3.0", &D::m_pChan3DTableDefs, nullptr},
        {"ReviewFullResultTableDefs", "V3.0", &D::m_pFullResultTableDefs, shared<FullResult::BuildFieldDefs>},
        {"ReviewFullSubResultTableDefs", "V3.0", &D::m_pFullSubResultTableDefs,
         shared<FullResult::BuildSubResultFieldDefs>},
        {"ReviewPurityTableDefs", "V3.0", &D::m_pPurityTableDefs, shared<Purity::GetFieldDefs>},
        {"ReviewMatchMsTableDefs", "V3.0", &D::m_pMatchMsTableDefs, shared<MSMatch::GetFieldDefs>},
        {"ReviewMatchPdaTableDefs", "V3.0", &D::m_pMatchPdaTableDefs, shared<UVMatch::GetFieldDefs>},
        {"ReviewSrMatchPdaTableDefs", "V3.0", &D::m_pSrMatchPdaTableDefs, nullptr},
        {"ReviewSrMatchMsTableDefs", "V3.0", &D::m_pSrMatchMsTableDefs, nullptr},
        {"ReviewSrMsPointTableDefs", "V3.0", &D::m_pSrMsPointTableDefs, nullptr},
        {"ReviewSrPdaPointTableDefs", "V3.0", &D::m_pSrPdaPointTableDefs, nullptr},
        {"ReviewSrPdaSpectraTableDefs", "V3.0", &D::m_pSrPdaSpectraTableDefs, nullptr},
        {"ReviewSrMsSpectraTableDefs", "V3.0", &D::m_pSrMsSpectraTableDefs, nullptr},
        {"ReviewPeakLcTableDefs", "V3.0", &D::m_pPeakLcTableDefs, copied<C::Lc, PeakFieldRow::GetFieldDefs>},
        {"ReviewPeakPdaTableDefs", "V3.0", &D::m_pPeakPdaTableDefs, copied<C::Pda, PeakPDA::GetFieldDefs>},
        {"ReviewPeakMsTableDefs", "V3.0", &D::m_pPeakMsTableDefs, copied<C::Ms, PeakMS::GetFieldDefs>},
        {"ReviewPeakCeTableDefs", "V3.0", &D::m_pPeakCeTableDefs, copied<C::Ce, PeakCE::GetFieldDefs>},
        {"ReviewPeakGpcTableDefs", "V3.0", &D::m_pPeakGpcTableDefs, shared<PeakGPCRow::GetFieldDefs>},
        {"ReviewPeakGpcvTableDefs", "V3.0", &D::m_pPeakGpcvTableDefs, shared<PeakGPCV::GetFieldDefs>},
        {"ReviewPeakSubTableDefs", "V3.0", &D::m_pPeakSubTableDefs, copied<C::Sub, PeakSub::GetFieldDefs>},
        {"ReviewPeakLcSubTableDefs", "V3.0", &D::m_pPeakLcSubTableDefs,
         copied<C::LcSub, PeakFieldRow::GetFieldDefs>},
        {"ReviewResultLcCurveTableDefs",
         kCurveVersion,
         &D::m_pResultLcCurveTableDefs,
         shared<FullCurveLC::BuildFieldDefs>,
         {},
         0,
         true},
        {"ReviewResultGpcCurveTableDefs",
         kCurveVersion,
         &D::m_pResultGpcCurveTableDefs,
         shared<FullCurveGPC::BuildFieldDefs>,
         {},
         0,
         true},
        {"ReviewResultGpcDistTableDefs", "V5.0", &D::m_pResultGpcDistTableDefs, shared<Dist::GetFieldDefs>},
        {"ReviewResultGpcvPeakTableDefs", "V3.0", &D::m_pResultGpcvPeakTableDefs,
         copied<C::Sub, PeakSub::GetFieldDefs>},
        {"ReviewResultGpcvResultTableDefs", "V3.0", &D::m_pResultGpcvResultTableDefs,
         shared<FullResult::BuildSubResultFieldDefs>},
        {"ReviewCalLcIndPtTableDefs", "V3.0", &D::m_pCalLcIndPtTableDefs, shared<CalPointLC::GetFieldDefs>},
        // V4.0: the GPC point's own values (M, volume, viscosity) replaced its LC amount and response.
        {"ReviewCalGpcIndPtTableDefs", "V4.0", &D::m_pCalGpcIndPtTableDefs,
         shared<CalPointGPC::GetFieldDefs>},
        {"ReviewCalLcAvgPtTableDefs", "V3.0", &D::m_pCalLcAvgPtTableDefs, shared<CalAvg::GetFieldDefs>},
        {"ReviewCalLcPtInfTableDefs", "V3.0", &D::m_pCalLcPtInfTableDefs,
         shared<FullCalPointLC::BuildFieldDefs>},
        {"ReviewCalGpcPtInfTableDefs", "V3.0", &D::m_pCalGpcPtInfTableDefs,
         shared<FullCalPointGPC::BuildFieldDefs>},
        {"ReviewCalSelCalibTableDefs", "V3.0", &D::m_pCalSelCalibTableDefs, shared<Calib::GetFieldDefs>},
        {"ReviewPatMatchOBTableDefs", "V3.0", &D::m_pPatMatchOBTableDefs, nullptr},
        {"ReviewPatMatchIntervalTableDefs", "V3.0", &D::m_pPatMatchIntervalTableDefs, nullptr},
        {"ReviewProcMethWinTableDefs", "V3.0", nullptr, nullptr},
        // Stored whatever the options, so that the empty layout is kept as it stands.
        {"ReviewPeakGpcLsTableDefs", "V5.0", &D::m_pPeakGpcLsTableDefs, shared<PeakGPCRow::GetFieldDefs>, ls},
        {"ReviewPeakGpcvLsTableDefs", "V5.0", &D::m_pPeakGpcvLsTableDefs, shared<PeakGPCV::GetFieldDefs>, ls,
         lsStore},
        {"ReviewResultGpcvDistTableDefs", "V5.0", &D::m_pResultGpcvDistTableDefs, shared<Dist::GetFieldDefs>},
        {"ReviewResultGpcLsDistTableDefs", "V5.0", &D::m_pResultGpcLsDistTableDefs,
         shared<Dist::GetFieldDefs>, ls, lsStore},
        {"ReviewResultGpcvLsDistTableDefs", "V5.0", &D::m_pResultGpcvLsDistTableDefs,
         shared<Dist::GetFieldDefs>, ls, lsStore},
        {"ReviewPeakLcLsTableDefs", "V5.0", &D::m_pPeakLcLsTableDefs,
         copied<C::LcLs, PeakFieldRow::GetFieldDefs>, ls, lsStore},
        {"ReviewResultLcLsDistTableDefs", "V5.0", &D::m_pResultLcLsDistTableDefs,
         shared<LSDist::GetFieldDefs>, ls, lsStore},
        {"ReviewPeakPdaLsTableDefs",
         "V5.0",
         &D::m_pPeakPdaLsTableDefs,
         copied<C::PdaLs, PeakPDA::GetFieldDefs>,
         {kLightScatteringOption, kPdaOption},
         lsStore},
        {"ReviewFractionTableDefs", "V7.0", &D::m_pFractionTableDefs, shared<FractionDB::GetFieldDefs>},
    };
}

} // namespace

const std::vector<PlotRecord>& PlotRecords()
{
    using D = ReviewDoc;
    // Built on the first call and unchanged afterwards, so pointers to its records stay valid;
    // PlotRecordsInStoreOrder hands out such pointers.
    static const std::vector<PlotRecord> records = {
        {"ReviewPdaContourDef", "V3.0", &D::m_pPdaContourDef},
        {"ReviewPdaLegendDef", "V3.0", &D::m_pPdaLegendDef},
        {"ReviewPda3DDef", "V3.0", &D::m_pPda3DDef},
        {"ReviewPdaSIDef", "V3.0", &D::m_pPdaSIDef},
        {"ReviewPdaPurityDef", "V3.0", &D::m_pPdaPurityDef},
        {"ReviewPdaMatchDef", "V3.0", &D::m_pPdaMatchDef},
        {"ReviewPdaTripleDef", "V3.0", &D::m_pPdaTripleDef},
        {"ReviewMs3DDef", "V3.0", &D::m_pMs3DDef},
        {"ReviewMsContourDef", "V3.0", &D::m_pMsContourDef},
        {"ReviewMsSIDef", "V3.0", &D::m_pMsSIDef},
        {"ReviewMsMatchDef", "V3.0", &D::m_pMsMatchDef},
        {"ReviewMsTripleDef", "V3.0", &D::m_pMsTripleDef},
        {"ReviewMsCombinedTripleDef", "V3.0", &D::m_pMsCombinedTripleDef},
        {"ReviewChromDef", "V3.0", &D::m_pChromDef},
        {"ReviewChromDef2", "V3.0", &D::m_pChromDef2},
        {"ReviewSpecRevDef", "V3.0", &D::m_pSpecRevDef},
        {"ReviewLcCalPlotDef", "V3.0", &D::m_pLcCalPlotDef},
        {"ReviewGpcCalPlotDef", "V3.0", &D::m_pGpcCalPlotDef},
        {"ReviewGpcViscCalPlotDef", "V3.0", &D::m_pGpcViscCalPlotDef},
        {"ReviewGpcDistPlotDef", "V3.0", &D::m_pGpcDistPlotDef},
        {"ReviewGpcvLawPlotDef", "V3.0", &D::m_pGpcvLawPlotDef},
        {"ReviewGPCLSDataPlotDef", "V3.3", &D::m_pGpcLsDataPlotDef},
        {"ReviewGPCLSConformPlotDef", "V3.3", &D::m_pGpcLsConformPlotDef},
        {"ReviewUniversalCalibPlotDef", "V3.3", &D::m_pUniversalCalibPlotDef},
        {"ReviewPatternPlotDef", "V3.0", &D::m_pPatternPlotDef},
        {"ReviewPatternChromDef", "V3.0", &D::m_pPatternChromDef},
        {"ReviewPatternAlignDef", "V3.0", &D::m_pPatternAlignDef},
        {"ReviewStructDef", "V3.0", &D::m_pStructDef},
        {"ReviewMassAnalysisDef", "V3.0", &D::m_pMassAnalysisDef},
    };
    return records;
}

std::vector<const PlotRecord*> PlotRecordsInStoreOrder()
{
    // Holding pointers lets the order change here while PlotRecords keeps the reading order.
    std::vector<const PlotRecord*> order;
    for (const PlotRecord& record : PlotRecords())
        order.push_back(&record);
    // Positions are found by member pointer, so records can be added or moved in PlotRecords
    // without touching the swap below.
    const auto at = [&order](std::unique_ptr<DrawDef2D> ReviewDoc::*member) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->member == member)
                return i;
        // A member that is not found gives one past the end, which is no valid index, so both
        // members swapped below have to stay in PlotRecords.
        return order.size();
    };
    // As the list stands, the MS triple plot is at index 11 and the combined one at 12; the swap
    // puts the combined one at 11. The other records keep their places.
    std::swap(order[at(&ReviewDoc::m_pMsTripleDef)], order[at(&ReviewDoc::m_pMsCombinedTripleDef)]);
    return order;
}

const std::vector<TableRecord>& TableRecords()
{
    // Records hold functions rather than dictionaries, so building the list needs no document;
    // fields are fetched when rows is called.
    static const std::vector<TableRecord> records = makeTableRecords();
    return records;
}

} // namespace reviewprefs
