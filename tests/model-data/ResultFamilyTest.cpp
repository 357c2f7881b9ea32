// Result families: stored and fetched as a whole with their classes, copied with their peaks but without
// chromatogram data, and superseded together.
#include "ModelTestDatabase.h"

#include <model/data/Chrom2D.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethMS.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/ResultCE.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>

namespace {

// The peak reaches 0.1 to either side of its retention time, and its height is a tenth of its
// area: number 2 at 2.0 with area 20 runs from 1.9 to 2.1 and is 2 high.
Peak peakAt(int number, double rt, double area)
{
    Peak p;
    p.number = number;
    p.retentionTime = rt;
    p.startTime = rt - 0.1;
    p.endTime = rt + 0.1;
    p.area = area;
    p.height = area / 10.0;
    return p;
}

// Hands back a raw pointer released from its owner, so the caller must take it over at once. The
// second peak has twice the area given: 20.0 makes peaks of 20 and 40.
template <class R> R* withPeaks(std::unique_ptr<R> r, CString channel, double area)
{
    r->channel = channel;
    r->peaks = {peakAt(1, 1.0, area), peakAt(2, 2.0, area * 2)};
    return r.release();
}

// A GPCV main result with two sub-results, a viscometry companion and a light-scattering companion that
// groups one more channel.
std::unique_ptr<ResultGPCV> makeFamily()
{
    auto main = std::make_unique<ResultGPCV>();
    main->channel = "RI";
    main->peaks = {peakAt(1, 5.0, 100.0)};
    main->subResults.Add(withPeaks(std::make_unique<ResultSub>(), "UV", 10.0));
    main->subResults.Add(withPeaks(std::make_unique<ResultSub>(), "RI 2", 20.0));
    main->SetViscoResult(std::unique_ptr<Result>(withPeaks(std::make_unique<ResultSub>(), "DP", 30.0)));
    auto ls = std::unique_ptr<ResultLS>(withPeaks(std::make_unique<ResultLS>(), "LS 90", 40.0));
    ls->groupedResults.Add(withPeaks(std::make_unique<ResultSub>(), "LS 15", 50.0));
    // The grouped channel has to be added before this line, because the move leaves ls empty.
    main->SetLsResult(std::move(ls));
    return main;
}

// Flattens a family into a fixed order: the main result, its sub-results, the viscometry
// companion, the light-scattering companion and the channels grouped under that. Absent companions
// are skipped, so comparing two lists checks both the members and their places. The viscometry
// companion is reached through ResultGPC, hence the cast.
std::vector<CString> channelsOf(Result& main)
{
    std::vector<CString> out{main.channel};
    for (Result* r : main.subResults)
        out.push_back(r->channel);
    if (auto* gpc = dynamic_cast<ResultGPC*>(&main); gpc && gpc->GetViscoResult())
        out.push_back(gpc->GetViscoResult()->channel);
    if (Result* ls = main.GetLsResult()) {
        out.push_back(ls->channel);
        for (Result* r : ls->groupedResults)
            out.push_back(r->channel);
    }
    return out;
}

class ResultFamilyTest : public ModelDbTest
{
};

TEST_P(ResultFamilyTest, AFamilyIsStoredAndFetchedWholeWithItsClasses)
{
    auto main = makeFamily();
    ASSERT_EQ(main->Store(), 0);
    // Storing the main result also stores its members: they receive ids and point back to the main
    // result.
    ASSERT_FALSE(ModelDb::IsNull(main->subResults[1]->id));
    EXPECT_EQ(main->subResults[1]->mainResultId, main->id);

    int status = -1;
    auto fetched = Result::FetchPoly(main->id, &status);
    ASSERT_TRUE(fetched) << status;
    // The cast succeeds only if the stored class was used to build the object; a plain Result
    // would give null.
    auto* gpcv = dynamic_cast<ResultGPCV*>(fetched.get());
    ASSERT_TRUE(gpcv);
    EXPECT_EQ(channelsOf(*gpcv), (std::vector<CString>{"RI", "UV", "RI 2", "DP", "LS 90", "LS 15"}));
    ASSERT_EQ(gpcv->subResults.size(), 2u);
    EXPECT_TRUE(gpcv->subResults[0]->IsKindOf(RUNTIME_CLASS(ResultSub)));
    EXPECT_TRUE(gpcv->GetLsResult()->IsKindOf(RUNTIME_CLASS(ResultLS)));
    ASSERT_EQ(gpcv->subResults[1]->peaks.size(), 2u);
    // RI 2 was made with 20.0, and its second peak has twice that.
    EXPECT_EQ(gpcv->subResults[1]->peaks[1].area, 40.0);
    EXPECT_EQ(gpcv->GetLsResult()->groupedResults[0]->peaks[0].area, 50.0);
    // A member fetched on its own has no family of its main result.
    auto member = Result::FetchPoly(main->subResults[0]->id);
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->IsKindOf(RUNTIME_CLASS(ResultSub)));
    EXPECT_EQ(member->mainResultId, main->id);
}

TEST_P(ResultFamilyTest, ReplacingAMainResultSupersedesItsWholeFamily)
{
    auto main = makeFamily();
    ASSERT_EQ(main->Store(), 0);
    // One id from each level of the family, since the grouped channel hangs below a companion and
    // not directly below the main result.
    const quint32 oldSub = main->subResults[0]->id, oldGrouped = main->GetLsResult()->groupedResults[0]->id;

    auto again = Result::FetchPoly(main->id);
    ASSERT_TRUE(again);
    // A replacement names the old row in previousId and has a null id of its own. The old id must
    // be copied before it is cleared. The members keep the ids they were fetched with, and Store
    // gives them new ones.
    again->previousId = again->id;
    again->id = GetNULL_IDENT();
    again->subResults[0]->peaks[0].area = 11.0;
    ASSERT_EQ(again->Store(), 0);
    EXPECT_NE(again->subResults[0]->id, oldSub);
    EXPECT_TRUE(Result::IsResultSupercededNow(oldSub));
    EXPECT_TRUE(Result::IsResultSupercededNow(oldGrouped));
    auto current = Result::FetchPoly(again->id);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->subResults[0]->peaks[0].area, 11.0);
    EXPECT_EQ(channelsOf(*current).size(), 6u);
}

TEST_P(ResultFamilyTest, ARefusedStoreLeavesTheFamilyIdsAsTheyWere)
{
    auto main = makeFamily();
    ASSERT_EQ(main->Store(), 0);
    // Both copies are read while the result is still current. The winner is stored first, so the
    // stale copy then tries to replace a row that has already been superseded.
    auto stale = Result::FetchPoly(main->id);
    auto winner = Result::FetchPoly(main->id);
    winner->previousId = winner->id;
    winner->id = GetNULL_IDENT();
    ASSERT_EQ(winner->Store(), 0);

    stale->previousId = stale->id;
    stale->id = GetNULL_IDENT();
    const quint32 subBefore = stale->subResults[0]->id;
    // Counted after the winner is stored, so that only rows left behind by the refused store could
    // change it.
    const qint64 rows = Count("RESULT");
    EXPECT_EQ(stale->Store(), RESULT_SUPERSEDED);
    EXPECT_EQ(Count("RESULT"), rows);
    EXPECT_TRUE(ModelDb::IsNull(stale->id));
    // The member ids must not have moved on to rows that were never kept.
    EXPECT_EQ(stale->subResults[0]->id, subBefore);
}

TEST_P(ResultFamilyTest, ACloneCopiesPeaksAndFamilyButNoChromatogram)
{
    auto main = makeFamily();
    Chrom2D chrom;
    chrom.values = {1.0, 2.0};
    main->RegisterChrom2D(&chrom);
    main->subResults[0]->RegisterChrom2D(&chrom);

    std::unique_ptr<Result> copy = main->Clone();
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(ResultGPCV)));
    EXPECT_EQ(channelsOf(*copy), channelsOf(*main));
    // The members must be objects of their own, since pointers shared with the original would let
    // a change in one family show in the other.
    EXPECT_NE(copy->subResults[0], main->subResults[0]);
    EXPECT_NE(copy->GetLsResult(), main->GetLsResult());
    EXPECT_EQ(copy->GetChrom2D(), nullptr);
    EXPECT_EQ(copy->subResults[0]->GetChrom2D(), nullptr);
    // Changing the copy proves that the peaks were copied: the original keeps its area of 10.
    copy->subResults[0]->peaks[0].area = -1.0;
    EXPECT_EQ(main->subResults[0]->peaks[0].area, 10.0);
}

TEST_P(ResultFamilyTest, AResultFetchesItsChromatogramOnceAndFreesItOnRequest)
{
    Chrom2D chrom;
    chrom.channel = "UV";
    chrom.sampleInterval = 0.01;
    chrom.values = {1.0, 2.0, 3.0};
    ASSERT_EQ(chrom.Store(), 0);
    Result result;
    result.chromId = chrom.id;
    int status = -1;
    ChromDB* fetched = result.FetchChrom2D(&status);
    ASSERT_NE(fetched, nullptr) << status;
    // The same pointer comes back, so the second call did not load the chromatogram again.
    EXPECT_EQ(result.FetchChrom2D(), fetched);
    result.RegisterChrom2D(&chrom);
    EXPECT_EQ(result.FetchChrom2D(), &chrom); // a registered chromatogram wins
    // With true, the registered chromatogram is let go as well. After this the result holds none,
    // so the next fetch has to look up the new chromId instead of returning what it had.
    result.ClearFetchedChrom2D(true);
    EXPECT_EQ(result.GetChrom2D(), nullptr);
    result.chromId = 999999;
    EXPECT_EQ(result.FetchChrom2D(&status), nullptr);
    EXPECT_EQ(status, MODEL_NOT_FOUND);
}

KW_MODEL_BACKENDS(ResultFamilyTest);

TEST(ProcMethMake, TheProcessingTypeChoosesTheClass)
{
    const struct
    {
        int type;
        const CRuntimeClass* cls;
    } cases[] = {{1, RUNTIME_CLASS(ProcMethLC)},  {2, RUNTIME_CLASS(ProcMethLC)},
                 {5, RUNTIME_CLASS(ProcMethGPC)}, {6, RUNTIME_CLASS(ProcMethGPC)},
                 {7, RUNTIME_CLASS(ProcMethPDA)}, {10, RUNTIME_CLASS(ProcMethMS)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto method = ProcMeth::Make(c.type);
        // IsKindOf also accepts derived classes, so this sets the least the made object must be,
        // not its exact class.
        EXPECT_TRUE(method->IsKindOf(c.cls));
        EXPECT_EQ(method->processingType, c.type);
    }
}

TEST(ResultClasses, EachStoredClassMakesItsKind)
{
    // Codes 0 to 7 are the whole range: each makes an object that reports the same code, and 8
    // makes nothing.
    for (int code = 0; code <= 7; ++code) {
        SCOPED_TRACE(code);
        auto result = Result::MakeOfClass(code);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->ClassCode(), code);
    }
    EXPECT_FALSE(Result::MakeOfClass(8));
    // A light-scattering result is a kind of sub-result too, so a check for ResultSub alone does
    // not tell the two apart.
    EXPECT_TRUE(Result::MakeOfClass(ResultLS::kClassCode)->IsKindOf(RUNTIME_CLASS(ResultSub)));
}

} // namespace
