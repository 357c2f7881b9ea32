// The layouts a log-on makes: the plot definitions of every review plot, the processing-method window's
// table layouts and the defaults of the options the review keeps per user.
#include "ReviewDoc.h"
#include "ReviewPrefRecords.h"

#include <base/data/Environment.h>
#include <base/data/FieldSum.h>
#include <base/data/ProjectContext.h>
#include <dialogs/PMTableDefs.h>
#include <model/data/CalCurveLC.h>
#include <model/data/Calib.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/VialDB.h>
#include <views/Def3D.h>
#include <views/DefChrom.h>
#include <views/DefContour.h>
#include <views/DefGPCCalPlot.h>
#include <views/DefGPCDistPlot.h>
#include <views/DefGPCLSConformPlot.h>
#include <views/DefGPCLSDataPlot.h>
#include <views/DefGPCUnivCalPlot.h>
#include <views/DefGPCVLawPlot.h>
#include <views/DefGPCViscCalPlot.h>
#include <views/DefLCCalPlot.h>
#include <views/DefMassAnalysis.h>
#include <views/DefMatchPlot.h>
#include <views/DefPatternChrom.h>
#include <views/DefPatternPlot.h>
#include <views/DefPurity.h>
#include <views/DefSpecIndex.h>
#include <views/DefSpectraPlot.h>
#include <views/DefStructPlot.h>
#include <views/DefTable.h>
#include <views/DefTriplePlot.h>
#include <views/DefZeroedBaselineChrom.h>

namespace {

// The pattern plot names each chromatogram by its sample, vial and injection.
void addPatternLegendFields(DrawDef2D& def)
{
    const FieldDefs& vial = VialDB::GetFieldDefs();
    const FieldDefs& injection = InjectionDB::GetFieldDefs();
    // Find gives an index, negative when the field is missing; the list below then holds a null
    // pointer, which the loop skips.
    const int sampleName = vial.Find(CString("VIAL.SAMPLENAME"));
    for (const FieldDef* field : {sampleName >= 0 ? &vial[size_t(sampleName)] : nullptr, vial.GetDef(28768),
                                  injection.GetDef(29974)}) {
        // A field the legend already shows is not added a second time.
        if (field != nullptr && def.legendFields.Find(field->id) < 0)
            def.legendFields.Append(FieldSum(*field, FieldSum::ValueItself));
    }
}

// A printed calibration plot says whose calibration it is, which curve and how well it fits.
void addCalibLegendFields(DrawDef2D& def)
{
    // The order of the list is the order in the legend. Nothing checks for duplicates here, so the
    // function must run once per definition; makeLayouts calls it on new ones.
    constexpr int kMethodName = 31440, kChannel = 31442, kCurveName = 31470, kRSquared = 31475;
    for (const FieldDef* field :
         {Calib::GetFieldDefs().GetDef(kMethodName), Calib::GetFieldDefs().GetDef(kChannel),
          CalCurveLC::GetFieldDefs().GetDef(kCurveName), CalCurveLC::GetFieldDefs().GetDef(kRSquared)})
        if (field != nullptr)
            def.legendFields.Append(FieldSum(*field, FieldSum::ValueItself));
}

} // namespace

// Replaces every layout with a new default object, and has to run before the stored records are
// read: the loading code dereferences the plot and table definitions without a null check.
void ReviewDoc::makeLayouts()
{
    m_pdaExtractText.Empty();
    m_msExtractText.Empty();
    // Both histories start at their full length with empty texts, the length LoadMethSetOptions
    // also restores after reading.
    m_pdaExtractHistory.assign(kExtractHistorySize, CString());
    m_msExtractHistory.assign(kExtractHistorySize, CString());
    m_nCurrentDataOnly = Environment::IsTolvane2() ? 1 : 0;
    // A new log-on may be another user's: the copies are made again under that user's rights.
    m_peakFieldCopies.Clear();
    // Serves as a holder for search parameters: LoadMethSetOptions reads the stored UV and MS
    // search settings into it.
    m_pSearchParams = std::make_unique<ProcMethPDA>();
    m_pProcMethWinTableDefs = std::make_unique<PMTableDefs>();
    m_pPdaContourDef = std::make_unique<DefContour>();
    m_pPdaLegendDef = std::make_unique<DefContour>();
    m_pPda3DDef = std::make_unique<Def3D>();
    m_pPdaSIDef = std::make_unique<DefSpecIndex>();
    m_pPdaPurityDef = std::make_unique<DefPurity>();
    m_pPdaMatchDef = std::make_unique<DefMatchPlot>();
    m_pPdaTripleDef = std::make_unique<DefTriplePlot>();
    m_pMs3DDef = std::make_unique<Def3D>();
    m_pMsContourDef = std::make_unique<DefContour>();
    m_pMsSIDef = std::make_unique<DefSpecIndex>();
    m_pMsMatchDef = std::make_unique<DefMatchPlot>();
    m_pMsTripleDef = std::make_unique<DefTriplePlot>();
    m_pMsCombinedTripleDef = std::make_unique<DefTriplePlot>();
    // Kept in a local of its concrete type until both spectrum index definitions have been given
    // its address.
    auto chrom = std::make_unique<DefChrom>();
    // Both index definitions get the same chromatogram definition by plain pointer, without owning
    // it. The move into m_pChromDef below transfers ownership but not the object, so the pointers
    // stay valid. Replacing m_pChromDef later without calling SetDefChrom again would leave them
    // dangling.
    static_cast<DefSpecIndex&>(*m_pPdaSIDef).SetDefChrom(chrom.get(), 0);
    static_cast<DefSpecIndex&>(*m_pMsSIDef).SetDefChrom(chrom.get(), 0);
    m_pChromDef = std::move(chrom);
    m_pChromDef2 = std::make_unique<DefZeroedBaselineChrom>();
    m_pSpecRevDef = std::make_unique<DefSpectraPlot>();
    m_pLcCalPlotDef = std::make_unique<DefLCCalPlot>();
    m_pGpcCalPlotDef = std::make_unique<DefGPCCalPlot>();
    m_pGpcViscCalPlotDef = std::make_unique<DefGPCViscCalPlot>();
    // The three calibration plots get the same legend fields; the universal calibration plot, made
    // further down, does not.
    for (DrawDef2D* def : {m_pLcCalPlotDef.get(), m_pGpcCalPlotDef.get(), m_pGpcViscCalPlotDef.get()})
        addCalibLegendFields(*def);
    m_pGpcDistPlotDef = std::make_unique<DefGPCDistPlot>();
    m_pGpcvLawPlotDef = std::make_unique<DefGPCVLawPlot>();
    m_pGpcLsDataPlotDef = std::make_unique<DefGPCLSDataPlot>();
    m_pGpcLsConformPlotDef = std::make_unique<DefGPCLSConformPlot>();
    m_pUniversalCalibPlotDef = std::make_unique<DefGPCUnivCalPlot>();
    m_pPatternPlotDef = std::make_unique<DefPatternPlot>();
    m_pPatternChromDef = std::make_unique<DefPatternChrom>();
    m_pPatternAlignDef = std::make_unique<DefPatternChrom>();
    // The legend fields go in before the two CopyParams calls, which take the pattern plot's
    // parameters as they stand at that moment. Fields added afterwards could not reach the
    // chromatogram and alignment definitions.
    addPatternLegendFields(*m_pPatternPlotDef);
    m_pPatternChromDef->CopyParams(*m_pPatternPlotDef);
    m_pPatternAlignDef->CopyParams(*m_pPatternPlotDef);
    m_pStructDef = std::make_unique<DefStructPlot>();
    m_pMassAnalysisDef = std::make_unique<DefMassAnalysis>();
    // A plain pointer into m_pPdaSIDef, so the PDA index is current at first. It must be set again
    // whenever that definition is replaced.
    m_pCurrentSIDef = m_pPdaSIDef.get();
}

// Undoes makeLayouts for the definitions. The texts, histories and options keep their values until
// makeLayouts sets them again.
void ReviewDoc::dropLayouts()
{
    // Cleared first, since it points to a definition the loop below may destroy.
    m_pCurrentSIDef = nullptr;
    // The loop reaches the definitions through the record list, so a plot without a record there
    // is not released here.
    for (const reviewprefs::PlotRecord& record : reviewprefs::PlotRecords())
        (this->*record.member).reset();
    m_pProcMethWinTableDefs.reset();
    m_pSearchParams.reset();
    m_peakFieldCopies.Clear();
}

// Strips the restricted fields from a copy of the peak fields unless the user holds the privilege.
// Without a project context nobody's rights are known, and the fields are removed as well.
void ReviewDoc::RemovePrivilegedPeakFields(FieldDefs& copy)
{
    const ProjectContext* context = ProjectContext::Current();
    if (context != nullptr && context->UserHasPrivilege(ReviewPeakFieldCopies::kRestrictedFieldsPrivilege))
        return;
    // Changes the passed list in place, so callers must hand in a copy and not a shared field
    // list.
    ReviewPeakFieldCopies::RemoveRestrictedFields(copy);
    copy.shrink_to_fit();
}
