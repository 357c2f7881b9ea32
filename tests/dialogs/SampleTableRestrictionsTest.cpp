// The instrument functions several proxies report: one entry per name, merged as the proxies agree.
#include <dialogs/CSampleTableRestrictions.h>
#include <gtest/gtest.h>

namespace {

// Offers functions as several proxies would report them to CSampleTableRestrictions and checks the
// one entry left for a name. The helper derives third and secondText from the range, so a test can
// tell whether a report was taken as a whole or only its limits. Flag B, kind and range decide
// whether a later report replaces the listed one, and the preparation marks and position fields
// are kept up alongside.
CSampleTableFunction washNeedle(float low, float high, int count, bool flagB = true, int kind = 2)
{
    CSampleTableFunction f;
    f.name = "WashNeedle";
    f.flagB = flagB;
    f.kind = kind;
    f.low = low;
    f.high = high;
    f.third = high / 2;
    f.secondText.Format("from %g", double(low));
    f.count = count;
    return f;
}

} // namespace

TEST(SampleTableRestrictionsTest, ANarrowerRangeOfTheSameKindIsTakenAndAWiderOneChangesNothing)
{
    CSampleTableRestrictions restrictions;
    // 2 to 8 lies inside 0 to 10 and is taken; 1 to 12 reaches beyond 2 to 8 on both sides and is
    // not.
    restrictions.OfferFunction(washNeedle(0, 10, 1));
    restrictions.OfferFunction(washNeedle(2, 8, 3));
    restrictions.OfferFunction(washNeedle(1, 12, 2));

    ASSERT_EQ(restrictions.Functions().size(), 1u);
    const CSampleTableFunction& listed = restrictions.Functions().front();
    EXPECT_EQ(listed.low, 2.0f);
    EXPECT_EQ(listed.high, 8.0f);
    // Half of 8: the value came with the range that was taken.
    EXPECT_EQ(listed.third, 4.0f);
    EXPECT_EQ(listed.secondText, washNeedle(2, 8, 3).secondText);
    EXPECT_EQ(listed.count, 3);
    EXPECT_EQ(restrictions.preparations[CSampleTableRestrictions::WashNeedle], 1);
    EXPECT_EQ(restrictions.singlePosition, 0);
    // Counts of 1, 3 and 2 were offered and 3 remains, so the single position no longer holds.
    EXPECT_EQ(restrictions.positionCount, 3);
}

TEST(SampleTableRestrictionsTest, TheInjectorModulesReportWinsOverOneWithoutIt)
{
    struct Case
    {
        const char* what;
        CSampleTableFunction listed, offered;
        float low, high;
        int kind;
    };
    // Flag B is weighed before the range: 3 to 20 replaces 0 to 10 because only the new report has
    // the flag, and the narrower 2 to 8 is refused because it lacks it. When both have it but the
    // kinds differ, the first one stays.
    const Case cases[] = {
        {"without flag B first", washNeedle(0, 10, 1, false, 1), washNeedle(3, 20, 1, true, 2), 3, 20, 2},
        {"flag B only first", washNeedle(0, 10, 1, true, 1), washNeedle(2, 8, 1, false, 2), 0, 10, 1},
        {"another kind", washNeedle(0, 10, 1, true, 1), washNeedle(2, 8, 1, true, 2), 0, 10, 1},
        {"the same range", washNeedle(0, 10, 1), washNeedle(0, 10, 1), 0, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSampleTableRestrictions restrictions;
        restrictions.OfferFunction(c.listed);
        restrictions.OfferFunction(c.offered);
        ASSERT_EQ(restrictions.Functions().size(), 1u);
        const CSampleTableFunction& f = restrictions.Functions().front();
        EXPECT_EQ(f.low, c.low);
        EXPECT_EQ(f.high, c.high);
        EXPECT_EQ(f.kind, c.kind);
        // Each case has the flag in at least one of its two reports.
        EXPECT_TRUE(f.flagB);
        EXPECT_EQ(restrictions.singlePosition, 1);
    }
}

TEST(SampleTableRestrictionsTest, NamesMatchWithoutRegardToCaseAndOtherNamesAreListedApart)
{
    CSampleTableRestrictions restrictions;
    CSampleTableFunction purge;
    purge.name = "purgeinjector";
    purge.flagA = true;
    restrictions.OfferFunction(washNeedle(0, 10, 1));
    restrictions.OfferFunction(purge);
    CSampleTableFunction upper = washNeedle(0, 10, 1);
    upper.name = "WASHNEEDLE";
    // The range is the same as the listed one, yet flag A still passes to the entry listed under
    // the other spelling.
    upper.flagA = true;
    restrictions.OfferFunction(upper);

    EXPECT_EQ(restrictions.Functions().size(), 2u);
    ASSERT_NE(restrictions.FindFunction("washneedle"), nullptr);
    EXPECT_TRUE(restrictions.FindFunction("washneedle")->flagA);
    EXPECT_EQ(restrictions.preparations[CSampleTableRestrictions::PurgeInjector], 1);
    EXPECT_EQ(restrictions.preparations[CSampleTableRestrictions::PurgeDetector], 0);
    EXPECT_EQ(CSampleTableRestrictions::FindPreparation("sysprep"), CSampleTableRestrictions::SysPrep);
    // A name that is no preparation gives -1, which must not be used as an index into
    // preparations.
    EXPECT_EQ(CSampleTableRestrictions::FindPreparation("Other"), -1);
}
