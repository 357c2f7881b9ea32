/*
 * Reads the rows of the navigator's tree from the project database and finds places among them
 * afterwards. Queries by sample set, result set or injection fetch into a local list that joins
 * the rows once the fetch has run to its end, so several sets or injections can be read one after
 * the other. The lookups work on the rows in memory and rely on their order. The node lookups
 * answer with injectionNode, which the queries leave null and TreeDBar fills in while it builds
 * the tree.
 */
#include "TreeChannels.h"

#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <model/data/ModelDb.h>
#include <model/data/ResultSet.h>

namespace {

// The channels the navigator lists are those acquired: a stored derived channel names the channel it was
// made from. A vial missing from the project leaves its columns null, which read as empty texts and type 0.
const char* const kSampleSetRows =
    "SELECT VIAL.SAMPLENAME, INJ2SSET.VIAL_ID, VIAL.POSITION, VIAL.SAMPLETYPE, INJ2SSET.INJ_ID, "
    "INJ2SSET.INJ_NUM, CHROMATOGRAM.CHANNEL, CHROMATOGRAM.ID "
    "FROM INJ2SSET JOIN CHROMATOGRAM ON CHROMATOGRAM.INJ_ID = INJ2SSET.INJ_ID "
    "LEFT JOIN VIAL ON VIAL.ID = INJ2SSET.VIAL_ID "
    "WHERE (CHROMATOGRAM.ORIG_CHAN_ID = 0 OR CHROMATOGRAM.ORIG_CHAN_ID IS NULL) "
    "AND COALESCE(CHROMATOGRAM.REMOVED, 0) = 0 "
    "AND INJ2SSET.SSET_ID = (SELECT COALESCE(CURRENT_SSET_ID, ID) FROM SAMPLESET WHERE ID = :SSId) "
    "ORDER BY INJ2SSET.ACQ_LINE, INJ2SSET.INJ_ID, CHROMATOGRAM.DATATYPE, CHROMATOGRAM.ID";

// A result names its sample set; a result stored without one is listed under its injection's own set.
const char* const kResultSetRows =
    "SELECT VIAL.SAMPLENAME, INJ2SSET.VIAL_ID, VIAL.POSITION, VIAL.SAMPLETYPE, INJ2SSET.INJ_ID, "
    "INJ2SSET.INJ_NUM, RESULT.CHANNEL, RESULT.ID "
    "FROM RESULT JOIN CHROMATOGRAM ON CHROMATOGRAM.ID = RESULT.CHROM_ID "
    "JOIN INJ2SSET ON INJ2SSET.INJ_ID = CHROMATOGRAM.INJ_ID "
    "LEFT JOIN VIAL ON VIAL.ID = INJ2SSET.VIAL_ID "
    "WHERE RESULT.SUPERSEDED = 0 AND RESULT.RESULTSET_ID = :RSId "
    "AND INJ2SSET.SSET_ID = COALESCE((SELECT COALESCE(CURRENT_SSET_ID, ID) FROM SAMPLESET "
    "WHERE ID = RESULT.SAMPLESET_ID), (SELECT SAMPLESET_ID FROM INJECTION WHERE ID = INJ2SSET.INJ_ID)) "
    "ORDER BY INJ2SSET.ACQ_LINE, INJ2SSET.INJ_ID, CHROMATOGRAM.ID, RESULT.ID";

// The first four columns stand as in the set queries, so vialColumns reads them too. The
// injection's id is the bound value and is not selected, which moves the later columns up by one;
// the data type comes last, for choosing the leading channel.
const char* const kInjectionRows =
    "SELECT VIAL.SAMPLENAME, INJECTION.VIAL_ID, VIAL.POSITION, VIAL.SAMPLETYPE, INJECTION.INJ_NUM, "
    "CHROMATOGRAM.CHANNEL, CHROMATOGRAM.ID, CHROMATOGRAM.DATATYPE "
    "FROM INJECTION JOIN CHROMATOGRAM ON CHROMATOGRAM.INJ_ID = INJECTION.ID "
    "LEFT JOIN VIAL ON VIAL.ID = INJECTION.VIAL_ID "
    "WHERE (CHROMATOGRAM.ORIG_CHAN_ID = 0 OR CHROMATOGRAM.ORIG_CHAN_ID IS NULL) "
    "AND COALESCE(CHROMATOGRAM.REMOVED, 0) = 0 AND INJECTION.ID = :InjId "
    "ORDER BY CHROMATOGRAM.DATATYPE, CHROMATOGRAM.ID";

// The channel of data type 7 leads its injection.
constexpr int kLeadingType = 7;

// The fetch loops stop at the first status that is not 0. Running out of rows is their ordinary
// end and becomes 0; another status passes through as the failure it is.
int endOfRows(int rc)
{
    return rc == SQL_NO_DATA ? 0 : rc;
}

// Emptied first, the name stays empty when the query fails or finds no row; a missing row still
// answers 0.
int queryName(const char* sql, const char* bind, quint32 id, CString& name)
{
    name.Empty();
    SqlCursor cursor;
    int rc = cursor.Execute(QString::fromLatin1(sql), {{bind, ModelDb::Id(id)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0)
        name = ModelDb::TextAt(cursor, 0);
    return endOfRows(rc);
}

// The columns every query gives in this order: sample name, vial id, vial, vial type.
TreeChannel vialColumns(const SqlCursor& cursor)
{
    TreeChannel row;
    row.sampleName = ModelDb::TextAt(cursor, 0);
    row.vialId = ModelDb::IdAt(cursor, 1);
    row.vial = ModelDb::TextAt(cursor, 2);
    row.vialType = int(cursor.Int(3));
    return row;
}

// Reads the rows of a set query whose columns 4 to 7 are injection id, injection number, channel
// and object id. `accept` sees the object id and decides whether the row is kept; `setId` is
// stamped on the rows, while `id` is the value bound in the query.
template <class Accept>
int querySetRows(const char* sql, const char* bind, quint32 id, quint32 setId, TreeChannels& rows,
                 Accept accept)
{
    SqlCursor cursor;
    int rc = cursor.Execute(QString::fromLatin1(sql), {{bind, ModelDb::Id(id)}});
    std::vector<TreeChannel> found;
    // A failed Execute skips the loop with its status kept; otherwise rc leaves the loop holding
    // the status of the last fetch.
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        TreeChannel row = vialColumns(cursor);
        row.injectionId = ModelDb::IdAt(cursor, 4);
        row.injectionNumber = int(cursor.Int(5));
        row.channelName = ModelDb::TextAt(cursor, 6);
        row.objectId = ModelDb::IdAt(cursor, 7);
        row.setId = setId;
        if (accept(row.objectId))
            found.push_back(row);
    }
    rc = endOfRows(rc);
    // Appended after the whole read, so a failure halfway leaves the caller's rows as they were.
    if (rc == 0)
        rows.insert(rows.end(), found.begin(), found.end());
    return rc;
}

} // namespace

int TreeChannels::QuerySampleSet(quint32 setId, CString& name)
{
    // The name's status is not passed on: the rows are read even when the name is not.
    queryName("SELECT NAME FROM SAMPLESET WHERE ID = :SSId", "SSId", setId, name);
    return querySetRows(kSampleSetRows, "SSId", setId, setId, *this, [](quint32) { return true; });
}

int TreeChannels::QueryResultSet(quint32 resultSetId, CString& name)
{
    queryName("SELECT NAME FROM RESULTSET WHERE ID = :RSId", "RSId", resultSetId, name);
    // Only the set's main results are listed; their sub-results come with them.
    Ids injections;
    Ids results;
    int rc = ResultSet::GetResultSetOfInjections(resultSetId, injections);
    for (quint32 injectionId : injections) {
        Ids ofInjection;
        // After the first failure the remaining injections are not asked, and the method returns
        // before a row is read.
        if (rc == 0)
            rc = ResultSet::GetInjectionResults(resultSetId, injectionId, ofInjection);
        results.insert(results.end(), ofInjection.begin(), ofInjection.end());
    }
    if (rc != 0)
        return rc;
    // The rows carry set 0. TreeDBar leaves 0 on a result set's node as well, so its first and
    // last tests compare the injection alone.
    return querySetRows(kResultSetRows, "RSId", resultSetId, 0, *this,
                        [&results](quint32 id) { return results.Find(id) >= 0; });
}

int TreeChannels::QueryInjection(quint32 injectionId)
{
    SqlCursor cursor;
    int rc = cursor.Execute(QString::fromLatin1(kInjectionRows), {{"InjId", ModelDb::Id(injectionId)}});
    std::vector<TreeChannel> found;
    size_t leading = 0;
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        TreeChannel row = vialColumns(cursor);
        row.injectionId = injectionId;
        row.injectionNumber = int(cursor.Int(4));
        row.channelName = ModelDb::TextAt(cursor, 5);
        row.objectId = ModelDb::IdAt(cursor, 6);
        // Leading rows go in front but keep their own order, because `leading` counts those
        // already placed. Fetched as types 1, 7, 7, 9 for channels A, B, C, D, the list grows A,
        // then B A, then B C A, then B C A D.
        if (cursor.Int(7) == kLeadingType)
            found.insert(found.begin() + qsizetype(leading++), row);
        else
            found.push_back(row);
    }
    rc = endOfRows(rc);
    if (rc == 0)
        insert(end(), found.begin(), found.end());
    return rc;
}

// The set matters when one injection is listed under several sets. With injection 12 first in sets
// 3 and 4, the front row is 12 in set 3: asked for set 4 the answer is false, asked for set 0 it
// is true.
bool TreeChannels::IsFirstInjection(quint32 injectionId, quint32 setId) const
{
    return empty() || (front().injectionId == injectionId && (setId == 0 || front().setId == setId));
}

bool TreeChannels::IsLastInjection(quint32 injectionId, quint32 setId) const
{
    return empty() || (back().injectionId == injectionId && (setId == 0 || back().setId == setId));
}

HTREEITEM TreeChannels::FindInjectionNode(quint32 injectionId) const
{
    for (const TreeChannel& row : *this)
        if (row.injectionId == injectionId)
            return row.injectionNode;
    return nullptr;
}

// With rows of injections 10, 10, 11, 11, asking for 10 passes both its rows and answers the node
// of the first row of 11. Asking for 11, or for an injection that is not listed, runs off the end
// and answers null.
HTREEITEM TreeChannels::FindNextInjectionNode(quint32 injectionId) const
{
    bool seen = false;
    for (const TreeChannel& row : *this) {
        if (row.injectionId == injectionId)
            seen = true;
        else if (seen)
            return row.injectionNode;
    }
    return nullptr;
}

// The same walk from the back: it meets the last row of the injection before, which holds the same
// node as that injection's other rows in the run.
HTREEITEM TreeChannels::FindPreviousInjectionNode(quint32 injectionId) const
{
    bool seen = false;
    for (auto row = rbegin(); row != rend(); ++row) {
        if (row->injectionId == injectionId)
            seen = true;
        else if (seen)
            return row->injectionNode;
    }
    return nullptr;
}
