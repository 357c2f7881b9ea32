/*
 * Checks that results, result sets and calibrations are kept as versions: replacing one adds a new
 * row and marks the old one superseded, while the old one can still be read as it was. A result is
 * replaced by naming the old id in previousId and clearing its own id, whereas a set or
 * calibration is simply stored again and moves to a new id. The tests store objects through the
 * fixture's current connection and read them back by id. Stores that must be refused are checked
 * by their status and, for a replaced result, by unchanged row counts.
 */
#include "ModelTestDatabase.h"

#include <model/data/Calib.h>
#include <model/data/ModelStatus.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>

#include <cmath>

namespace {

class ResultTest : public ModelDbTest
{
protected:
    // An unsaved result with two peaks. The ids it refers to are plain numbers, with no such rows
    // stored by these tests. The second peak is a copy of the first without a name or amount, and
    // NaN stands for the missing amount.
    static std::unique_ptr<Result> MakeResult()
    {
        auto result = Result::Make(1);
        result->chromId = 5001;
        result->injId = 5000;
        result->procMethId = 4000;
        result->procMethName = "Assay";
        result->kind = Result::kUnknown;
        result->channel = "UV 254";
        result->injVolume = 10.0;
        result->processedBy = "anna";
        Peak main;
        main.number = 1;
        main.name = "Caffeine";
        main.retentionTime = 2.5;
        main.startTime = 2.3;
        main.endTime = 2.8;
        main.area = 12345.5;
        main.height = 800.0;
        main.amount = 0.25;
        Peak unknown = main;
        unknown.number = 2;
        unknown.name = "";
        unknown.amount = std::nan("");
        result->peaks = {main, unknown};
        return result;
    }
};

TEST_P(ResultTest, ResultWithPeaksRoundTrips)
{
    auto result = MakeResult();
    ASSERT_EQ(result->Store(), 0);
    int status = -1;
    auto fetched = Result::FetchPoly(result->id, &status);
    ASSERT_TRUE(fetched) << status;
    EXPECT_EQ(fetched->procMethName, CString("Assay"));
    EXPECT_EQ(fetched->kind, Result::kUnknown);
    EXPECT_EQ(fetched->chromId, 5001u);
    EXPECT_TRUE(ModelDb::IsNull(fetched->mainResultId));
    EXPECT_FALSE(fetched->processed.isNull());
    ASSERT_EQ(fetched->peaks.size(), 2u);
    EXPECT_EQ(fetched->peaks[0].name, CString("Caffeine"));
    EXPECT_EQ(fetched->peaks[0].area, 12345.5);
    EXPECT_EQ(fetched->peaks[0].amount, 0.25);
    // NaN is not equal even to itself, so the missing amount cannot be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(fetched->peaks[1].amount));
    EXPECT_EQ(Result::GetChromId(result->id), 5001u);
    // The second argument must match too: the result was made with processing method 4000, so
    // asking for the same id with 4001 finds nothing.
    EXPECT_TRUE(Result::FoundInDatabase(result->id, 4000));
    EXPECT_FALSE(Result::FoundInDatabase(result->id, 4001));
}

TEST_P(ResultTest, ReplacingAResultAddsARowAndSupersedesTheOld)
{
    auto first = MakeResult();
    ASSERT_EQ(first->Store(), 0);
    const quint32 oldId = first->id;

    auto second = Result::FetchPoly(oldId);
    second->peaks[0].area = 999.0;
    // Copied before the next line clears the id; the other way round, the link to the replaced row
    // would be lost.
    second->previousId = second->id;
    second->id = GetNULL_IDENT();
    ASSERT_EQ(second->Store(), 0);
    EXPECT_NE(second->id, oldId);

    EXPECT_TRUE(Result::IsResultSupercededNow(oldId));
    EXPECT_FALSE(Result::IsResultSupercededNow(second->id));
    auto old = Result::FetchPoly(oldId);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->peaks[0].area, 12345.5); // never overwritten
    EXPECT_EQ(old->supersededBy, second->id);
    Ids current;
    // Chromatogram 5001 now has two stored results, and only the current one is listed.
    ASSERT_EQ(Result::GetChromatogramOfResults(5001, current), 0);
    EXPECT_EQ(current, Ids{second->id});

    // A second replacement of the same old result is refused and stores nothing.
    auto stale = MakeResult();
    stale->previousId = oldId;
    // Both tables are counted, because a store that failed halfway could leave peaks behind as
    // well as a result.
    const qint64 results = Count("RESULT"), peaks = Count("PEAK");
    EXPECT_EQ(stale->Store(), RESULT_SUPERSEDED);
    EXPECT_EQ(Count("RESULT"), results);
    EXPECT_EQ(Count("PEAK"), peaks);
    EXPECT_TRUE(ModelDb::IsNull(stale->id));
}

TEST_P(ResultTest, StandardsTakeTheirIdBeforeTheyAreStored)
{
    auto standard = MakeResult();
    standard->kind = Result::kStandard;
    // Reserves an id without writing a row, so the id can be referred to before the result exists.
    // Store then keeps that id instead of drawing another.
    ASSERT_EQ(standard->AllocateId(), 0);
    const quint32 id = standard->id;
    ASSERT_FALSE(ModelDb::IsNull(id));
    EXPECT_FALSE(Result::FoundInDatabase(id));
    ASSERT_EQ(standard->Store(), 0);
    EXPECT_EQ(standard->id, id);
    EXPECT_TRUE(Result::FoundInDatabase(id));
    // With no previousId to say what it replaces, a result that is already stored is refused
    // rather than updated.
    EXPECT_EQ(standard->Store(), RESULT_STORED);
}

TEST_P(ResultTest, ResultSetsAndCalibrationsAreVersionedNotOverwritten)
{
    ResultSet set;
    set.name = "Processed";
    set.sampleSetId = 3000;
    ASSERT_EQ(set.Store(), 0);
    const quint32 firstSet = set.id;
    auto result = MakeResult();
    result->resultSetId = firstSet;
    ASSERT_EQ(result->Store(), 0);
    // A second store of the same object writes a new version and changes set.id, which is why the
    // first id was kept above.
    ASSERT_EQ(set.Store(), 0);
    EXPECT_NE(set.id, firstSet);
    ResultSet old;
    ASSERT_EQ(old.Fetch(firstSet), 0);
    EXPECT_TRUE(old.superseded);
    Ids ids;
    ASSERT_EQ(ResultSet::GetSampleSetOfResultSets(3000, ids), 0);
    EXPECT_EQ(ids, Ids{set.id});
    // The result stays with the version it was stored under; it does not move to the new set.
    ASSERT_EQ(ResultSet::GetAllResultsInResultSet(firstSet, ids), 0);
    EXPECT_EQ(ids, Ids{result->id});
    EXPECT_EQ(ResultSet::GetSampleSetId(firstSet), 3000u);

    Calib calib;
    calib.procMethId = 4000;
    calib.procMethName = "Assay";
    calib.systemName = "LC1";
    calib.channel = "UV 254";
    CalCurve curve;
    curve.name = "Caffeine";
    curve.retentionTime = 2.5;
    curve.fitType = 1;
    curve.coefficients = {0.0, 2.0e-5};
    // The second point has no result behind it and is marked detached. Both facts must survive
    // storing, with the result id coming back as null.
    curve.points = {{result->id, 5001, 0.25, 12345.5, false}, {GetNULL_IDENT(), 5002, 0.5, 24000.0, true}};
    calib.curves = {curve};
    ASSERT_EQ(calib.Store(), 0);
    const quint32 firstCalib = calib.id;
    // Dropping a point makes the versions differ: the old calibration must still have two points
    // and the new one has one.
    calib.curves[0].points.pop_back();
    ASSERT_EQ(calib.Store(), 0);

    auto old2 = Calib::FetchPoly(firstCalib);
    ASSERT_TRUE(old2);
    EXPECT_TRUE(old2->superseded);
    EXPECT_EQ(old2->supersededBy, calib.id);
    ASSERT_EQ(old2->curves.size(), 1u);
    EXPECT_EQ(old2->curves[0].points.size(), 2u);
    EXPECT_TRUE(old2->curves[0].points[1].detached);
    EXPECT_TRUE(ModelDb::IsNull(old2->curves[0].points[1].resultId));
    auto current = Calib::FetchPoly(calib.id);
    ASSERT_TRUE(current);
    CalCurve* found = current->Find("Caffeine");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->coefficients, (std::vector<double>{0.0, 2.0e-5}));
    EXPECT_EQ(found->points.size(), 1u);
    // The curve has a new id in the new version, so the old calibration keeps its own curve.
    EXPECT_NE(found->id, old2->curves[0].id);
}

KW_MODEL_BACKENDS(ResultTest);

} // namespace
