/*
 * Checks how report methods are stored and how a selection of ids is split into report entries, on
 * each model backend the suite is instantiated for. One test sends a method and a method set
 * through the database and compares what comes back. The others create vials, injections and
 * chromatograms through the fixture and give their ids to reportentries, which groups them by
 * scope or replaces containers by their contents.
 */
#include "ReportFixture.h"

#include <model/data/MethSet.h>
#include <report/ReportEntries.h>
#include <views/report/PgFactory.h>

namespace {

using RptMethodTest = ReportFixture;

TEST_P(RptMethodTest, StoredReportMethodAndMethodSetNameReadBack)
{
    std::unique_ptr<RptMethod> built = PgFactory::BuildMethod(DbClassResult, {});
    built->SetName("Results");
    built->entryScope = RptMethod::kEntryPerVial;
    built->paper = RptMethod::kA4;
    built->rotated = 1;
    built->Groups(RptMethod::kSecondHeader).push_back({RptGrp::kText, 500, 10000, 3000, 200, "Continued", 9, true});
    ASSERT_EQ(built->Store("admin"), 0);
    StoreMethodSet("Set A", "Results");

    std::unique_ptr<Method> fetched = Method::FetchPoly("Results", Method::kReportMethod);
    // The cast gives a borrowed pointer; fetched keeps ownership and must outlive method.
    auto* method = dynamic_cast<RptMethod*>(fetched.get());
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->entryScope, RptMethod::kEntryPerVial);
    // Upright A4 is 8268 by 11693 thousandths of an inch; rotated = 1 exchanges width and height.
    EXPECT_EQ(method->GetPageSize(), QSize(11693, 8268)) << "A4 turned";
    for (int area = 0; area < RptMethod::kAreas; ++area)
        EXPECT_EQ(method->Groups(area), built->Groups(area)) << area;
    EXPECT_TRUE(dynamic_cast<RptMethod*>(Method::Make(Method::kReportMethod).get()));

    std::unique_ptr<Method> set = Method::FetchPoly("Set A", Method::kMethodSet);
    ASSERT_TRUE(dynamic_cast<MethSet*>(set.get()));
    EXPECT_EQ(static_cast<MethSet&>(*set).reportMethodName, CString("Results"));
}

// Chromatograms of vials V1, V1 and V2 and one without a vial, split by each scope.
TEST_P(RptMethodTest, EntriesFollowTheScope)
{
    const quint32 v1 = Vial("1"), v2 = Vial("2");
    const quint32 i1 = Injection(v1), i2 = Injection(v1), i3 = Injection(v2);
    const quint32 c1 = Chromatogram(i1), c2 = Chromatogram(i2), c3 = Chromatogram(i3);
    // c3 comes first on purpose. Scope 1 keeps this order, scope 4 gives c1, c2, c3, and scope 3
    // joins c1 and c2, which share vial v1, ahead of c3.
    const Ids ids{c3, c1, c2};
    struct Case
    {
        int scope;
        std::vector<Ids> entries;
    };
    for (const Case& c : {Case{1, {{c3}, {c1}, {c2}}}, Case{2, {{c3, c1, c2}}}, Case{3, {{c1, c2}, {c3}}},
                          Case{4, {{c1}, {c2}, {c3}}}, Case{7, {}}}) {
        // Starts as true so that the check proves ByScope clears it, even for scope 7, which
        // yields no entries.
        bool noRows = true;
        EXPECT_EQ(reportentries::ByScope(ids, DbClassChromatogram, c.scope, noRows), c.entries) << c.scope;
        EXPECT_FALSE(noRows) << c.scope;
    }
    // Without a vial there is nothing to group by: the chromatogram still gets its own entry, and
    // noRows reports the case.
    const quint32 loose = Chromatogram(Injection(GetNULL_IDENT()));
    bool noRows = false;
    EXPECT_EQ(reportentries::ByScope({loose}, DbClassChromatogram, 3, noRows), std::vector<Ids>{{loose}});
    EXPECT_TRUE(noRows);
}

TEST_P(RptMethodTest, ContainersBecomeWhatIsReported)
{
    const quint32 injection = Injection(Vial("1"));
    const quint32 a = Chromatogram(injection), b = Chromatogram(injection);
    Ids ids{injection};
    int kind = DbClassInjection;
    ASSERT_TRUE(reportentries::ConvertKind(ids, kind));
    EXPECT_EQ(kind, DbClassChromatogram);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_GE(ids.Find(a), 0);
    EXPECT_GE(ids.Find(b), 0);
    Ids other{1};
    int unsupported = 31;
    EXPECT_FALSE(reportentries::ConvertKind(other, unsupported));
}

KW_MODEL_BACKENDS(RptMethodTest);

} // namespace
