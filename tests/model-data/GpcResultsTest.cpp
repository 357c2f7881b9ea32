// GPC results keep their distributions, viscometry and light-scattering values through a store; the
// light-scattering calibration is found by detector, solvent and system; a method set keeps how its
// GPC channels are derived.
#include "ModelTestDatabase.h"

#include <cmath>
#include <cstring>
#include <model/data/LSCalibration.h>
#include <model/data/MethSet.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>

namespace {

Dists gpcDists(double scale)
{
    Dists d;
    d.mn = 40000.0 * scale;
    d.mw = 90000.0 * scale;
    d.mz = 150000.0 * scale;
    d.mz1 = 210000.0 * scale;
    d.mp = 80000.0 * scale;
    d.polydispersity = 2.25;
    d.slices = {{10.0, 0.5, 2.0e5 * scale, 55.0, NAN}, {10.5, 1.5, 9.0e4 * scale, 30.0, 12.5}};
    d.points = {{4.95, 0.8, 0.4}, {5.3, 0.6, 1.0}};
    return d;
}

bool sameDists(const Dists& a, const Dists& b)
{
    // NaN marks a missing value, so compare bit patterns where a plain == would say "different".
    if (a.slices.size() != b.slices.size())
        return false;
    for (std::size_t i = 0; i < a.slices.size(); ++i)
        if (std::memcmp(&a.slices[i], &b.slices[i], sizeof(GpcSliceRow)) != 0)
            return false;
    return a.mn == b.mn && a.mw == b.mw && a.mz == b.mz && a.mz1 == b.mz1 && a.mp == b.mp &&
           a.polydispersity == b.polydispersity && a.points == b.points;
}

class GpcResultsTest : public ModelDbTest
{
};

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
    main->SetLsResult(std::move(ls));
    ASSERT_EQ(main->Store(), 0);

    int status = -1;
    auto fetched = Result::FetchPoly(main->id, &status);
    ASSERT_TRUE(fetched) << status;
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
    EXPECT_EQ(gpcv->GetLsDetectorName(), CString("Trilux MALS"));

    // A copy stored as a replacement carries its own body under its own id.
    auto copy = std::unique_ptr<ResultGPCV>(static_cast<ResultGPCV*>(gpcv->Clone().release()));
    copy->previousId = copy->id;
    copy->id = GetNULL_IDENT();
    copy->dists.mw = 95000.0;
    ASSERT_EQ(copy->Store(), 0);
    auto again = Result::FetchPoly(copy->id);
    ASSERT_TRUE(again);
    EXPECT_EQ(static_cast<ResultGPCV*>(again.get())->dists.mw, 95000.0);
    EXPECT_EQ(static_cast<ResultGPCV*>(Result::FetchPoly(main->id).get())->dists.mw, 90000.0);
}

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
    LSCalibration::Calibration second = first;
    second.constant = 2.6e-5;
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
    set.derivedChannels.emplace_back(std::move(visco));
    ASSERT_EQ(set.Store("anna"), 0);
    std::unique_ptr<Method> read = Method::FetchPoly(set.GetId());
    auto* back = dynamic_cast<MethSet*>(read.get());
    ASSERT_NE(back, nullptr);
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
    EXPECT_FALSE(gpc->HasCurve());
    gpc->SetName("Polystyrene");
    gpc->parameters = QByteArray("engine block");
    gpc->calibrationKind = 2;
    gpc->fitType = 3;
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

KW_MODEL_BACKENDS(GpcResultsTest);

} // namespace
