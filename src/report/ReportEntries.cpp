/*
 * Turns the objects chosen for a report into groups of ids, one group per report. ConvertKind
 * replaces containers by what is reported of them and changes the kind to match; ByScope then
 * splits a list of ids into entries. Grouping by vial or injection has queries just for
 * chromatograms, results and injections, so container ids have to pass through ConvertKind
 * beforehand. No state is kept between calls: everything travels through the arguments and the
 * database.
 */
#include "ReportEntries.h"

#include <QStringList>
#include <base/data/SqlCursor.h>
#include <model/data/ChromDB.h>
#include <model/data/FractionDB.h>
#include <model/data/Result.h>
#include <model/data/ValStudy.h>

namespace reportentries {

namespace {

// Joins the members of each id in the order of `ids`. The callback gets a fresh list for every id,
// and an id whose list stays empty adds nothing.
template <class Expand> Ids expandEach(const Ids& ids, Expand expand)
{
    Ids out;
    for (quint32 id : ids) {
        Ids members;
        expand(id, members);
        out.Append(members);
    }
    return out;
}

// The statement that gives each object's vial (scope 3) or injection (scope 4), ordered by it. The ids
// are bound one by one.
QString groupingQuery(int kind, bool byVial, int count)
{
    QStringList binds;
    // A count of 3 gives :id0,:id1,:id2. byGroupingRows binds by the same names, so both must
    // number from 0.
    for (int i = 0; i < count; ++i)
        binds << QStringLiteral(":id%1").arg(i);
    const QString list = binds.join(QLatin1Char(','));
    const QString key = byVial ? QStringLiteral("VIAL_ID") : QStringLiteral("ID");
    // The inner join and the NOT NULL test leave out objects that have no vial or injection.
    // Ordering by the key first is what lets byGroupingRows find the groups by comparing
    // neighbouring rows.
    switch (kind) {
    case DbClassChromatogram:
        return QStringLiteral("SELECT C.ID, I.%1 FROM CHROMATOGRAM C JOIN INJECTION I ON I.ID = C.INJ_ID "
                              "WHERE C.ID IN (%2) AND I.%1 IS NOT NULL ORDER BY I.%1, C.ID")
            .arg(key, list);
    case DbClassResult:
        return QStringLiteral("SELECT R.ID, I.%1 FROM RESULT R JOIN INJECTION I ON I.ID = R.INJ_ID "
                              "WHERE R.ID IN (%2) AND I.%1 IS NOT NULL ORDER BY I.%1, R.ID")
            .arg(key, list);
    case DbClassInjection:
        return QStringLiteral("SELECT I.ID, I.%1 FROM INJECTION I WHERE I.ID IN (%2) AND I.%1 IS NOT NULL "
                              "ORDER BY I.%1, I.ID")
            .arg(key, list);
    default:
        return {};
    }
}

// Opens a new entry whenever the group column changes: the rows (11, 7), (12, 7), (10, 9) give
// {11, 12} and {10}. A kind without a query, or a failed prepare or execute, gives an empty list.
std::vector<Ids> byGroupingRows(const Ids& ids, int kind, bool byVial)
{
    std::vector<Ids> entries;
    const QString sql = groupingQuery(kind, byVial, int(ids.size()));
    if (sql.isEmpty())
        return entries;
    SqlCursor cursor;
    if (cursor.Prepare(sql) != 0)
        return entries;
    for (size_t i = 0; i < ids.size(); ++i)
        cursor.Bind(QStringLiteral(":id%1").arg(i), qint64(ids[i]));
    if (cursor.Execute() != 0)
        return entries;
    qint64 previous = -1;
    while (cursor.Fetch() == 0) {
        const qint64 group = cursor.Int(1);
        // The test for empty opens the first entry whatever its group value is, even one equal to
        // the start value of `previous`.
        if (entries.empty() || group != previous)
            entries.emplace_back();
        previous = group;
        entries.back().push_back(quint32(cursor.Int(0)));
    }
    return entries;
}

} // namespace

bool ConvertKind(Ids& ids, int& kind)
{
    switch (kind) {
    case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 10: case 17: case 22: case 46: case 51:
    case 84:
        return true;
    case DbClassSampleSet:
        ids = expandEach(ids, [](quint32 id, Ids& out) { ChromDB::GetSampleSetOfChroms(id, out); });
        kind = DbClassChromatogram;
        return true;
    case DbClassInjection:
        ids = expandEach(ids, [](quint32 id, Ids& out) { ChromDB::GetInjectionOfChroms(id, out); });
        kind = DbClassChromatogram;
        return true;
    case DbClassResultSet:
        ids = expandEach(ids, [](quint32 id, Ids& out) { Result::GetResultSetOfResults(id, out); });
        kind = DbClassResult;
        return true;
    case 52: {
        Ids results = expandEach(ids, [](quint32 id, Ids& out) { ValStudy::GetAllValResFromStudy(id, out); });
        // Studies without results keep their ids and kind 52, and the call still succeeds.
        if (!results.empty()) {
            ids = results;
            kind = 51;
        }
        return true;
    }
    case 86: {
        Ids injections;
        // Several fractions can share an injection, so each injection is taken once, in the order
        // of first appearance. Fractions whose lookup fails or gives the null ident are skipped.
        for (quint32 id : ids) {
            quint32 injection = GetNULL_IDENT();
            if (FractionDB::GetInjId(id, injection) == 0 && injection != GetNULL_IDENT() &&
                injections.Find(injection) < 0)
                injections.push_back(injection);
        }
        ids = injections;
        kind = DbClassInjection;
        return true;
    }
    default:
        return false;
    }
}

std::vector<Ids> ByScope(const Ids& ids, int kind, int scope, bool& noRows)
{
    noRows = false;
    std::vector<Ids> entries;
    switch (scope) {
    case 1:
        for (quint32 id : ids)
            entries.push_back(Ids{id});
        break;
    case 2:
        // Empty `ids` still make one (empty) entry here, while scope 1 makes none.
        entries.push_back(ids);
        break;
    case 3:
    case 4:
        entries = byGroupingRows(ids, kind, scope == 3);
        // A failed query and an unsupported kind end here too, not just a query without rows.
        if (entries.empty()) {
            noRows = true;
            entries.push_back(ids);
        }
        break;
    default:
        break;
    }
    return entries;
}

} // namespace reportentries
