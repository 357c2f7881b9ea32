// GPC results keep their distributions, viscometry and light-scattering values through a store; the
// light-scattering calibration is found by detector, solvent and system; a method set keeps how its
// GPC channels are derived.
#include "ModelTestDatabase.h"

#include <cmath>
#include <cstring>
#include <QDataStream>
#include <functional>
#include <model/data/LSCalibration.h>
#include <model/data/MethSet.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ResultArchive.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>

namespace {

// The tests fill a result, calibration or method with known values and compare what comes back
// with them. Most go through the database: Store puts the new id into the object and FetchPoly
// reads by that id, so an ASSERT on the store has to come first. Two work in memory only, on
// clearing a family and on packing it into an archive. gpcDists supplies the distributions, scaled
// by a factor so that a main result and its light-scattering result differ in value, and sameDists
// compares two of them.
Dists gpcDists(double scale)
{
    Dists d;
    d.mn = 40000.0 * scale;
    d.mw = 90000.0 * scale;
    d.mz = 150000.0 * scale;
    d.mz1 = 210000.0 * scale;
    d.mp = 80000.0 * scale;
    // The ratio mw / mn does not change with the scale: 90000 / 40000 = 2.25, and at scale 1.02 it
    // is 91800 / 40800 = 2.25.
    d.polydispersity = 2.25;
    // Only the third value of a slice follows the scale. The NaN closing the first slice is
    // deliberate: it makes every round trip cover a missing value beside a present one, 12.5 in
    // the second slice.
    d.slices = {{10.0, 0.5, 2.0e5 * scale, 55.0, NAN}, {10.5, 1.5, 9.0e4 * scale, 30.0, 12.5}};
    d.points = {{4.95, 0.8, 0.4}, {5.3, 0.6, 1.0}};
    return d;
}

// Slices are compared by their bytes, everything else with ==, so a NaN in an average or a point
// would make two equal sets differ; gpcDists puts none there. The name is not compared, so tests
// that care about it check it themselves.
bool sameDists(const Dists& a, const Dists& b)
{
    // NaN marks a missing value, so compare bit patterns where a plain == would say "different".
    if (a.slices.size() != b.slices.size())
        return false;
    // The size check above makes indexing b with a's range valid.
    for (std::size_t i = 0; i < a.slices.size(); ++i)
        if (std::memcmp(&a.slices[i], &b.slices[i], sizeof(GpcSliceRow)) != 0)
            return false;
    return a.mn == b.mn && a.mw == b.mw && a.mz == b.mz && a.mz1 == b.mz1 && a.mp == b.mp &&
           a.polydispersity == b.polydispersity && a.points == b.points;
}

// Adds nothing to its base; it gives these tests a suite of their own for the instantiation at the
// end.
class GpcResultsTest : public ModelDbTest
{
};

// Stores only the main result, with the light-scattering result attached, and fetches by the main
// id alone, so the attached result has to be stored and loaded along with its owner.
TEST_P(GpcResultsTest, AGpcvFamilyKeepsItsDistributionsViscometryAndLightScattering)
{
    auto main = std::make_unique<ResultGPCV>();
    main->channel = "RI";
    main->dists = gpcDists(1.0);
    main->intrinsicViscosity = 48.5;
    main->markHouwinkK = 0.0141;
    main->markHouwinkAlpha = 0.7;
    auto ls = std::make_unique<ResultLS>();
    ls->channel = "LS 90";
    ls->detectorName = "Trilux MALS";
    ls->lsCalibId = 812;
    ls->dists = gpcDists(1.02);
    // Ownership passes to main and ls is empty from here on. That is why the expected
    // light-scattering distributions are built again with gpcDists(1.02) further down.
    main->SetLsResult(std::move(ls));
    ASSERT_EQ(main->Store(), 0);

    // Starts at a value other than 0, so the failure message does not look like success if the
    // fetch leaves it untouched.
    int status = -1;
    auto fetched = Result::FetchPoly(main->id, &status);
    ASSERT_TRUE(fetched) << status;
    // FetchPoly returns the base type; the cast proves that the stored kind was rebuilt as the
    // right class. The pointer is borrowed, so fetched has to stay alive while gpcv is used.
    auto* gpcv = dynamic_cast<ResultGPCV*>(fetched.get());
    ASSERT_TRUE(gpcv);
    EXPECT_TRUE(sameDists(gpcv->dists, main->dists));
    EXPECT_EQ(gpcv->intrinsicViscosity, 48.5);
    EXPECT_EQ(gpcv->markHouwinkK, 0.0141);
    EXPECT_EQ(gpcv->markHouwinkAlpha, 0.7);
    auto* back = dynamic_cast<ResultLS*>(gpcv->GetLsResult());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lsCalibId, 812u);
    EXPECT_TRUE(sameDists(back->dists, gpcDists(1.02)));
    // The test set this name on the attached light-scattering result only, so the main result has
    // to answer from there.
    EXPECT_EQ(gpcv->GetLsDetectorName(), CString("Trilux MALS"));

    // A copy stored as a replacement carries its own body under its own id.
    auto copy = std::unique_ptr<ResultGPCV>(static_cast<ResultGPCV*>(gpcv->Clone().release()));
    // The old id has to be saved as the predecessor before it is cleared; in the other order the
    // link would be lost. With a null id the copy is stored as a new result.
    copy->previousId = copy->id;
    copy->id = GetNULL_IDENT();
    copy->dists.mw = 95000.0;
    ASSERT_EQ(copy->Store(), 0);
    auto again = Result::FetchPoly(copy->id);
    ASSERT_TRUE(again);
    EXPECT_EQ(static_cast<ResultGPCV*>(again.get())->dists.mw, 95000.0);
    // The replaced result can still be fetched by its own id and keeps 90000, while the
    // replacement has 95000. The temporary pointer lives until the end of the full expression, so
    // mw is read before the result is destroyed.
    EXPECT_EQ(static_cast<ResultGPCV*>(Result::FetchPoly(main->id).get())->dists.mw, 90000.0);
}

// Two calibrations share detector, solvent and system and differ only in their constant, 2.5e-5
// and 2.6e-5, so the constant shows which one a lookup returned.
TEST_P(GpcResultsTest, TheNewestCalibrationOfDetectorSolventAndSystemIsFound)
{
    LSCalibration::Calibration first;
    first.detector = "Trilux MALS";
    first.solvent = "THF";
    first.system = "GPC 1";
    first.constant = 2.5e-5;
    first.angles = {45.0, 90.7, 135.0};
    first.normalisations = {0.8, 1.0, 1.3};
    first.wavelengthNm = 658.0;
    first.dndc = 0.185;
    first.solventIndex = 1.407;
    ASSERT_EQ(LSCalibration::Store(first, {}), 0);
    // The copy also carries the id that the first store assigned. The check for different ids
    // below therefore shows that Store adds a calibration instead of overwriting the one whose id
    // it was handed.
    LSCalibration::Calibration second = first;
    second.constant = 2.6e-5;
    // Links the id 77 to this calibration; GetResultOfLSCalib finds the calibration through it
    // below.
    ASSERT_EQ(LSCalibration::Store(second, {77}), 0);
    EXPECT_NE(second.id, first.id);

    LSCalibration::Calibration found;
    ASSERT_EQ(LSCalibration::Fetch("Trilux MALS", "THF", "GPC 1", found), 0);
    EXPECT_EQ(found.id, second.id);
    EXPECT_EQ(found.constant, 2.6e-5);
    EXPECT_EQ(found.angles, first.angles);
    EXPECT_EQ(found.normalisations, first.normalisations);
    EXPECT_EQ(found.dndc, 0.185);
    EXPECT_EQ(found.solventIndex, 1.407);
    // Each triple differs from the stored key in exactly one part: the solvent, then the system,
    // then the detector. A lookup that ignored one of the three would find a calibration here.
    for (auto [detector, solvent, system] :
         {std::tuple{"Trilux MALS", "Toluene", "GPC 1"}, std::tuple{"Trilux MALS", "THF", "GPC 2"},
          std::tuple{"Other", "THF", "GPC 1"}})
        EXPECT_EQ(LSCalibration::Fetch(detector, solvent, system, found), MODEL_NOT_FOUND)
            << detector << solvent;

    quint32 calibration = 0;
    LSCalibration::GetResultOfLSCalib(77, calibration);
    EXPECT_EQ(calibration, second.id);
    ASSERT_EQ(LSCalibration::Remove(second.id, false, 0), 0);
    ASSERT_EQ(LSCalibration::Fetch("Trilux MALS", "THF", "GPC 1", found), 0);
    EXPECT_EQ(found.id, first.id) << "removing the newest makes the older one current again";
    // The calibration is already gone, so a second removal reports a code of its own and not 0.
    EXPECT_EQ(LSCalibration::Remove(second.id, false, 0), LSCalibration::kNotStored);
}

TEST_P(GpcResultsTest, AMethodSetKeepsHowItsGpcChannelsAreDerived)
{
    MethSet set;
    set.SetName("GPCV set");
    auto visco = std::make_unique<Chan2DDerived>();
    visco->name = "Viscometer";
    visco->firstChannel = "DP";
    visco->secondChannel = "IP";
    visco->sourceKind = 0;
    visco->firstFactor = 0.005;
    visco->secondFactor = 0.1;
    visco->timeOffset = visco->secondTimeOffset = 0.12;
    visco->combinationKind = 5;
    // The set takes over the channel and visco is empty afterwards, so the values read back are
    // checked against literals.
    set.derivedChannels.emplace_back(std::move(visco));
    ASSERT_EQ(set.Store("anna"), 0);
    std::unique_ptr<Method> read = Method::FetchPoly(set.GetId());
    auto* back = dynamic_cast<MethSet*>(read.get());
    ASSERT_NE(back, nullptr);
    // Find returns a pointer into the method that read owns; it is valid only as long as read is.
    const Chan2DDerived* c = back->derivedChannels.Find("Viscometer");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sourceKind, 0);
    EXPECT_EQ(c->firstFactor, 0.005);
    EXPECT_EQ(c->secondFactor, 0.1);
    EXPECT_EQ(c->timeOffset, 0.12);
    EXPECT_EQ(c->secondTimeOffset, 0.12);
    EXPECT_EQ(c->combinationKind, 5);
}

TEST_P(GpcResultsTest, AGpcMethodKeepsItsCalibrationBesideTheEngineParameters)
{
    auto method = std::unique_ptr<ProcMeth>(ProcMeth::Make(ProcMeth::kGpcvType));
    auto* gpc = dynamic_cast<ProcMethGPC*>(method.get());
    ASSERT_NE(gpc, nullptr);
    // A new method has no curve but the one read back does, so whatever HasCurve goes by has to
    // survive the store as well.
    EXPECT_FALSE(gpc->HasCurve());
    gpc->SetName("Polystyrene");
    gpc->parameters = QByteArray("engine block");
    gpc->calibrationKind = 2;
    gpc->fitType = 3;
    // The vector is compared whole after reading, so the trailing zeros have to come back too; a
    // store that trimmed them would fail.
    gpc->coefficients = {10.2, -0.62, 0.028, -0.0006, 0.0, 0.0};
    gpc->v0 = 6.5;
    gpc->vt = 24.0;
    gpc->k = 0.0141;
    gpc->alpha = 0.7;
    gpc->dndc = 0.185;
    ASSERT_EQ(gpc->Store("anna"), 0);

    std::unique_ptr<Method> read = Method::FetchPoly(gpc->GetId());
    auto* back = dynamic_cast<ProcMethGPC*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->HasCurve());
    EXPECT_EQ(back->parameters, QByteArray("engine block"));
    EXPECT_EQ(back->calibrationKind, 2);
    EXPECT_EQ(back->coefficients, gpc->coefficients);
    EXPECT_EQ(back->v0, 6.5);
    EXPECT_EQ(back->vt, 24.0);
    EXPECT_EQ(back->k, 0.0141);
    EXPECT_EQ(back->alpha, 0.7);
    EXPECT_EQ(back->dndc, 0.185);
}

TEST_P(GpcResultsTest, ANamedDistributionIsListedWhileItsResultIsCurrent)
{
    // Stores a result with a named distribution and returns its id. A null replaces makes it a new
    // result; any other id makes it the next version of that result.
    const auto storeNamed = [](const CString& name, quint32 replaces) {
        auto result = std::make_unique<ResultGPC>();
        result->channel = "RI";
        result->dists = gpcDists(1.0);
        result->dists.name = name;
        result->previousId = replaces;
        // EXPECT is needed here: a failing ASSERT returns without a value, which does not compile
        // in a lambda that returns the id.
        EXPECT_EQ(result->Store(), 0);
        return result->id;
    };
    const quint32 broad = storeNamed("PS broad", GetNULL_IDENT());
    storeNamed("PMMA", GetNULL_IDENT());
    storeNamed(CString(), GetNULL_IDENT());
    std::vector<CString> names;
    ASSERT_EQ(Dists::GetNamedDists(names), 0);
    // Stored in the order PS broad, PMMA, unnamed, the names come back sorted, so the list does
    // not follow the order of storing.
    EXPECT_EQ(names, (std::vector<CString>{"", "PMMA", "PS broad"})) << "an unnamed one comes first";
    auto fetched = Result::FetchPoly(broad);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(static_cast<ResultGPC*>(fetched.get())->dists.name, CString("PS broad"));

    // Renamed in a new version, the former name is gone with the superseded row.
    storeNamed("PS narrow", broad);
    // names still holds the three entries of the first call. Three are expected again, so the call
    // has to replace the contents and not append to them.
    ASSERT_EQ(Dists::GetNamedDists(names), 0);
    EXPECT_EQ(names, (std::vector<CString>{"", "PMMA", "PS narrow"}));
}

// Works on objects in memory; nothing is stored. Every field checked after the call was given a
// value first, so a cleared field can be told from one that was never set.
TEST_P(GpcResultsTest, ClearedDownToItsIntegrationAFamilyKeepsPeaksAndTheDistributionName)
{
    ResultGPCV main;
    main.calibId = 40;
    main.dists = gpcDists(1.0);
    main.dists.name = "PS broad";
    main.intrinsicViscosity = 48.5;
    main.markHouwinkK = 0.0141;
    Peak peak;
    peak.name = "PS";
    peak.retentionTime = 10.2;
    peak.area = 812.0;
    peak.amount = 1.5;
    peak.curveId = 41;
    main.peaks = {peak};
    auto ls = std::make_unique<ResultLS>();
    ls->lsCalibId = 812;
    ls->detectorName = "Trilux MALS";
    ls->dists = gpcDists(1.02);
    main.SetLsResult(std::move(ls));

    // One call on the main result also clears the attached light-scattering result, as the last
    // checks show.
    main.ClearExceptIntegration();
    EXPECT_TRUE(ModelDb::IsNull(main.calibId));
    ASSERT_EQ(main.peaks.size(), 1u);
    EXPECT_EQ(main.peaks[0].retentionTime, 10.2);
    EXPECT_EQ(main.peaks[0].area, 812.0);
    EXPECT_TRUE(main.peaks[0].name.IsEmpty());
    // A cleared amount is NaN, meaning no value, and not 0. NaN equals nothing, itself included,
    // so it takes isnan to check it.
    EXPECT_TRUE(std::isnan(main.peaks[0].amount));
    EXPECT_TRUE(ModelDb::IsNull(main.peaks[0].curveId));
    EXPECT_TRUE(main.dists.IsEmpty());
    EXPECT_EQ(main.dists.mw, 0.0);
    // The name stays although IsEmpty was true above, so IsEmpty does not take the name into
    // account.
    EXPECT_EQ(main.dists.name, CString("PS broad"));
    EXPECT_EQ(main.intrinsicViscosity, 0.0);
    auto* cleared = static_cast<ResultLS*>(main.GetLsResult());
    EXPECT_TRUE(cleared->dists.IsEmpty());
    EXPECT_TRUE(ModelDb::IsNull(cleared->lsCalibId));
    EXPECT_EQ(cleared->detectorName, CString("Trilux MALS"));
}

TEST_P(GpcResultsTest, TheArchiveFormCarriesWhatTheGpcFamilyFound)
{
    ResultGPCV main;
    main.dists = gpcDists(1.0);
    main.dists.name = "PS broad";
    main.intrinsicViscosity = 48.5;
    auto ls = std::make_unique<ResultLS>();
    ls->dists = gpcDists(1.02);
    main.SetLsResult(std::move(ls));
    auto visco = std::make_unique<Result>();
    visco->channel = "DP";
    main.SetViscoResult(std::move(visco));
    // The reference bytes. Every variant below is packed with the same option, so a difference can
    // come only from the changed member.
    const QByteArray packed = ResultArchive::ObjToVar(main, ResultArchive::kWholeFamily);

    // Each member of what was found changes the archive: none of it is left out.
    const std::vector<std::function<void(ResultGPCV&)>> changes = {
        [](ResultGPCV& r) { r.dists.name = "PS narrow"; },
        [](ResultGPCV& r) { r.dists.mw = 91000.0; },
        [](ResultGPCV& r) { r.dists.slices[1].radius = 13.0; },
        [](ResultGPCV& r) { r.dists.points[0].cumulative = 0.5; },
        [](ResultGPCV& r) { r.intrinsicViscosity = 49.0; },
        [](ResultGPCV& r) { static_cast<ResultLS*>(r.GetLsResult())->dists.mz = 1.0; },
        [](ResultGPCV& r) { r.GetViscoResult()->channel = "IP"; },
        [](ResultGPCV& r) { r.NoteProcessingCode("P19"); },
        [](ResultGPCV& r) { r.GetLsResult()->NoteProcessingCode("LS15"); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Each change works on a fresh copy. The copy has to be deep: several changes reach into
        // the attached results, for instance mz from 153000 to 1.0, and a shared result would
        // carry them over into main and the later copies.
        ResultGPCV changed(main);
        changes[i](changed);
        EXPECT_NE(ResultArchive::ObjToVar(changed, ResultArchive::kWholeFamily), packed) << "change " << i;
    }
    // An unchanged copy has to give the same bytes. Without this check, differences above could
    // stem from the copying, or from a change that leaked into main.
    EXPECT_EQ(ResultArchive::ObjToVar(ResultGPCV(main), ResultArchive::kWholeFamily), packed);
    // The number tells a client the form that carries the processing codes from the forms before it.
    QDataStream in(packed);
    // Fixes the stream version, which otherwise follows the Qt the test is built with.
    in.setVersion(QDataStream::Qt_6_0);
    // Starts at 0 so that a failed read cannot pass for the expected 3.
    quint16 format = 0;
    in >> format;
    EXPECT_EQ(format, 3);
}

// Tests written with TEST_P run only once their suite is instantiated.
KW_MODEL_BACKENDS(GpcResultsTest);

} // namespace
