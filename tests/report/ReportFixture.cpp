/*
 * Prepares what the report tests share: a logged-on project context on top of the model test
 * database, and short ways to store laboratory data. The storing methods form a chain, each taking
 * the id returned by the one before: vial, injection, chromatogram, result. Report methods and
 * method sets are linked by name instead. The storing methods use EXPECT rather than ASSERT,
 * because GoogleTest allows ASSERT only in functions returning void.
 */
#include "ReportFixture.h"

#include <base/data/Password.h>
#include <cmath>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/MethSet.h>
#include <model/data/Result.h>
#include <model/data/VialDB.h>
#include <tests/base-data/TestDatabase.h>
#include <views/report/PgFactory.h>

void ReportFixture::SetUp()
{
    ModelDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The limits are static state of Password, so they are lowered before the logon uses a
    // password.
    Password::SetHashLimits(Password::HashLimits::Minimum);
    context = std::make_unique<ProjectContext>(m_location);
    const Password password(testdb::kAdminPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
    // Only a raw pointer is handed over; the fixture stays the owner. A failed logon returns
    // above, so no current context is set.
    ProjectContext::SetCurrent(context.get());
}

void ReportFixture::TearDown()
{
    AfxSetModalHook({});
    // The current pointer is cleared before its object is destroyed, and the database goes last.
    // All of this also works when SetUp stopped early and the context is null.
    ProjectContext::SetCurrent(nullptr);
    context.reset();
    ModelDbTest::TearDown();
}

quint32 ReportFixture::Vial(const char* position, const char* sample)
{
    VialDB vial;
    vial.position = position;
    vial.sampleName = sample;
    EXPECT_EQ(vial.Store(), 0);
    return vial.id;
}

quint32 ReportFixture::Injection(quint32 vial, const CString& methodSet)
{
    InjectionDB injection;
    injection.vialId = vial;
    injection.methSetName = methodSet;
    injection.injected = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(injection.Store(), 0);
    return injection.id;
}

quint32 ReportFixture::Chromatogram(quint32 injection, int points)
{
    Chrom2D chrom;
    chrom.injId = injection;
    chrom.channel = "UV 254";
    chrom.units = "mAU";
    chrom.startTime = 0.0;
    // The interval divides five minutes by the number of points, so points must be above zero; 500
    // gives 0.01.
    chrom.sampleInterval = 5.0 / points;
    for (int i = 0; i < points; ++i) {
        const double t = chrom.sampleInterval * i;
        // The peak is highest at t = 2.0, with 100 at i = 200 for 500 points, and falls to about
        // 36.8 at 0.1 min on either side.
        chrom.values.push_back(100.0 * std::exp(-std::pow((t - 2.0) / 0.1, 2)));
    }
    chrom.pointCount = points;
    EXPECT_EQ(chrom.Store(), 0);
    return chrom.id;
}

quint32 ReportFixture::ResultOf(quint32 chromatogram, int peaks)
{
    auto result = Result::Make(1);
    result->chromId = chromatogram;
    // The injection is looked up from the chromatogram, which must therefore be stored already.
    result->injId = ChromDB::GetInjId(chromatogram);
    result->procMethName = "Assay";
    result->channel = "UV 254";
    for (int i = 0; i < peaks; ++i) {
        Peak peak;
        peak.number = i + 1;
        peak.name = CString(QStringLiteral("Peak %1").arg(i + 1));
        // Spreads the peaks evenly from 0.5 and always below 4.5, inside the five-minute run:
        // three peaks lie at 0.5, 1.83 and 3.17.
        peak.retentionTime = 0.5 + 4.0 * i / std::max(1, peaks);
        peak.area = 1000.0 * (i + 1);
        peak.height = 50.0;
        result->peaks.push_back(peak);
    }
    EXPECT_EQ(result->Store(), 0);
    return result->id;
}

quint32 ReportFixture::StoreReportMethod(const CString& name, int scope, int kind)
{
    std::unique_ptr<RptMethod> method = PgFactory::BuildMethod(kind, {});
    method->SetName(name);
    // Replaces the entry scope of the built method, which decides how objects are split into
    // entries.
    method->entryScope = scope;
    EXPECT_EQ(method->Store("admin"), 0);
    return method->GetId();
}

void ReportFixture::StoreMethodSet(const CString& name, const CString& reportMethod)
{
    MethSet set;
    set.SetName(name);
    // The link is the name alone; it is not checked here that such a report method is stored.
    set.reportMethodName = reportMethod;
    EXPECT_EQ(set.Store("admin"), 0);
}
