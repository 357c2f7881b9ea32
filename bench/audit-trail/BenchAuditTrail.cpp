// How long the result audit viewer's trail page takes to read the trail of a result with 10,000 audit
// records when its from date keeps the newest 1,000 (the query and the rows the page shows), and how long
// a heading click takes to sort 10,000 trail rows by a text column. Making the records is outside the
// timing.
#include <audit/results/AuditTableSort.h>
#include <base/data/AuditorBase.h>
#include <base/data/OraDate.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <bench/BenchMedian.h>
#include <bench/common/BenchGoals.h>
#include <bench/common/BenchRun.h>
#include <bench/common/DemoLab.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <model/data/ModelDb.h>
#include <model/data/ResultTrail.h>
#include <vector>

namespace {

constexpr int kRecords = 10000;
constexpr int kKept = 1000;
constexpr quint32 kResultId = 4000001;

// The lab with the result's trail: one record a minute, the newest now.
struct Trail
{
    DemoLab lab;
    OraDate from;

    Trail()
    {
        const CString key = AuditorBase::MakeResultRecordKey(kResultId);
        for (int i = 0; i < kRecords; ++i)
            if (AuditorBase::CreateKeyed(60, key, CString(QStringLiteral("Peak %1").arg((i * 7919) % kRecords))) != 0)
                std::abort();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        SqlCursor ids;
        std::vector<qint64> records;
        int rc = ids.Execute(QStringLiteral("SELECT ID FROM AUDITTRAIL WHERE KEY = :key ORDER BY ID"),
                             {{"key", key.toQString()}});
        while (rc == 0 && (rc = ids.Fetch()) == 0)
            records.push_back(ids.Int(0));
        if (int(records.size()) != kRecords)
            std::abort();
        for (int i = 0; i < kRecords; ++i) {
            SqlCursor dating;
            if (dating.Execute(QStringLiteral("UPDATE AUDITTRAIL SET DATED = :dated WHERE ID = :id"),
                               {{"dated", now.addSecs(-60LL * (kRecords - i))}, {"id", records[size_t(i)]}}) != 0)
                std::abort();
        }
        if (lab.context->Connection()->Commit() != 0)
            std::abort();
        from = OraDate(now.addSecs(-60LL * kKept).toLocalTime());
    }
};

Trail& trail()
{
    static Trail made;
    return made;
}

void readTrail(ResultTrails& rows)
{
    if (ResultTrails::GetResultTrails(GetNULL_IDENT(), kResultId, GetNULL_IDENT(), ResultTrails::kWholeTrail,
                                      trail().from, OraDate(), rows) != 0 ||
        rows.empty())
        std::abort();
}

void loadTrailPage(benchmark::State& state)
{
    ResultTrails rows;
    for (auto _ : state)
        readTrail(rows);
}
BENCHMARK(loadTrailPage)->Unit(benchmark::kMillisecond);

void summary()
{
    std::printf("\n");
    ResultTrails rows;
    const double loaded = timing::medianMs(21, [&] { readTrail(rows); });
    benchgoals::report("audit-trail.page", loaded, benchgoals::format("%zu of %d records", rows.size(), kRecords));

    ResultTrails all;
    if (ResultTrails::GetResultTrails(GetNULL_IDENT(), kResultId, GetNULL_IDENT(), ResultTrails::kWholeTrail,
                                      OraDate(), OraDate(), all) != 0)
        std::abort();
    std::vector<ResultTrail*> unsorted;
    for (ResultTrail& row : all)
        unsorted.push_back(&row);
    const FieldDef* object = ResultTrail::GetFieldDefs().GetDef(24926);
    std::vector<ResultTrail*> order;
    const double sorted = timing::medianMs(21, [&] {
        order = unsorted;
        AuditTableSort::Sort(order, *object, false);
    });
    benchgoals::report("audit-trail.sort", sorted, benchgoals::format("%zu rows by their object", order.size()));
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(
        argc, argv, [] { trail(); },
        [] {
            summary();
            SqlConnection::SetCurrent(nullptr);
        });
}
