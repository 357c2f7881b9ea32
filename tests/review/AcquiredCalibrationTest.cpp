// A five-level standard series and three unknowns acquired on LC1, calibrated one standard at a time and
// quantitated in review: the curves are straight, a standard calibrated again makes the quantitation of
// the stored calibration stale, and the unknowns come back with the amounts the column model injected,
// times the dilution typed for them.
#include "AcquiredReviewTest.h"

#include <cmath>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetDB.h>
#include <processing/Proc.h>
#include <resources/integrate_ids.h>
#include <resources/reviewcal_ids.h>
#include <review/ReviewHints.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

constexpr double kSeriesLevels[] = {0.5, 1.0, 2.0, 4.0, 8.0}; // of A in "Std 1" to "Std 5"; B twice
constexpr double kSeriesUnknowns[] = {1.5, 3.0, 6.0};         // of A in "Unk 1" to "Unk 3"; B twice
constexpr double kUnknownDilutions[] = {1.0, 1.0, 4.0};       // as typed: the third was diluted
constexpr float kLineVolume = 10.0f;                          // µL, as every line injects

class AcquiredCalibrationTest : public AcquiredReviewTest
{
protected:
    void SetUp() override
    {
        AcquiredReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(StoreAssayMethod());

        std::vector<SampleSetLine> lines;
        for (int i = 1; i <= 5; ++i) {
            lines.push_back(acquired::InjectLine(qPrintable(QStringLiteral("Std %1").arg(i)), 2.5f));
            lines.back().sampleType = 2;
            // The standard's amounts as the laboratory types them into its line.
            const double level = kSeriesLevels[i - 1];
            lines.back().componentAmounts = {{"A", level}, {"B", 2.0 * level}};
        }
        for (int i = 1; i <= 3; ++i) {
            lines.push_back(acquired::InjectLine(qPrintable(QStringLiteral("Unk %1").arg(i)), 2.5f));
            lines.back().sampleType = 1;
            lines.back().dilution = kUnknownDilutions[i - 1];
        }
        const quint32 setId = Acquire("LC1", "Series", lines);
        ASSERT_FALSE(ModelDb::IsNull(setId));
        Ids injections;
        ASSERT_EQ(SampleSetDB::GetInjIds(setId, injections), 0);
        ASSERT_EQ(injections.size(), 8u);
        LoadChroms(ChromsOf(setId));
        for (int i = 0; i < doc->m_entries.GetSize(); ++i)
            if (RvData* entry = doc->m_entries[i];
                entry->m_pChromDB != nullptr && entry->m_pChromDB->channel == kUv1)
                series.push_back(entry->m_pChromDB->id);
        ASSERT_EQ(series.size(), 8u);
        doc->OpenProcMethod(false, "Assay");
        ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("Assay"));
        messages.clear();
    }

    // The entry of the series' `index`th injection on the first UV channel, current and integrated as
    // the chromatogram view leaves it.
    RvData* Integrated(std::size_t index)
    {
        doc->m_pCurrentEntry = EntryOfChrom(series[index]);
        if (doc->m_pCurrentEntry == nullptr)
            return nullptr;
        doc->SelectCalibrationForEntry(false);
        Run(ID_REVIEW_INTEGRATE);
        return EntryOfChrom(series[index]);
    }
    RvData* EntryOfChrom(quint32 chromId) const
    {
        int at = -1;
        EXPECT_TRUE(doc->m_entries.FindByChromDBId(chromId, &at));
        return at >= 0 ? doc->m_entries[at] : nullptr;
    }
    static double AmountOf(const RvData* entry, const char* component)
    {
        for (const Peak& p : entry->m_pResult->peaks)
            if (p.name == component)
                return p.amount;
        return NAN;
    }

    std::vector<quint32> series; // the UV A chromatograms: five standards, then three unknowns
};

TEST_P(AcquiredCalibrationTest, TheSeriesCalibratesStraightAndTheUnknownsComeBackWithinOnePercent)
{
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(Integrated(i), nullptr);
        ASSERT_FALSE((doc->m_undo.GetSize() == 0));
        recorder->seen.clear();
        ASSERT_TRUE(Enabled(ID_CALIBRATE));
        Run(ID_CALIBRATE);
        EXPECT_EQ(doc->m_pCurrentEntry->m_pResult->kind, Result::kStandard);
        EXPECT_EQ(doc->m_bCalibModified, 1);
        EXPECT_FALSE(recorder->HintsAmong({reviewhint::kCalibration}).empty());
        EXPECT_EQ(doc->m_undo.GetSize(), 0);
        EXPECT_EQ(doc->m_redo.GetSize(), 0);
    }
    ASSERT_NE(doc->m_pCalib, nullptr);
    ASSERT_EQ(doc->m_pCalib->curves.size(), 2u);
    for (CalCurve curve : doc->m_pCalib->curves) {
        SCOPED_TRACE(curve.name.GetString());
        EXPECT_EQ(curve.points.size(), 5u);
        double r2 = 0.0;
        ASSERT_EQ(Proc::CalculateCurve(curve, *doc->m_pProcMeth, &r2), 0);
        EXPECT_GT(r2, 0.999);
    }

    // A quantitation with the stored calibration turns stale when a standard is calibrated again.
    ASSERT_EQ(doc->m_pCalib->Store(), 0);
    RvData* first = Integrated(5);
    Run(ID_QUANTITATE);
    ASSERT_EQ(first->m_pResult->calibId, doc->m_pCalib->id);
    Integrated(2);
    Run(ID_CALIBRATE);
    EXPECT_EQ(first->m_nProcessed, 0);
    EXPECT_EQ(first->m_bStale, 1);

    for (std::size_t u = 0; u < 3; ++u) {
        SCOPED_TRACE(u);
        RvData* unknown = Integrated(5 + u);
        ASSERT_TRUE(Enabled(ID_QUANTITATE));
        Run(ID_QUANTITATE);
        EXPECT_FALSE((doc->m_undo.GetSize() == 0)) << "quantitating keeps Undo";
        EXPECT_EQ(unknown->m_pResult->kind, Result::kUnknown);
        // Reported for the sample before its dilution.
        const double a = kSeriesUnknowns[u] * kLineVolume * kUnknownDilutions[u], b = 2.0 * a;
        EXPECT_NEAR(AmountOf(unknown, "A"), a, 0.01 * a);
        EXPECT_NEAR(AmountOf(unknown, "B"), b, 0.01 * b);
    }
    EXPECT_TRUE(messages.empty());
}

KW_MODEL_BACKENDS(AcquiredCalibrationTest);

} // namespace
} // namespace reviewtest
