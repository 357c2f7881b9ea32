#include "DemoContent.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <cmath>
#include <functional>
#include <memory>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <model/data/ResultPDA.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>
#include <model/data/ViewCatalogue.h>
#include <model/data/ViewFilter.h>
#include <processing/Proc.h>

namespace DemoContent {

namespace {

struct DemoSet
{
    const char* name;
    int injections;
    bool standards; // each injection from a standard vial whose main peak's amount is known
    bool processed; // its channels have results, in one result set
    // The amount the last standard's vial states over the amount injected: a standard made up wrong lies
    // off the line the others give.
    double lastStatedOver = 1.0;
};

constexpr DemoSet kSets[] = {{"Calibration standards", 3, true, false},
                             {"Stability samples", 4, false, false},
                             {"System check", 2, false, true},
                             {"Calibration check", 3, true, false, 1.08}};
constexpr double kMainPeakTime = 4.0;
constexpr double kSecondPeakTime = 9.5;
constexpr int kStandardSampleType = 2;
// Signals are stored in µV, as an absorbance detector's output of 1 V per absorbance unit gives them.
constexpr double kMicrovoltsPerMilliAbsorbance = 1000.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kMinutesPerPoint = 0.01;
constexpr int kPoints = 1500;

// The main component's amount in the standard of an injection: its peak grows in proportion.
double mainAmount(int injection)
{
    return 10.0 + injection;
}

// A flat baseline with two peaks whose sizes differ from one injection to the next, in µV.
std::vector<double> trace(int injection)
{
    std::vector<double> values(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double t = i * kMinutesPerPoint;
        const double first =
            10.0 * mainAmount(injection) * std::exp(-std::pow((t - kMainPeakTime) / 0.12, 2));
        const double second = 60.0 * std::exp(-std::pow((t - kSecondPeakTime) / 0.18, 2));
        values[size_t(i)] = (0.5 + first + second) * kMicrovoltsPerMilliAbsorbance;
    }
    return values;
}

// A processed result of `channel` in `resultSet`, its peaks still to come.
void describeResult(Result& result, const ChromDB& channel, const ResultSet& resultSet)
{
    result.chromId = channel.id;
    result.injId = channel.injId;
    result.sampleSetId = channel.sampleSetId;
    result.resultSetId = resultSet.id;
    result.procMethName = "Assay";
    result.procMethId = Method::IdFromName(result.procMethName, Method::kProcessingMethod);
    result.kind = Result::kUnknown;
    result.channel = channel.channel;
    result.injVolume = 10.0;
    result.processedBy = "admin";
}

// The result stored with the record the trail holds of its storing, so the result audit viewer has a
// trail to show.
int storeResult(Result& result, const CString& project)
{
    if (const int rc = result.Store())
        return rc;
    AuditRecord record = result.StoredAuditRecord(result.injId, result.chromId, result.vialId);
    record.user = result.processedBy;
    record.project = project;
    record.station = Environment::ComputerName();
    return AuditorBase::Write(*SqlConnection::Current(), record);
}

// The result of a channel of `trace`, as processing with the Assay method finds its two peaks.
int seedResult(const Chrom2D& channel, const ResultSet& resultSet, int injection, const CString& project)
{
    Result result;
    describeResult(result, channel, resultSet);
    const double heights[] = {100.0 + 10.0 * injection, 60.0};
    const double times[] = {kMainPeakTime, kSecondPeakTime};
    const double widths[] = {0.12, 0.18};
    for (int n = 0; n < 2; ++n) {
        Peak peak;
        peak.number = n + 1;
        peak.retentionTime = times[n];
        peak.startTime = times[n] - 3 * widths[n];
        peak.endTime = times[n] + 3 * widths[n];
        peak.height = heights[n] * kMicrovoltsPerMilliAbsorbance;
        // The area of a Gaussian of this height and width, in µV·s.
        peak.area = peak.height * widths[n] * std::sqrt(M_PI) * kSecondsPerMinute;
        result.peaks.push_back(peak);
    }
    return storeResult(result, project);
}

int seedSet(const DemoSet& demo, const CString& project)
{
    SampleSetDB set;
    set.name = demo.name;
    set.systemName = "LC1";
    if (const int rc = set.Store())
        return rc;
    ResultSet resultSet;
    resultSet.name = demo.name;
    resultSet.sampleSetId = set.id;
    resultSet.methSetName = "Assay";
    resultSet.createdBy = "admin";
    if (demo.processed)
        if (const int rc = resultSet.Store())
            return rc;
    for (int n = 1; n <= demo.injections; ++n) {
        InjectionDB injection;
        injection.sampleSetId = set.id;
        if (demo.standards) {
            VialDB vial;
            vial.sampleSetId = set.id;
            vial.sampleType = kStandardSampleType;
            vial.sampleName = "Standard";
            vial.position = QString::number(n);
            if (const int rc = vial.Store())
                return rc;
            const double stated = mainAmount(n) * (n == demo.injections ? demo.lastStatedOver : 1.0);
            if (const int rc = VialAmounts::Store(vial.id, {{"Main", stated}}))
                return rc;
            injection.vialId = vial.id;
        }
        injection.number = n;
        injection.volume = 10.0;
        injection.systemName = "LC1";
        if (const int rc = injection.Store())
            return rc;
        Chrom2D channel;
        channel.injId = injection.id;
        channel.sampleSetId = set.id;
        channel.channel = "UV 254 nm";
        channel.units = "µV";
        channel.sampleInterval = kMinutesPerPoint;
        channel.values = trace(n);
        if (const int rc = channel.Store())
            return rc;
        if (demo.processed)
            if (const int rc = seedResult(channel, resultSet, n, project))
                return rc;
    }
    return 0;
}

// An injection of LC1 into a stored sample set.
int storeLc1Injection(const SampleSetDB& set, int number, double volume, InjectionDB& injection)
{
    injection.sampleSetId = set.id;
    injection.number = number;
    injection.volume = volume;
    injection.systemName = "LC1";
    return injection.Store();
}

// A channel taken out of stored 3D data, stored as a derived channel of its own; `stored`, when given,
// is told of the stored channel while the data is still its source.
int storeDerivedChannel(Chrom3D& data, const Chan2DDerived& definition,
                        const std::function<int(const Chrom2DDerived&)>& stored = {})
{
    Chrom2DDerived channel;
    channel.SetChromL3D(&data);
    int rc = channel.ReCompute(&definition);
    if (rc == 0)
        rc = channel.StoreToDisk();
    if (rc == 0 && stored)
        rc = stored(channel);
    channel.SetChromL3D(nullptr);
    return rc;
}

// The PDA samples: LC1's diode-array detector saw two components with spectra of their own, one absorbing
// most at 254 nm and one at 300 nm, eluting close together so that their spectra tell them apart.
constexpr double kPdaFirstWavelength = 200.0;
constexpr double kPdaWavelengthStep = 1.0;
constexpr int kPdaWavelengths = 201;
constexpr double kPdaMinutesPerSpectrum = 0.02;
constexpr int kPdaSpectra = 750;
constexpr double kPdaChannelWavelength = 254.0;

struct PdaBand
{
    double time, width, peakNm, bandNm, absorbance;
};

std::vector<PdaBand> pdaBands(int injection)
{
    return {{5.0, 0.15, 254.0, 18.0, 0.4 + 0.1 * injection}, {6.2, 0.2, 300.0, 25.0, 0.25}};
}

// The absorbance of `band` at wavelength `nm` and time `t`, over its elution.
double pdaAbsorbance(const PdaBand& band, double t, double nm)
{
    return band.absorbance * std::exp(-std::pow((t - band.time) / band.width, 2)) *
           std::exp(-std::pow((nm - band.peakNm) / band.bandNm, 2));
}

std::vector<double> pdaSpectra(int injection)
{
    const std::vector<PdaBand> bands = pdaBands(injection);
    std::vector<double> values(std::size_t(kPdaSpectra) * kPdaWavelengths);
    for (int s = 0; s < kPdaSpectra; ++s) {
        const double t = s * kPdaMinutesPerSpectrum;
        for (int w = 0; w < kPdaWavelengths; ++w) {
            const double nm = kPdaFirstWavelength + w * kPdaWavelengthStep;
            double absorbance = 0.001;
            for (const PdaBand& b : bands)
                absorbance += pdaAbsorbance(b, t, nm);
            values[std::size_t(s) * kPdaWavelengths + std::size_t(w)] = absorbance * 1000.0;
        }
    }
    return values;
}

// The PDA result of the 254 nm channel of injection `injection`: its two bands as peaks, with the purity
// processing measures of them over the spectra, so the result window has purity to show.
int seedPdaResult(const Chrom2DDerived& channel, const ResultSet& resultSet, int injection,
                  const CString& project)
{
    const Chrom3D* spectra = channel.GetChromL3D();
    std::unique_ptr<Result> made = Result::Make(Result::kPdaResultType);
    auto* result = dynamic_cast<ResultPDA*>(made.get());
    if (spectra == nullptr || result == nullptr)
        return SQL_ERR_STATEMENT;
    describeResult(*result, channel, resultSet);
    int number = 0;
    for (const PdaBand& band : pdaBands(injection)) {
        Peak peak;
        peak.number = ++number;
        peak.retentionTime = band.time;
        peak.startTime = band.time - 3 * band.width;
        peak.endTime = band.time + 3 * band.width;
        peak.height = pdaAbsorbance(band, band.time, kPdaChannelWavelength) * 1000.0;
        peak.area = peak.height * band.width * std::sqrt(M_PI) * kSecondsPerMinute;
        result->peaks.push_back(peak);
    }
    if (const int rc = Proc::CalcPdaPurity(*result, *spectra))
        return rc;
    return storeResult(*result, project);
}

// The spectra as the acquisition server stores a diode-array detector's run, and the 254 nm channel
// taken out of them as a derived channel of its own, processed into a PDA result of a result set.
int seedPdaSet(const CString& project)
{
    SampleSetDB set;
    set.name = "PDA samples";
    set.systemName = "LC1";
    if (const int rc = set.Store())
        return rc;
    ResultSet resultSet;
    resultSet.name = set.name;
    resultSet.sampleSetId = set.id;
    resultSet.methSetName = "Assay";
    resultSet.createdBy = "admin";
    if (const int rc = resultSet.Store())
        return rc;
    for (int n = 1; n <= 2; ++n) {
        InjectionDB injection;
        if (const int rc = storeLc1Injection(set, n, 10.0, injection))
            return rc;
        Chrom3DPDA spectra;
        spectra.injId = injection.id;
        spectra.sampleSetId = set.id;
        spectra.channel = "PDA";
        spectra.units = "mAU";
        spectra.sampleInterval = kPdaMinutesPerSpectrum;
        spectra.wavelengthStart = kPdaFirstWavelength;
        spectra.wavelengthStep = kPdaWavelengthStep;
        spectra.wavelengthCount = kPdaWavelengths;
        spectra.values = pdaSpectra(n);
        if (const int rc = spectra.Store())
            return rc;
        Chan2DDerived definition;
        definition.kind = Chan2DDerived::kSingle;
        definition.sourceType = Chan2DDerived::kPdaSource;
        definition.value = kPdaChannelWavelength;
        definition.name = "PDA 254 nm";
        const auto processed = [&](const Chrom2DDerived& channel) {
            return seedPdaResult(channel, resultSet, n, project);
        };
        if (const int rc = storeDerivedChannel(spectra, definition, processed))
            return rc;
    }
    return 0;
}

// The MS sample: LC1's mass detector saw three compounds, each with ions of its own (its molecular ion and
// the fragments it breaks into), so that a spectrum at a peak tells the compound and an extracted-ion trace
// picks one out.
constexpr double kMsFirstMass = 50.0;
constexpr int kMsMasses = 300;
constexpr double kMsMinutesPerScan = 0.02;
constexpr int kMsScans = 600;
constexpr double kMsBackgroundCounts = 20.0;

std::vector<double> msScans()
{
    struct Ion
    {
        double mass, relative;
    };
    struct Compound
    {
        double time, width, counts;
        std::vector<Ion> ions;
    };
    const Compound compounds[] = {{3.0, 0.08, 2.0e5, {{194, 100}, {109, 60}, {82, 45}, {55, 30}, {67, 15}}},
                                  {5.5, 0.10, 1.2e5, {{151, 100}, {109, 80}, {80, 25}, {53, 20}}},
                                  {7.2, 0.09, 0.8e5, {{138, 100}, {180, 60}, {120, 40}, {92, 30}, {65, 25}}}};
    std::vector<double> values(std::size_t(kMsScans) * kMsMasses);
    for (int s = 0; s < kMsScans; ++s) {
        const double t = s * kMsMinutesPerScan;
        double* scan = &values[std::size_t(s) * kMsMasses];
        // A chemical background that differs irregularly from mass to mass and scan to scan, the same on
        // every seeding.
        for (int m = 0; m < kMsMasses; ++m)
            scan[m] = kMsBackgroundCounts * (0.5 + double((m * 7919 + s * 104729) % 97) / 97.0);
        for (const Compound& c : compounds) {
            const double elution = c.counts * std::exp(-std::pow((t - c.time) / c.width, 2));
            for (const Ion& ion : c.ions)
                scan[int(ion.mass - kMsFirstMass)] += elution * ion.relative / 100.0;
        }
    }
    return values;
}

// The scans as the acquisition server stores a mass detector's run, and the total-ion trace taken out of
// them as a derived channel of its own.
int seedMsSet()
{
    SampleSetDB set;
    set.name = "MS samples";
    set.systemName = "LC1";
    if (const int rc = set.Store())
        return rc;
    InjectionDB injection;
    if (const int rc = storeLc1Injection(set, 1, 5.0, injection))
        return rc;
    Chrom3DMS scans;
    scans.injId = injection.id;
    scans.sampleSetId = set.id;
    scans.channel = "MS";
    scans.units = "counts";
    scans.sampleInterval = kMsMinutesPerScan;
    scans.wavelengthStart = kMsFirstMass;
    scans.wavelengthStep = 1.0;
    scans.wavelengthCount = kMsMasses;
    scans.values = msScans();
    if (const int rc = scans.Store())
        return rc;
    Chan2DDerived definition = scans.TotalIonDefinition("MS TIC");
    definition.kind = Chan2DDerived::kSingle;
    definition.sourceType = Chan2DDerived::kMsSource;
    return storeDerivedChannel(scans, definition);
}

// The method set a newcomer's first sample set method can run with, over an instrument method of its own.
int seedMethodSet()
{
    InstMeth instruments;
    instruments.SetName("Assay instruments");
    if (const int rc = instruments.Store("admin"))
        return rc;
    MethSet set;
    set.SetName("Assay");
    set.instMethName = instruments.GetName();
    return set.Store("admin");
}

// Two processing methods a person can open in review; the assay names the demonstration peaks, which the
// calibration standards calibrate. The assay is stored twice, its windows narrowed in the second version
// that processed the results, so the result audit viewer has two versions to compare.
int seedProcessingMethods()
{
    std::unique_ptr<ProcMeth> assay = ProcMeth::Make(1);
    assay->SetName("Assay");
    for (const double window : {0.5, 0.3}) {
        ProcMethParams params;
        for (const auto& [component, time] :
             {std::pair<const char*, double>{"Main", kMainPeakTime}, {"Second", kSecondPeakTime}}) {
            Component c;
            c.name = component;
            c.retentionTime = time;
            c.windowAbsolute = window;
            params.components.push_back(c);
        }
        params.Encode(*assay);
        if (const int rc = assay->Store("admin"))
            return rc;
    }
    std::unique_ptr<ProcMeth> impurities = ProcMeth::Make(1);
    impurities->SetName("Impurities");
    return impurities->Store("admin");
}

// A stored view filter of the sample sets table a person can pick in the filter bar: the default columns,
// only the stability samples.
int seedViewFilter(SqlConnection& session)
{
    constexpr int kSampleSetsView = 12;
    constexpr int kSampleSetName = 30352;
    ViewFilter filter;
    filter.Type = kSampleSetsView;
    filter.name = "Stability only";
    if (const ViewCatalogueEntry* entry = ViewCatalogue::For(kSampleSetsView))
        for (const FieldDef& field : entry->fields)
            if (field.id != 0 &&
                std::find(filter.columns.begin(), filter.columns.end(), field.id) == filter.columns.end())
                filter.columns.push_back(field.id);
    const auto name = std::find(filter.columns.begin(), filter.columns.end(), kSampleSetName);
    if (name == filter.columns.end())
        return SQL_ERR_STATEMENT;
    filter.cells = {{0, int(name - filter.columns.begin()), "Stability*"}};
    return filter.Store(session);
}

} // namespace

int Seed(SqlConnection& shared, const CString& project)
{
    ProjectBase base;
    if (const int rc = ProjectBase::Fetch(shared, project, base))
        return rc;
    std::unique_ptr<SqlConnection> session;
    if (const int rc = shared.OpenAnother(session, base.GetSchema().toQString()))
        return rc;
    // The model stores through the thread's current session.
    SqlConnection::SetCurrent(session.get());
    int rc = 0;
    // The results name the processing method's version that made them, so the methods come first.
    rc = seedMethodSet();
    if (rc == 0)
        rc = seedProcessingMethods();
    for (const DemoSet& demo : kSets)
        if (rc == 0)
            rc = seedSet(demo, project);
    if (rc == 0)
        rc = seedViewFilter(*session);
    if (rc == 0)
        rc = seedPdaSet(project);
    if (rc == 0)
        rc = seedMsSet();
    SqlConnection::SetCurrent(nullptr);
    return rc;
}

} // namespace DemoContent
