#include "ReviewPrefRecords.h"

#include "ReviewDoc.h"

#include <model/data/PeakFieldRow.h>
#include <views/DefTable.h>
#include <views/DrawDef2D.h>

namespace reviewprefs {

namespace {

constexpr int kLightScatteringOption = 11;
constexpr int kPdaOption = 1;

const FieldDefs* peakCopy(ReviewDoc& doc, ReviewPeakFieldCopies::Copy which, const FieldDefs& source)
{
    return doc.m_peakFieldCopies.Get(which, &source,
                                     [&doc](FieldDefs& copy) { doc.RemovePrivilegedPeakFields(copy); });
}

const FieldDefs* lcPeakRows(ReviewDoc& doc)
{
    return peakCopy(doc, ReviewPeakFieldCopies::Lc, PeakFieldRow::GetFieldDefs());
}

const FieldDefs* lcSubPeakRows(ReviewDoc& doc)
{
    return peakCopy(doc, ReviewPeakFieldCopies::LcSub, PeakFieldRow::GetFieldDefs());
}

const FieldDefs* lcLsPeakRows(ReviewDoc& doc)
{
    return peakCopy(doc, ReviewPeakFieldCopies::LcLs, PeakFieldRow::GetFieldDefs());
}

std::vector<TableRecord> makeTableRecords()
{
    using D = ReviewDoc;
    const std::vector<int> ls = {kLightScatteringOption};
    const int lsStore = kLightScatteringOption;
    return {
        {"ReviewChan2DTableDefs", "V3.0", &D::m_pChan2DTableDefs, nullptr, {}, 0, false},
        {"ReviewChan3DTableDefs", "V3.0", &D::m_pChan3DTableDefs, nullptr, {}, 0, false},
        {"ReviewFullResultTableDefs", "V3.0", &D::m_pFullResultTableDefs, nullptr, {}, 0, false},
        {"ReviewFullSubResultTableDefs", "V3.0", &D::m_pFullSubResultTableDefs, nullptr, {}, 0, false},
        {"ReviewPurityTableDefs", "V3.0", &D::m_pPurityTableDefs, nullptr, {}, 0, false},
        {"ReviewMatchMsTableDefs", "V3.0", &D::m_pMatchMsTableDefs, nullptr, {}, 0, false},
        {"ReviewMatchPdaTableDefs", "V3.0", &D::m_pMatchPdaTableDefs, nullptr, {}, 0, false},
        {"ReviewSrMatchPdaTableDefs", "V3.0", &D::m_pSrMatchPdaTableDefs, nullptr, {}, 0, false},
        {"ReviewSrMatchMsTableDefs", "V3.0", &D::m_pSrMatchMsTableDefs, nullptr, {}, 0, false},
        {"ReviewSrMsPointTableDefs", "V3.0", &D::m_pSrMsPointTableDefs, nullptr, {}, 0, false},
        {"ReviewSrPdaPointTableDefs", "V3.0", &D::m_pSrPdaPointTableDefs, nullptr, {}, 0, false},
        {"ReviewSrPdaSpectraTableDefs", "V3.0", &D::m_pSrPdaSpectraTableDefs, nullptr, {}, 0, false},
        {"ReviewSrMsSpectraTableDefs", "V3.0", &D::m_pSrMsSpectraTableDefs, nullptr, {}, 0, false},
        {"ReviewPeakLcTableDefs", "V3.0", &D::m_pPeakLcTableDefs, lcPeakRows, {}, 0, false},
        {"ReviewPeakPdaTableDefs", "V3.0", &D::m_pPeakPdaTableDefs, nullptr, {}, 0, false},
        {"ReviewPeakMsTableDefs", "V3.0", &D::m_pPeakMsTableDefs, nullptr, {}, 0, false},
        {"ReviewPeakCeTableDefs", "V3.0", &D::m_pPeakCeTableDefs, nullptr, {}, 0, false},
        {"ReviewPeakGpcTableDefs", "V3.0", &D::m_pPeakGpcTableDefs, nullptr, {}, 0, false},
        {"ReviewPeakGpcvTableDefs", "V3.0", &D::m_pPeakGpcvTableDefs, nullptr, {}, 0, false},
        {"ReviewPeakSubTableDefs", "V3.0", &D::m_pPeakSubTableDefs, nullptr, {}, 0, false},
        {"ReviewPeakLcSubTableDefs", "V3.0", &D::m_pPeakLcSubTableDefs, lcSubPeakRows, {}, 0, false},
        {"ReviewResultLcCurveTableDefs", kCurveVersion, &D::m_pResultLcCurveTableDefs, nullptr, {}, 0, true},
        {"ReviewResultGpcCurveTableDefs",
         kCurveVersion,
         &D::m_pResultGpcCurveTableDefs,
         nullptr,
         {},
         0,
         true},
        {"ReviewResultGpcDistTableDefs", "V5.0", &D::m_pResultGpcDistTableDefs, nullptr, {}, 0, false},
        {"ReviewResultGpcvPeakTableDefs", "V3.0", &D::m_pResultGpcvPeakTableDefs, nullptr, {}, 0, false},
        {"ReviewResultGpcvResultTableDefs", "V3.0", &D::m_pResultGpcvResultTableDefs, nullptr, {}, 0, false},
        {"ReviewCalLcIndPtTableDefs", "V3.0", &D::m_pCalLcIndPtTableDefs, nullptr, {}, 0, false},
        {"ReviewCalGpcIndPtTableDefs", "V3.0", &D::m_pCalGpcIndPtTableDefs, nullptr, {}, 0, false},
        {"ReviewCalLcAvgPtTableDefs", "V3.0", &D::m_pCalLcAvgPtTableDefs, nullptr, {}, 0, false},
        {"ReviewCalLcPtInfTableDefs", "V3.0", &D::m_pCalLcPtInfTableDefs, nullptr, {}, 0, false},
        {"ReviewCalGpcPtInfTableDefs", "V3.0", &D::m_pCalGpcPtInfTableDefs, nullptr, {}, 0, false},
        {"ReviewCalSelCalibTableDefs", "V3.0", &D::m_pCalSelCalibTableDefs, nullptr, {}, 0, false},
        {"ReviewPatMatchOBTableDefs", "V3.0", &D::m_pPatMatchOBTableDefs, nullptr, {}, 0, false},
        {"ReviewPatMatchIntervalTableDefs", "V3.0", &D::m_pPatMatchIntervalTableDefs, nullptr, {}, 0, false},
        {"ReviewProcMethWinTableDefs", "V3.0", nullptr, nullptr, {}, 0, false},
        // Stored whatever the options, so that the empty layout is kept as it stands.
        {"ReviewPeakGpcLsTableDefs", "V5.0", &D::m_pPeakGpcLsTableDefs, nullptr, ls, 0, false},
        {"ReviewPeakGpcvLsTableDefs", "V5.0", &D::m_pPeakGpcvLsTableDefs, nullptr, ls, lsStore, false},
        {"ReviewResultGpcvDistTableDefs", "V5.0", &D::m_pResultGpcvDistTableDefs, nullptr, {}, 0, false},
        {"ReviewResultGpcLsDistTableDefs", "V5.0", &D::m_pResultGpcLsDistTableDefs, nullptr, ls, lsStore,
         false},
        {"ReviewResultGpcvLsDistTableDefs", "V5.0", &D::m_pResultGpcvLsDistTableDefs, nullptr, ls, lsStore,
         false},
        {"ReviewPeakLcLsTableDefs", "V5.0", &D::m_pPeakLcLsTableDefs, lcLsPeakRows, ls, lsStore, false},
        {"ReviewResultLcLsDistTableDefs", "V5.0", &D::m_pResultLcLsDistTableDefs, nullptr, ls, lsStore,
         false},
        {"ReviewPeakPdaLsTableDefs",
         "V5.0",
         &D::m_pPeakPdaLsTableDefs,
         nullptr,
         {kLightScatteringOption, kPdaOption},
         lsStore,
         false},
        {"ReviewFractionTableDefs", "V7.0", &D::m_pFractionTableDefs, nullptr, {}, 0, false},
    };
}

} // namespace

const std::vector<PlotRecord>& PlotRecords()
{
    using D = ReviewDoc;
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
    std::vector<const PlotRecord*> order;
    for (const PlotRecord& record : PlotRecords())
        order.push_back(&record);
    const auto at = [&order](std::unique_ptr<DrawDef2D> ReviewDoc::*member) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->member == member)
                return i;
        return order.size();
    };
    std::swap(order[at(&ReviewDoc::m_pMsTripleDef)], order[at(&ReviewDoc::m_pMsCombinedTripleDef)]);
    return order;
}

const std::vector<TableRecord>& TableRecords()
{
    static const std::vector<TableRecord> records = makeTableRecords();
    return records;
}

} // namespace reviewprefs
