// Criteria a processing method sets on its components' peaks and on its results: kept with the method,
// given to the peaks named after a component, worded for the peak tables, and judged against the values.
#include <cmath>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <limits>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>

namespace {

constexpr int kRetentionTime = 30624;
constexpr int kArea = 30631;
constexpr int kAmount = 30633;
constexpr int kPercentArea = 30637; // a field of the peak table's rows, not of the peak itself
constexpr int kMw = 30611;
constexpr double kOpen = std::numeric_limits<double>::quiet_NaN();

TEST(CriteriaTest, AValueIsOutsideOnlyBeyondAnEndThatIsSet)
{
    Criteria criteria;
    criteria.Set(kArea, 100.0, 200.0);
    criteria.Set(kRetentionTime, 2.0, kOpen);
    criteria.Set(kAmount, kOpen, 5.0);
    struct Case
    {
        int field;
        double value;
        bool outside;
    };
    const Case cases[] = {
        {kArea, 99.9, true},        {kArea, 100.0, false}, {kArea, 200.0, false},
        {kArea, 200.1, true},       {kRetentionTime, 1.9, true}, {kRetentionTime, 1e9, false},
        {kAmount, -1e9, false},     {kAmount, 5.1, true},
        // Nothing measured, nothing to judge; a field without criteria is never outside.
        {kAmount, kOpen, false},    {kArea, FieldDef::kUnsetDouble, false}, {kPercentArea, 1e9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(criteria.IsOutside(c.field, c.value), c.outside) << c.field << " " << c.value;

    // A field limited again keeps one criterion; both ends open removes it.
    criteria.Set(kArea, 0.0, 1.0);
    EXPECT_EQ(criteria.limits.size(), 3u);
    EXPECT_EQ(criteria.Find(kArea)->high, 1.0);
    criteria.Set(kArea, kOpen, kOpen);
    EXPECT_EQ(criteria.Find(kArea), nullptr);
}

TEST(CriteriaTest, TheStringsOfAFieldAreItsNameItsKeyAndOneTextPerEnd)
{
    Criteria criteria;
    criteria.Set(kArea, 100.0, 250.5);
    criteria.Set(kAmount, kOpen, 5.0);
    struct Case
    {
        int field;
        bool withText;
        std::vector<CString> expected;
    };
    const Case cases[] = {
        {kArea, true, {"Area", Criteria::KeyOf(kArea), "Min. 100", ", Max. 250.5"}},
        {kArea, false, {"Area", Criteria::KeyOf(kArea), ">= 100", ", <= 250.5"}},
        {kAmount, true, {"Area", Criteria::KeyOf(kAmount), "Max. 5"}},
        {kRetentionTime, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<CString> strings;
        criteria.MakeStrings(c.field, "Area", strings, c.withText);
        EXPECT_EQ(strings, c.expected) << c.field << " " << c.withText;
    }
    // Each field has a key of its own.
    EXPECT_NE(Criteria::KeyOf(kArea), Criteria::KeyOf(kAmount));
}

TEST(CriteriaTest, APeakReportsTheFieldsItHoldsOutsideItsCriteria)
{
    Peak peak;
    peak.retentionTime = 2.5;
    peak.area = 90.0;
    peak.height = 10.0;
    peak.criteria.Set(kArea, 100.0, kOpen);         // too small
    peak.criteria.Set(kRetentionTime, 2.0, 3.0);     // within
    peak.criteria.Set(kAmount, 1.0, 2.0);            // not quantitated: nothing to judge
    peak.criteria.Set(kPercentArea, 50.0, 60.0);     // not a value the peak itself holds
    std::vector<int> faulted;
    peak.CheckFaults(faulted);
    EXPECT_EQ(faulted, std::vector<int>{kArea});

    peak.amount = 2.5;
    faulted.clear();
    peak.CheckFaults(faulted);
    EXPECT_EQ(faulted, (std::vector<int>{kArea, kAmount}));
    EXPECT_TRUE(peak.IsFaulted(kAmount));
    EXPECT_FALSE(peak.IsFaulted(kRetentionTime));
}

TEST(CriteriaTest, EachPeakTakesTheCriteriaOfTheComponentItIsNamedAfter)
{
    Component caffeine{"Caffeine", 2.5};
    caffeine.criteria.Set(kArea, 100.0, kOpen);
    Component theobromine{"Theobromine", 3.5};
    theobromine.criteria.Set(kRetentionTime, 3.4, 3.6);
    Peaks peaks(3);
    peaks[0].name = "Theobromine";
    // An unnamed peak keeps no criteria it had before, nor does a peak of a component no longer listed.
    peaks[1].criteria.Set(kArea, 1.0, 2.0);
    peaks[2].name = "Gone";
    peaks[2].criteria.Set(kArea, 1.0, 2.0);
    Component::GiveCriteria(peaks, {caffeine, theobromine});
    EXPECT_EQ(peaks[0].criteria, theobromine.criteria);
    EXPECT_TRUE(peaks[1].criteria.IsEmpty());
    EXPECT_TRUE(peaks[2].criteria.IsEmpty());
}

TEST(CriteriaTest, AResultReportsItsFiguresOutsideItsCriteria)
{
    Result result;
    *result.figures.Of(Result::kFigureFields, kMw) = 52000.0;
    result.criteria.Set(kMw, 40000.0, 50000.0);
    std::vector<int> faulted;
    result.CheckFaults(faulted);
    EXPECT_EQ(faulted, std::vector<int>{kMw});
    // A figure processing did not give is not judged.
    *result.figures.Of(Result::kFigureFields, kMw) = FieldDef::kUnsetDouble;
    faulted.clear();
    result.CheckFaults(faulted);
    EXPECT_TRUE(faulted.empty());
}

TEST(CriteriaTest, TheMethodKeepsItsComponentsAndResultsCriteria)
{
    ProcMethParams params;
    params.components.push_back(Component{"Caffeine", 2.5});
    params.components.push_back(Component{"Theobromine", 3.5});
    params.components[0].criteria.Set(kArea, 100.0, kOpen);
    params.components[0].criteria.Set(kRetentionTime, 2.4, 2.6);
    params.resultCriteria.Set(kMw, kOpen, 1e6);
    ProcMethParams read;
    ASSERT_EQ(ProcMethParams::FromBytes(params.ToBytes(), read), 0);
    ASSERT_EQ(read.components.size(), 2u);
    EXPECT_EQ(read.components[0].criteria, params.components[0].criteria);
    EXPECT_TRUE(read.components[1].criteria.IsEmpty());
    EXPECT_EQ(read.resultCriteria, params.resultCriteria);
}

TEST(CriteriaTest, ADamagedCountIsRefused)
{
    CArchive ar(CArchive::store);
    ar << uint16_t(1);
    ar.WriteCount(Criteria::kMaxCriteria + 1);
    for (int i = 0; i <= Criteria::kMaxCriteria; ++i)
        ar << int32_t(i) << 0.0 << 1.0;
    CArchive in(ar.GetFile()->GetData());
    Criteria criteria;
    criteria.Set(kArea, 1.0, 2.0);
    EXPECT_THROW(criteria.Serialize(in), CArchiveException);
    // The criteria are left as they were.
    EXPECT_NE(criteria.Find(kArea), nullptr);
}

} // namespace
