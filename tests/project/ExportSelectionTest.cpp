// How the export command hands one project's objects to the exporter: result sets whose method has a
// result-set part on go out as result sets first, then their results without those parts.
#include <gtest/gtest.h>
#include <model/data/ExportMeth.h>
#include <project/tables/ExportSelection.h>

namespace {

// Runs ExportSelectedObjects over a table of cases with an exporter that only records. Each call
// it gets becomes one of these records, with the two switches copied as they stood at that moment.
// The order of kinds, the ids and the switches can then be compared once the export has returned.
struct ExporterCall
{
    Ids ids;
    int kind;
    int resultSetFields;
    int resultSetReport;
};

TEST(ExportSelectionTest, ResultSetsGoOutAsSuchFirstThenTheirResultsWithTheSwitchesCleared)
{
    const Ids sets{7, 8};
    const Ids results{70, 71, 80};
    const struct
    {
        const char* name;
        int objectKind;
        int fields, report;
        int failAtCall; // -1: none
        std::vector<int> kinds;
    } cases[] = {
        {"field switch", DbClassResultSet, 1, 0, -1, {DbClassResultSet, DbClassResult}},
        {"report switch", DbClassResultSet, 0, 1, -1, {DbClassResultSet, DbClassResult}},
        {"no switch", DbClassResultSet, 0, 0, -1, {DbClassResult}},
        {"results, not sets", DbClassResult, 1, 1, -1, {DbClassResult}},
        {"the sets fail", DbClassResultSet, 1, 1, 0, {DbClassResultSet}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportMeth method;
        method.resultSetFields = c.fields;
        method.resultSetReport = c.report;
        std::vector<ExporterCall> calls;
        const auto exporter = [&](const Ids& ids, int kind, const ExportMeth& m) {
            calls.push_back({ids, kind, m.resultSetFields, m.resultSetReport});
            // The size is read after the push, so the first call has index 0: failAtCall 0 fails
            // the result-set call, and -1 matches no call.
            return int(calls.size()) - 1 == c.failAtCall ? ErrRet::Failed(1508, "x") : ErrRet::Ok();
        };
        const ErrRet answer =
            ExportSelectedObjects(c.objectKind, sets, results, DbClassResult, method, exporter);
        EXPECT_EQ(answer.IsOk(), c.failAtCall < 0);
        std::vector<int> kinds;
        for (const ExporterCall& call : calls)
            kinds.push_back(call.kind);
        EXPECT_EQ(kinds, c.kinds);
        // Cases with two passes went in with a switch on, so zeros in the second call show that it
        // was cleared for the results.
        if (c.kinds.size() == 2) {
            EXPECT_EQ(calls[0].ids, sets);
            EXPECT_EQ(calls[1].ids, results);
            EXPECT_EQ(calls[1].resultSetFields, 0);
            EXPECT_EQ(calls[1].resultSetReport, 0);
        }
    }
}

} // namespace
