// The plot definitions of the review's plots: each kind keeps its version before the common part.
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <views/DefChrom.h>
#include <views/DefContour.h>
#include <views/DefMassAnalysis.h>
#include <views/DefPurity.h>
#include <views/DefSpecIndex.h>

namespace {

QByteArray storedKind(DrawDef2D& def)
{
    CArchive ar(CArchive::store);
    def.Serialize(ar);
    return ar.GetFile()->ToByteArray();
}

} // namespace

TEST(PlotDefinitionKind, ReadsBackItsOwnRecordAndRefusesANewerOne)
{
    DefContour contour;
    contour.background = RGB(7, 8, 9);
    contour.xMax = 400.0;
    QByteArray bytes = storedKind(contour);
    DefContour read;
    CArchive loading(bytes);
    read.Serialize(loading);
    EXPECT_TRUE(read == contour);

    // A record of a later version of the kind is refused and the definition stays as it was.
    bytes[0] = char(DefContour::kKindVersion + 1);
    DefContour untouched;
    CArchive newer(bytes);
    EXPECT_THROW(untouched.Serialize(newer), CArchiveException);
    EXPECT_TRUE(untouched == DefContour());
}

TEST(PlotDefinitionKind, ACopyKeepsItsKindAndTheSpectralIndexItsChromatogramPlot)
{
    DefChrom chrom;
    DefSpecIndex index;
    index.SetDefChrom(&chrom, 0);
    std::unique_ptr<DrawDef2D> copy = index.Clone();
    auto* copied = dynamic_cast<DefSpecIndex*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetDefChrom(), &chrom);
}

TEST(PlotDefinitionKind, ThePurityPlotKeepsItsZoomSettingAndReadsRecordsWrittenBeforeIt)
{
    DefPurity purity;
    purity.keepZoom = 0;
    purity.xMax = 3.0;
    QByteArray bytes = storedKind(purity);
    DefPurity read;
    CArchive loading(bytes);
    read.Serialize(loading);
    EXPECT_EQ(read.keepZoom, 0);
    EXPECT_EQ(read.xMax, 3.0);

    // A record of the first version ends with the common part: the setting keeps its default.
    DrawDef2D common;
    common.xMax = 3.0;
    CArchive first(CArchive::store);
    first << int32_t(1);
    common.Serialize(first);
    QByteArray old = first.GetFile()->ToByteArray();
    DefPurity fromOld;
    CArchive loadingOld(old);
    fromOld.Serialize(loadingOld);
    EXPECT_EQ(fromOld.keepZoom, 1);
    EXPECT_EQ(fromOld.xMax, 3.0);
}

TEST(PlotDefinitionKind, TheMassAnalysisKeepsItsModeSwitchesWindowAndSpectraLookAndReadsFirstRecords)
{
    DefMassAnalysis mass;
    mass.spectrumViewMode = DefMassAnalysis::ViewAllWithLimits;
    mass.showUv = false;
    mass.fixedLeft = 1.5;
    mass.fixedRight = 4.0;
    mass.spectrumDef.msDecimals = 3;
    QByteArray bytes = storedKind(mass);
    DefMassAnalysis read;
    CArchive loading(bytes);
    read.Serialize(loading);
    EXPECT_EQ(read.spectrumViewMode, DefMassAnalysis::ViewAllWithLimits);
    EXPECT_FALSE(read.showUv);
    EXPECT_TRUE(read.showMs);
    EXPECT_TRUE(read.HasFixedWindow());
    EXPECT_EQ(read.fixedRight, 4.0);
    EXPECT_EQ(read.spectrumDef.msDecimals, 3);

    // A record of the first version (the common part alone) leaves the window unset and the mode first.
    DrawDef2D common;
    CArchive first(CArchive::store);
    first << int32_t(1);
    common.Serialize(first);
    QByteArray old = first.GetFile()->ToByteArray();
    DefMassAnalysis fromOld;
    CArchive loadingOld(old);
    fromOld.Serialize(loadingOld);
    EXPECT_EQ(fromOld.spectrumViewMode, DefMassAnalysis::ViewSelected);
    EXPECT_FALSE(fromOld.HasFixedWindow());
}
