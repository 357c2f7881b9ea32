// GPC data kestrawn-acqd acquired on GPC1 (refractive index, a viscometer and three light-scattering
// angles downstream of one column): narrow standards give the column's cubic curve, a narrow standard
// calibrates the light-scattering detector, and the broad sample processed with the method set's channel
// set has the simulated polymer's averages, Mark-Houwink constants and light-scattering Mw, which the
// project's result table lists once the result is saved.
#include "AcquiredReviewTest.h"

#include <algorithm>
#include <cmath>
#include <dialogs/LSCalibWizard.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/InstSetupLS.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>
#include <model/data/ViewFilter.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>
#include <processing/core/GpcCalibration.h>
#include <processing/core/PolymerElution.h>
#include <project/tables/ProjectTableQuery.h>
#include <project/tables/RowArray.h>
#include <resources/reviewrun_ids.h>
#include <string>

namespace reviewtest {
namespace {

// log10 M = 9.4 − 0.45 t + 0.004 t² − 0.0003 t³: a curve with real curvature over 8 to 14 minutes.
const std::vector<double> kCurve = {9.4, -0.45, 0.004, -0.0003};
// These are the m0 and sigma given for "Broad" in kGpcColumn. The expected averages are computed
// from this object, so a change to one must be made in the other.
const kw::proc::PolymerSample kBroad{1.0e5, 0.5};
constexpr double kNarrowSigma = 0.02;
const double kNarrowMasses[] = {1.0e4, 3.0e4, 1.0e5, 3.0e5, 1.0e6};
constexpr double kAmountMgMl = 1.0; // every sample's polymer concentration
constexpr double kVolumeUl = 10.0;  // as InjectLine injects
constexpr double kSolventIndex = 1.407;

// The curve repeats kCurve and the flow of 1.0 is used again in StoreMethods and
// SimulatedMolarMass, so these numbers have to move together. Noise, drift and offset are zero,
// which leaves the fit and the detectors as the main source of deviation.
const char* const kGpcColumn = R"({
  "seed": 3,
  "baseline": {"offset": 0.0, "drift": 0.0, "noise": 0.0},
  "components": [],
  "gpc": {"curve": [9.4, -0.45, 0.004, -0.0003], "flow": 1.0, "wavelength": 658, "solventIndex": 1.407},
  "polymers": [
    {"name": "N1", "m0": 1e4, "sigma": 0.02}, {"name": "N2", "m0": 3e4, "sigma": 0.02},
    {"name": "N3", "m0": 1e5, "sigma": 0.02}, {"name": "N4", "m0": 3e5, "sigma": 0.02},
    {"name": "N5", "m0": 1e6, "sigma": 0.02}, {"name": "Broad", "m0": 1e5, "sigma": 0.5}
  ],
  "samples": {"N1": {"N1": 1.0}, "N2": {"N2": 1.0}, "N3": {"N3": 1.0}, "N4": {"N4": 1.0},
              "N5": {"N5": 1.0}, "Broad": {"Broad": 1.0}}
})";

// The project's result table and the fields of its columns used here.
constexpr int kResultTable = 5;
// These numbers select the columns of the table query. The test later reads them by position, in
// the order it lists them in the filter.
constexpr int kResultIdField = 30566;
constexpr int kMnField = 30610, kMwField = 30611, kPolydispersityField = 30614;

// Fixture that replaces the simulated column with a GPC one and holds the helpers shared by the
// steps of the single test: storing the methods, finding a standard's peak and evaluating the true
// curve.
class AcquiredGpcTest : public AcquiredReviewTest
{
protected:
    const char* GpcColumn() const override { return kGpcColumn; }

    // The instrument method of GPC1 and the method set "GPC run" that names it, for the run.
    static void StoreMethods()
    {
        // The ASSERT macros return from this function only, so the caller wraps it in
        // ASSERT_NO_FATAL_FAILURE to stop the test when a store fails.
        InstMeth inst;
        inst.SetName("GPC inst");
        InstSetup pump(7);
        pump.flows[0] = 1.0;
        inst.setups.push_back(pump);
        InstSetup ri(1); // the refractive-index detector
        ri.channels = {"RI"};
        inst.setups.push_back(ri);
        InstSetupGPCV visco;
        visco.concentrationChannel = "RI";
        visco.firstChannel = "DP";
        visco.firstFactor = 1.0 / 200.0; // the viscometer reads 200 kPa per unit of specific viscosity
        visco.timeOffset = 0.15;
        inst.setups.push_back(visco.ToSetup());
        InstSetupLS ls;
        ls.detectorName = "TRX-LS3";
        ls.concentrationChannel = "RI";
        ls.timeOffset = -0.08;
        ls.calibChannels = {{"LS1", 45.0}, {"LS2", 90.0}, {"LS3", 135.0}};
        inst.setups.push_back(ls.ToSetup());
        ASSERT_EQ(inst.Store("admin"), 0);
        MethSet run;
        run.SetName("GPC run");
        run.instMethName = "GPC inst";
        ASSERT_EQ(run.Store("admin"), 0);
    }
    // The largest peak of the injection's refractive-index channel.
    static Peak PeakOf(quint32 injectionId)
    {
        // Integrates the injection's RI trace with a method made on the spot, so it needs neither
        // a stored processing method nor the review document. That lets the standards be measured
        // before the calibration curve exists.
        Ids chroms;
        EXPECT_EQ(ChromDB::GetInjectionOfChroms(injectionId, chroms), 0);
        // Collects every two-dimensional channel met on the way, with its size and highest value,
        // so that a failure tells an absent RI channel from a flat one.
        std::string seen;
        for (quint32 id : chroms) {
            std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(id);
            auto* chrom = dynamic_cast<Chrom2D*>(fetched.get());
            if (chrom != nullptr)
                seen += std::string(chrom->channel.GetString()) + " (" +
                        std::to_string(chrom->values.size()) + " points, highest " +
                        std::to_string(chrom->values.empty()
                                           ? 0.0
                                           : *std::max_element(chrom->values.begin(), chrom->values.end())) +
                        ") ";
            if (chrom == nullptr || chrom->channel != "RI")
                continue;
            // The method holds just the settings of PeakParams, which are also encoded into the
            // stored method "PS", so standards and broad sample are integrated with the same width
            // and threshold.
            std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
            PeakParams().Encode(*method);
            Result result;
            EXPECT_EQ(Proc::Integrate(*chrom, result, *method), 0);
            // Points into result.peaks, which ends with this loop pass, so the peak is returned by
            // value. With equal areas the first peak wins.
            const Peak* largest = nullptr;
            for (const Peak& p : result.peaks)
                if (largest == nullptr || p.area > largest->area)
                    largest = &p;
            if (largest != nullptr)
                return *largest;
        }
        // ADD_FAILURE marks the test failed without returning, which a function with a return
        // value needs; the caller goes on with a default peak.
        ADD_FAILURE() << "no refractive-index peak in injection " << injectionId << ": " << seen;
        return Peak();
    }
    static ProcMethParams PeakParams()
    {
        ProcMethParams params;
        params.intParam.peakWidth = 0.1;
        params.intParam.threshold = 2.0e-5;
        return params;
    }
    static double SimulatedMolarMass(double minutes)
    {
        // The flow must equal the column's. At 10 minutes log10 M = 9.4 − 4.5 + 0.4 − 0.3 = 5.0,
        // so the true curve gives 1e5, the mass of N3.
        return kw::proc::PolymerElution(kCurve, 1.0).molarMass(minutes);
    }
};

TEST_P(AcquiredGpcTest, NarrowStandardsCalibrateTheColumnAndTheDetectorsReportTheBroadSample)
{
    ASSERT_NO_FATAL_FAILURE(StoreMethods());
    std::vector<SampleSetLine> lines;
    // The order fixes the indices used below: injections 0 to 4 pair with kNarrowMasses, 2 is the
    // 100 kg/mol standard and 5 is the broad sample.
    for (const char* sample : {"N1", "N2", "N3", "N4", "N5", "Broad"})
        lines.push_back(acquired::InjectLine(sample, 20.0f, "GPC run"));
    const quint32 setId = Acquire("GPC1", "Polymers", lines);
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(setId, injections), 0);
    ASSERT_EQ(injections.size(), 6u);
    for (quint32 injection : injections)
        ASSERT_EQ(VialAmounts::Store(InjectionDB::GetVialId(injection), {{"PS", kAmountMgMl}}), 0);

    // The standards' peaks give the cubic curve, which follows the column's over their range.
    std::vector<kw::proc::GpcStandard> standards;
    for (std::size_t i = 0; i < 5; ++i)
        standards.push_back({PeakOf(injections[i]).retentionTime, kNarrowMasses[i]});
    kw::proc::GpcCalibration curve;
    // A cubic has four coefficients and there are five standards, so the fit keeps one degree of
    // freedom and need not pass through each point.
    ASSERT_EQ(kw::proc::GpcCalibration::fitConventional(standards, kw::proc::FitType::Cubic, curve),
              kw::proc::Status::Ok);
    ASSERT_EQ(curve.coefficients().size(), 4u);
    // The heaviest standard elutes first, so the last one in the list has the smallest time. The
    // curve gives 1e6 near 7.8 minutes and 1e4 near 12.1; with the ends swapped the loop would
    // check nothing.
    for (double t = standards.back().time; t <= standards.front().time; t += 0.25)
        EXPECT_NEAR(curve.molarMass(t) / SimulatedMolarMass(t), 1.0, 0.02) << t;

    ProcMethGPC method;
    // The channel set's line below refers to the method by this name, so the two strings must
    // agree.
    method.SetName("PS");
    method.fitType = ProcMethGPC::kFitCubic;
    for (std::size_t c = 0; c < 4; ++c)
        method.coefficients[c] = curve.coefficients()[c];
    method.dndc = kBroad.dndc;
    PeakParams().Encode(method);
    ASSERT_EQ(method.Store("admin"), 0);

    // The method set's channel set, built from the instrument method as review builds it.
    std::unique_ptr<Method> fetched = Method::FetchPoly("GPC inst", Method::kInstrumentMethod);
    // inst points into the object owned by fetched, which therefore has to outlive the loop over
    // the setups.
    auto* inst = dynamic_cast<InstMeth*>(fetched.get());
    ASSERT_NE(inst, nullptr);
    std::optional<InstSetupGPCV> visco;
    std::optional<InstSetupLS> ls;
    // Each setup is offered to both conversions, the pump and RI setups included. Once a detector
    // has been found the later setups are no longer tried for it, so the first match stays.
    for (const InstSetup& setup : inst->setups) {
        if (!visco)
            visco = InstSetupGPCV::From(setup);
        if (!ls)
            ls = InstSetupLS::From(setup);
    }
    ASSERT_TRUE(visco && ls);
    auto set = std::make_unique<MethSet>();
    set->SetName("GPC both");
    set->instMethName = "GPC inst";
    const GpcChannelSetNames names{"GPC Viscometry", "GPC LS", "GPC Viscometry LS", "Viscometer", "LS"};
    set->gpcChannelSets.push_back(GpcChannelSet::Build(&*visco, &*ls, names, set->derivedChannels));
    set->lines = {{set->gpcChannelSets[0].name, "PS"}};

    // The light-scattering detector calibrated on the 100 kg/mol standard.
    LoadChroms(ChromsOf(setId));
    // The document takes ownership here and set is null afterwards; from now on the method set is
    // reached through m_pMethSet.
    doc->SetMethodSet(std::move(set), false, false);
    const Peak narrow = PeakOf(injections[2]);
    // Same mass as kBroad but with the narrow sigma, which describes N3. The wizard's reference
    // mass and radius come from this model and the peak limits from the measured RI peak.
    const kw::proc::PolymerSample narrowPolymer{1.0e5, kNarrowSigma};
    VialDB vial;
    ASSERT_EQ(vial.Fetch(InjectionDB::GetVialId(injections[2])), 0);
    LSCalibWizard wizard(doc.get(), doc->m_pMethSet.get(), "GPC inst", vial.solvent, "GPC1", nullptr,
                         injections[2]);
    // The injected amount is 1.0 mg/mL × 10 µL × 1e-3 = 0.01 mg; the factor turns microlitres into
    // millilitres.
    wizard.standard = {narrowPolymer.mw(), narrowPolymer.radiusNm(narrowPolymer.mw()),
                       narrowPolymer.dndc, kAmountMgMl * kVolumeUl * 1.0e-3,
                       kSolventIndex,      narrow.startTime,
                       narrow.endTime,     1.0};
    ASSERT_EQ(wizard.Compute(), 0);
    ASSERT_EQ(wizard.Calibration().angles.size(), 3u);
    ASSERT_EQ(wizard.Store(), 0);

    // The broad sample's refractive-index channel alone in review: processing it reads the injection's
    // other detectors through the channel set.
    const MethSet both = *doc->m_pMethSet;
    // The method set was copied just before because it is handed to the document again once the
    // single RI chromatogram is loaded.
    doc->ClearReview(false);
    Ids broad;
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections[5], broad), 0);
    // Drops every chromatogram that is not RI, and also any that cannot be fetched, so the size
    // check after it would reveal a failed fetch of the RI channel.
    broad.erase(std::remove_if(broad.begin(), broad.end(),
                               [](quint32 id) {
                                   std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
                                   return chrom == nullptr || chrom->channel != "RI";
                               }),
                broad.end());
    ASSERT_EQ(broad.size(), 1u);
    LoadChroms(broad);
    ASSERT_EQ(doc->m_eLoadedClass, ReviewDoc::kLoadedChroms);
    doc->SetMethodSet(std::make_unique<MethSet>(both), false, false);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    ASSERT_TRUE(Enabled(ID_PROCESS_INJECTION));
    messages.clear();

    Run(ID_PROCESS_INJECTION);

    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().GetString();
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    auto* result = dynamic_cast<ResultGPCV*>(doc->m_pCurrentEntry->m_pResult);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->channel, CString("RI"));
    EXPECT_EQ(result->processingCodes, CString());
    // The comparisons are ratios to the model's own values, so one relative tolerance of 2 percent
    // serves quantities of very different size.
    EXPECT_NEAR(result->dists.mn / kBroad.mn(), 1.0, 0.02);
    EXPECT_NEAR(result->dists.mw / kBroad.mw(), 1.0, 0.02);
    EXPECT_NEAR(result->dists.polydispersity / (kBroad.mw() / kBroad.mn()), 1.0, 0.02);
    EXPECT_NEAR(result->markHouwinkK / kBroad.markHouwink.k, 1.0, 0.02);
    EXPECT_NEAR(result->markHouwinkAlpha / kBroad.markHouwink.alpha, 1.0, 0.02);
    auto* scattering = dynamic_cast<ResultLS*>(result->GetLsResult());
    ASSERT_NE(scattering, nullptr);
    EXPECT_EQ(scattering->detectorName, CString("TRX-LS3"));
    EXPECT_NEAR(scattering->dists.mw / kBroad.mw(), 1.0, 0.03);

    // Saved from review, the result's Mn, Mw and polydispersity are what the project's result table lists.
    pick = "GPC broad";
    doc->SaveCurrentResults();
    ASSERT_TRUE(Result::FoundInDatabase(result->id)) << (messages.empty() ? "" : messages.back().GetString());
    ViewFilter filter;
    filter.Type = kResultTable;
    // The position in this list is the column index passed to number(): 0 is the result id, 1 Mn,
    // 2 Mw and 3 polydispersity.
    filter.columns = {kResultIdField, kMnField, kMwField, kPolydispersityField};
    FieldDefs fields;
    ASSERT_EQ(ProjectTableQuery::Columns(filter, fields), 0);
    RowArray rows(fields);
    ASSERT_EQ(ProjectTableQuery::FetchPage(*context->Connection(), filter,
                                           context->GetProject()->GetSchema().toQString(), "DEMO", 1, 100,
                                           rows),
              0);
    // Reads a cell as the text the table gives and converts it back, so the later comparisons need
    // a tolerance for rounding. Text that is no number becomes 0.
    auto number = [&rows](int row, int column) {
        CString text;
        rows.Fields()[std::size_t(column)].Get(rows.Row(row), text);
        return text.toQString().toDouble();
    };
    // Stays -1 when no row carries the result's id. The fatal check after the loop keeps that
    // value from being used as a row index.
    int shown = -1;
    for (int r = 0; r < rows.Size(); ++r)
        if (quint32(number(r, 0)) == result->id)
            shown = r;
    ASSERT_GE(shown, 0) << "the stored result is listed";
    EXPECT_NEAR(number(shown, 1) / result->dists.mn, 1.0, 1e-4);
    EXPECT_NEAR(number(shown, 2) / result->dists.mw, 1.0, 1e-4);
    EXPECT_NEAR(number(shown, 3) / result->dists.polydispersity, 1.0, 1e-3);
}

KW_MODEL_BACKENDS(AcquiredGpcTest);

} // namespace
} // namespace reviewtest
