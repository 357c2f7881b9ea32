// A result's audit trail read for the result audit viewer: the records of its result set, itself and its
// injection, limited by dates in the query; and the results it superseded along the store's links.
#include "ModelTestDatabase.h"

#include <base/data/AuditorBase.h>
#include <model/data/CheckedResult.h>
#include <model/data/ResultTrail.h>

namespace {

class ResultTrailTest : public ModelDbTest
{
protected:
    static std::unique_ptr<Result> storedResult(quint32 chromId, quint32 previous = GetNULL_IDENT())
    {
        auto result = Result::Make(1);
        result->chromId = chromId;
        result->injId = 7000;
        result->procMethName = "Assay";
        result->previousId = previous;
        EXPECT_EQ(result->Store(), 0);
        return result;
    }
};

TEST_P(ResultTrailTest, TheTrailHoldsTheThreeKeysRecordsWithinTheDates)
{
    ASSERT_EQ(AuditorBase::CreateKeyed(60, AuditorBase::MakeResultSetRecordKey(11), "set"), 0);
    ASSERT_EQ(AuditorBase::CreateKeyed(61, AuditorBase::MakeResultRecordKey(12), "result"), 0);
    ASSERT_EQ(AuditorBase::CreateKeyed(62, AuditorBase::MakeInjectionRecordKey(13), "injection"), 0);
    ASSERT_EQ(AuditorBase::CreateKeyed(63, AuditorBase::MakeResultRecordKey(99), "another result"), 0);

    const OraDate now = OraDate::GetCurrentDateTime(CString());
    OraDate dayBefore = now;
    dayBefore.AddDays(-1);
    OraDate dayAfter = now;
    dayAfter.AddDays(1);

    ResultTrails trails;
    ASSERT_EQ(ResultTrails::GetResultTrails(11, 12, 13, ResultTrails::kWholeTrail, dayBefore, OraDate(), trails), 0);
    ASSERT_EQ(trails.size(), 3u);
    EXPECT_EQ(trails[0].object, CString("set"));
    EXPECT_EQ(trails[1].object, CString("result"));
    EXPECT_EQ(trails[2].object, CString("injection"));
    EXPECT_EQ(trails[1].action, 61);
    EXPECT_GT(trails[0].dated, ResultTrail::ToFieldDate(dayBefore.DateTime()));

    // A from date after the records, or a to date before them, keeps none.
    ASSERT_EQ(ResultTrails::GetResultTrails(11, 12, 13, 0, dayAfter, OraDate(), trails), 0);
    EXPECT_TRUE(trails.empty());
    ASSERT_EQ(ResultTrails::GetResultTrails(11, 12, 13, 0, OraDate(), dayBefore, trails), 0);
    EXPECT_TRUE(trails.empty());

    // A result without result set or injection reads its own records only.
    ASSERT_EQ(ResultTrails::GetResultTrails(GetNULL_IDENT(), 12, GetNULL_IDENT(), 0, OraDate(), OraDate(),
                                            trails),
              0);
    ASSERT_EQ(trails.size(), 1u);
    EXPECT_EQ(trails[0].key, AuditorBase::MakeResultRecordKey(12));
}

TEST_P(ResultTrailTest, SupersededResultsAreFoundAlongTheLinksNewestFirst)
{
    const auto r1 = storedResult(5001);
    const auto r2 = storedResult(5001, r1->id);
    const auto r3 = storedResult(5001, r2->id);
    const auto unrelated = storedResult(5002);

    CheckedResults superseded;
    ASSERT_EQ(CheckedResults::GetSupercededResults(r3->id, *r3, superseded), 0);
    ASSERT_EQ(superseded.size(), 2u);
    EXPECT_EQ(superseded[0]->id, r2->id);
    EXPECT_EQ(superseded[1]->id, r1->id);
    EXPECT_EQ(superseded[0]->compare, 0);

    ASSERT_EQ(CheckedResults::GetSupercededResults(r1->id, *r1, superseded), 0);
    EXPECT_TRUE(superseded.empty());
    // A result not stored superseded nothing yet.
    Result unsaved;
    unsaved.chromId = 5001;
    ASSERT_EQ(CheckedResults::GetSupercededResults(5001, unsaved, superseded), 0);
    EXPECT_TRUE(superseded.empty());
}

KW_MODEL_BACKENDS(ResultTrailTest);

} // namespace
