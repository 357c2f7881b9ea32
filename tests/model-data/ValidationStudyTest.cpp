// Validation studies and their results: the pairs a study runs over, the way back from sample sets,
// result sets, results and methods to them, the edit mark, the fallback to linked outcomes, and removal.
#include "ModelTestDatabase.h"

#include <model/data/ModelStatus.h>
#include <model/data/ValStudy.h>
#include <model/data/ValTestResult.h>

namespace {

// Supplies the two builders the tests share. Both return the id the object holds after Store,
// which the tests then use to look things up from the other side.
class ValidationStudyTest : public ModelDbTest
{
protected:
    // The two lists are parallel: entry i of one pairs with entry i of the other. The check is an
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    static quint32 storeStudy(const Ids& sets, const Ids& resultSets)
    {
        ValStudy study;
        study.name = "Linearity";
        study.sampleSets = sets;
        study.resultSets = resultSets;
        EXPECT_EQ(study.Store(), 0);
        return study.id;
    }

    // A link of 0 means no linked outcome, and an outcome stored without a protocol carries the
    // null id.
    static quint32 storeValidationResult(quint32 study, int type, const Ids& results, quint32 link1 = 0,
                                         quint32 link2 = 0, quint32 protocol = GetNULL_IDENT())
    {
        ValTestResult outcome;
        outcome.studyId = study;
        outcome.type = type;
        outcome.results = results;
        outcome.link1 = link1;
        outcome.link2 = link2;
        outcome.protocolId = protocol;
        EXPECT_EQ(outcome.Store(), 0);
        return outcome.id;
    }
};

TEST_P(ValidationStudyTest, AStudysPairsLeadToItAndItsOutcomesLeadBack)
{
    // The second pair has no result set. The null id holds its place, so that 502 does not lose
    // its position in the pairing.
    const quint32 study = storeStudy({501, 502}, {601, GetNULL_IDENT()});
    const quint32 other = storeStudy({502}, {602});
    Ids sets, resultSets;
    ASSERT_EQ(ValStudy::GetViewAsCombinations(study, sets, resultSets), 0);
    EXPECT_EQ(sets, (Ids{501, 502}));
    EXPECT_EQ(resultSets, (Ids{601, GetNULL_IDENT()}));

    Ids found;
    ASSERT_EQ(ValStudy::GetSampleSetOfStudies(502, found), 0);
    // Set 502 is in both studies, and they come back in the order they were stored.
    EXPECT_EQ(found, (Ids{study, other}));
    ASSERT_EQ(ValStudy::GetResSetOfStudies(601, found), 0);
    // The lookup replaces what the list held; if it appended, the two studies found before would
    // still be here.
    EXPECT_EQ(found, (Ids{study}));

    const quint32 first = storeValidationResult(study, 1, {701, 702}, 0, 0, 81);
    const quint32 second = storeValidationResult(study, 1, {702}, 0, 0, 81);
    storeValidationResult(other, 1, {703}, 0, 0, 82);
    ASSERT_EQ(ValStudy::GetAllValResFromStudy(study, found), 0);
    EXPECT_EQ(found, (Ids{first, second}));
    ASSERT_EQ(ValStudy::GetProtoFromStudy(study, found), 0);
    // Both outcomes of this study use protocol 81, yet it is listed once; 82 belongs to the other
    // study.
    EXPECT_EQ(found, (Ids{81}));
    ASSERT_EQ(ValTestResult::GetValidationResultForOrvikResult(702, found), 0);
    EXPECT_EQ(found, (Ids{first, second}));
    ASSERT_EQ(ValTestResult::GetValidationResultsForMethod(82, found), 0);
    EXPECT_EQ(found.size(), 1u);

    quint32 back = 0;
    ASSERT_EQ(ValTestResult::GetStudyForValidationResult(first, back), 0);
    EXPECT_EQ(back, study);
    ASSERT_EQ(ValTestResult::GetProtocolForValidationResult(first, back), 0);
    EXPECT_EQ(back, 81u);
}

TEST_P(ValidationStudyTest, LinkedOutcomesStandInForAnOutcomeWithoutResults)
{
    const quint32 study = storeStudy({501}, {601});
    const quint32 a = storeValidationResult(study, 1, {701, 702});
    const quint32 b = storeValidationResult(study, 1, {702, 703});
    struct Case
    {
        int type;
        quint32 link1, link2;
        Ids expected;
    };
    // A comparison takes both links' results, each once; a repetition only the first link's; other
    // types and missing links nothing.
    const Case cases[] = {{ValTestResult::kComparisonType, a, b, {701, 702, 703}},
                          {ValTestResult::kComparisonType, 0, b, {702, 703}},
                          {ValTestResult::kRepetitionType, b, a, {702, 703}},
                          {ValTestResult::kRepetitionType, 0, a, {}},
                          {1, a, b, {}}};
    for (const Case& c : cases) {
        // Stored with no results of its own, which is what makes the lookup turn to the links. In
        // the first case a gives 701 and 702, b gives 702 and 703, and the shared 702 appears
        // once.
        const quint32 outcome = storeValidationResult(study, c.type, {}, c.link1, c.link2);
        Ids results;
        ASSERT_EQ(ValTestResult::GetResultsOrLinkedResults(outcome, c.type, results), 0);
        EXPECT_EQ(results, c.expected) << "type " << c.type;
    }
    // Its own results win over the links.
    const quint32 own = storeValidationResult(study, ValTestResult::kComparisonType, {709}, a, b);
    Ids results;
    ASSERT_EQ(ValTestResult::GetResultsOrLinkedResults(own, ValTestResult::kComparisonType, results), 0);
    // Following the links would have given 701, 702 and 703, so a lone 709 shows they were not
    // consulted or merged in.
    EXPECT_EQ(results, (Ids{709}));

    std::unique_ptr<ValTestResult> fetched;
    ASSERT_EQ(ValTestResult::FetchPoly(own, true, fetched), 0);
    EXPECT_EQ(fetched->link1, a);
    EXPECT_EQ(fetched->link2, b);
    EXPECT_EQ(fetched->results, (Ids{709}));
    // An id that matches no stored outcome is reported by the return code.
    EXPECT_EQ(ValTestResult::FetchPoly(987654, false, fetched), MODEL_NOT_FOUND);
}

TEST_P(ValidationStudyTest, TheEditMarkIsReleasedAndRemovalTakesTheOutcomesAlong)
{
    const quint32 study = storeStudy({501}, {601});
    // Covers the same sets and result as the study to be removed, so that a removal or mark
    // reaching too far would show here.
    const quint32 kept = storeStudy({501}, {601});
    const quint32 outcome = storeValidationResult(study, 1, {701});
    storeValidationResult(kept, 1, {701});

    // The return value is the answer here, not a status as in the neighbouring calls: 0 means
    // unmarked, anything else marked.
    EXPECT_EQ(ValStudy::IsMarkedForEdit(study), 0);
    ASSERT_EQ(ValStudy::MarkForEdit(study, "chem"), 0);
    EXPECT_NE(ValStudy::IsMarkedForEdit(study), 0);
    EXPECT_EQ(ValStudy::IsMarkedForEdit(kept), 0);
    ASSERT_EQ(ValStudy::UnMarkForEdit(study), 0);
    EXPECT_EQ(ValStudy::IsMarkedForEdit(study), 0);

    ASSERT_EQ(ValStudy::Remove(study), 0);
    // Removing a study twice is not silently accepted: the second call finds nothing and says so.
    EXPECT_EQ(ValStudy::Remove(study), MODEL_NOT_FOUND);
    Ids found;
    ASSERT_EQ(ValStudy::GetSampleSetOfStudies(501, found), 0);
    EXPECT_EQ(found, (Ids{kept}));
    ASSERT_EQ(ValTestResult::GetValidationResultForOrvikResult(701, found), 0);
    // Both studies had an outcome holding result 701. One left means the removed study's outcome
    // went with it, and the next check makes sure the survivor is the kept study's.
    EXPECT_EQ(found.size(), 1u);
    EXPECT_NE(found.front(), outcome);
}

KW_MODEL_BACKENDS(ValidationStudyTest);

} // namespace
