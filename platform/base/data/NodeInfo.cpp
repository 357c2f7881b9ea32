/*
 * Looks up and records rows of the NODES table by name, ignoring case. Store first calls Fetch and
 * inserts only when that answers SQL_NO_DATA, so a name already known just hands its ID back to
 * the object. The credential takes no part in either statement.
 */
#include <base/data/NodeInfo.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

int NodeInfo::Fetch(SqlConnection& shared, const CString& name, NodeInfo& out)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT ID, NAME, ACCOUNT, DESCRIPTION FROM NODES WHERE UPPER(NAME) = UPPER(:name)"),
        {{"name", name.toQString()}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc != 0)
        return rc;
    // out is filled only after a row was fetched, so on failure it keeps its earlier values.
    out.id = quint32(cursor.Int(0));
    out.node = cursor.Text(1);
    out.account = cursor.Text(2);
    out.description = cursor.Text(3);
    return 0;
}

int NodeInfo::Store(SqlConnection& shared)
{
    NodeInfo existing;
    // A row that exists keeps its stored account and description; only its ID is copied, and
    // nothing is written.
    if (const int rc = Fetch(shared, node, existing); rc == 0) {
        id = existing.id;
        return 0;
    } else if (rc != SQL_NO_DATA) {
        return rc;
    }
    quint32 newId = 0;
    int rc = shared.NextId(newId);
    SqlCursor cursor(false, &shared);
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("INSERT INTO NODES (ID, NAME, ACCOUNT, DESCRIPTION) "
                                           "VALUES (:id, :name, :account, :description)"),
                            {{"id", qint64(newId)},
                             {"name", node.toQString()},
                             {"account", account.toQString()},
                             {"description", description.toQString()}});
    if (rc == 0)
        rc = shared.Commit();
    else
        shared.Rollback();
    if (rc == 0)
        id = newId;
    return rc;
}
