// A standard series as chromatographers calibrate it, on data kestrawn-acqd acquired: the sample set in
// review through the navigator, standard 1 integrated and calibrated, the next injection, standard 2
// integrated and calibrated, back to the previous injection: standard 1 shows its peaks again, Save All
// Results stores both standards with the calibration, and leaving the review asks nothing more.
#include "AcquiredReviewTest.h"

#include <base/data/SqlCursor.h>
#include <dialogs/MethodNameDlg.h>
#include <dialogs/RvSaveResultDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialAmounts.h>
#include <resources/integrate_ids.h>
#include <resources/methoddlg_ids.h>
#include <resources/resultsave_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewcal_ids.h>
#include <review/RvSaveCalibGLP.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

// Goes into the sampleType of both lines; the test expects their results to come out as
// Result::kStandard.
constexpr int kStandardType = 2;

// Acquires two standards, stores their amounts, loads them for review and opens the method
// "Assay", so that a test starts with nothing integrated yet.
class AcquiredSeriesTest : public AcquiredReviewTest
{
protected:
    void SetUp() override
    {
        AcquiredReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Replaces the hook of the base fixture, which knows only the name dialog and message
        // boxes. `messages`, `answers` and `pick` therefore play no part here; the base TearDown
        // removes this hook as well.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* comment = dynamic_cast<RvSaveResultDlg*>(&modal)) {
                comment->OnOK();
                return;
            }
            if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
                names->SetDlgItemText(IDC_METHOD_NAME, "Series");
                names->OnOK();
                return;
            }
            if (auto* warning = dynamic_cast<RvSaveCalibGLP*>(&modal)) {
                // The warning is recorded like a message box, so an empty `asked` shows that it
                // did not open either. The comment and name dialogs are answered without a record.
                asked.push_back(CString("warning"));
                warning->EndDialog(IDOK);
                return;
            }
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            asked.push_back(box.GetText());
            // The low four bits of a message box type hold its button set: MB_YESNO |
            // MB_ICONQUESTION is 0x24, and masking leaves 4, which is MB_YESNO. Yes/no questions
            // get No, so a question about saving would not save by itself.
            const UINT buttons = box.GetType() & 0xF;
            box.Answer(buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDOK);
        });
        ASSERT_NO_FATAL_FAILURE(StoreAssayMethod());

        std::vector<SampleSetLine> lines;
        for (const char* sample : {"Std 1", "Std 2"}) {
            lines.push_back(acquired::InjectLine(sample, 2.5f));
            lines.back().sampleType = kStandardType;
        }
        const quint32 setId = Acquire("LC1", "Series", lines);
        ASSERT_FALSE(ModelDb::IsNull(setId));
        Ids injections;
        ASSERT_EQ(SampleSetDB::GetInjIds(setId, injections), 0);
        ASSERT_EQ(injections.size(), 2u);
        // The amounts match the column's samples: i = 0 stores A 0.5 and B 1.0 as in "Std 1", i =
        // 1 stores A 1.0 and B 2.0 as in "Std 2". This relies on the injections coming back in the
        // order of the lines.
        for (std::size_t i = 0; i < 2; ++i)
            ASSERT_EQ(VialAmounts::Store(InjectionDB::GetVialId(injections[i]),
                                         {{"A", 0.5 * double(i + 1)}, {"B", double(i + 1)}}),
                      0);
        LoadSet(setId);
        doc->OpenProcMethod(false, "Assay");
        ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("Assay"));
        // Whatever was asked during set-up is dropped, so the test judges only its own commands.
        asked.clear();
    }

    // Integrates and calibrates the current entry's standard through the commands; its result.
    Result* Calibrated()
    {
        // Without an entry the answer is null, which the caller's ASSERT_NE reports.
        RvData* entry = EntryOf(kUv1);
        if (entry == nullptr)
            return nullptr;
        MakeCurrent(entry);
        Run(ID_REVIEW_INTEGRATE);
        EXPECT_TRUE(Enabled(ID_CALIBRATE));
        Run(ID_CALIBRATE);
        // The entry is looked up again, so the answer does not rest on the pointer taken before
        // the commands ran.
        entry = EntryOf(kUv1);
        return entry != nullptr ? entry->m_pResult : nullptr;
    }

    std::vector<CString> asked;
};

TEST_P(AcquiredSeriesTest, StandardsCalibratedOneInjectionAfterTheOtherAreSavedWhole)
{
    Result* first = Calibrated();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->kind, Result::kStandard);
    // Id and peak count are copied now, because `first` is not touched again once the review has
    // moved to the next injection.
    const quint32 firstId = first->id;
    const std::size_t firstPeaks = first->peaks.size();
    ASSERT_GE(firstPeaks, 2u);

    Run(ID_NEXT_INJECTION);
    Result* second = Calibrated();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->id, firstId) << "the next injection's standard";
    const quint32 secondId = second->id;

    Run(ID_PREVIOUS_INJECTION);
    RvData* back = EntryOf(kUv1);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->m_pResult, nullptr);
    EXPECT_EQ(back->m_pResult->id, firstId) << "standard 1's result is the one calibrated";
    EXPECT_EQ(back->m_pResult->peaks.size(), firstPeaks) << "its peaks are there";
    EXPECT_EQ(back->m_pResult->kind, Result::kStandard);
    // Going away and back must not lose the unsaved state, or Save All Results would have nothing
    // to store for standard 1.
    EXPECT_TRUE(back->HasChanges());

    ASSERT_TRUE(Enabled(ID_SAVE_ALL_RESULTS));
    Run(ID_SAVE_ALL_RESULTS);
    EXPECT_EQ(asked, std::vector<CString>{}) << "nothing is refused";
    for (quint32 id : {firstId, secondId})
        EXPECT_TRUE(Result::FoundInDatabase(id)) << id;
    SqlCursor points;
    // Each standard can give a point to A's curve and one to B's, so up to four rows may be there;
    // DISTINCT counts the results behind them, which is 2.
    ASSERT_EQ(points.Execute(
                  QStringLiteral("SELECT COUNT(DISTINCT RESULT_ID) FROM CALPOINT WHERE DETACHED = 0"), {}),
              0);
    ASSERT_EQ(points.Fetch(), 0);
    EXPECT_EQ(points.Int(0), 2) << "the calibration stored with them rests on both";
    EXPECT_EQ(doc->m_bCalibModified, 0);
    EXPECT_FALSE(Enabled(ID_SAVE_ALL_RESULTS)) << "nothing left to save";

    asked.clear();
    // A nonzero answer means the review may be left; the empty `asked` then shows that no question
    // was needed for it.
    EXPECT_NE(doc->PromptSaveChanges(true), 0);
    EXPECT_EQ(asked, std::vector<CString>{}) << "leaving asks nothing more";
}

KW_MODEL_BACKENDS(AcquiredSeriesTest);

} // namespace
} // namespace reviewtest
