/*
 * Keeps the systems of the SYSTEMS table, where a row is found by its node and name together,
 * ignoring case. Store and Remove each write one system and hand their status to the connection's
 * Finish, whose answer goes back to the caller. SystemInfos::Fetch loads the rows into the vector
 * itself, and the two Find methods search only that loaded list, so they show the table as it was
 * at the last Fetch.
 */
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SystemInfo.h>

CString SystemInfo::FullName() const
{
    return name + " on " + node;
}

int SystemInfo::Store(SqlConnection& shared, bool update)
{
    int rc = 0;
    SqlCursor cursor(false, &shared);
    // An update that matches no row falls through to the insert below, so storing an unknown
    // system with update set adds it. The update path leaves the id member as it was.
    if (update) {
        rc = cursor.Execute(
            QStringLiteral("UPDATE SYSTEMS SET ACCOUNT = :account, DESCRIPTION = :description, "
                           "TEXT2 = :text2, TYPE = :type, FLAGS = :flags, OWNER = :owner "
                           "WHERE UPPER(NODE) = UPPER(:node) AND UPPER(NAME) = UPPER(:name)"),
            {{"account", account.toQString()},
             {"description", description.toQString()},
             {"text2", text2.toQString()},
             {"type", type},
             {"flags", flags},
             {"owner", owner.toQString()},
             {"node", node.toQString()},
             {"name", name.toQString()}});
        if (rc == 0 && cursor.RowsAffected() == 1)
            return shared.Finish(rc);
        if (rc != 0)
            return shared.Finish(rc);
    }
    quint32 newId = 0;
    rc = shared.NextId(newId);
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO SYSTEMS (ID, NODE, NAME, ACCOUNT, DESCRIPTION, TEXT2, TYPE, "
                           "FLAGS, OWNER) VALUES (:id, :node, :name, :account, :description, "
                           ":text2, :type, :flags, :owner)"),
            {{"id", qint64(newId)},
             {"node", node.toQString()},
             {"name", name.toQString()},
             {"account", account.toQString()},
             {"description", description.toQString()},
             {"text2", text2.toQString()},
             {"type", type},
             {"flags", flags},
             {"owner", owner.toQString()}});
    rc = shared.Finish(rc);
    // The object takes its new id only after Finish reports success; a failed insert leaves the
    // old id in place.
    if (rc == 0)
        id = newId;
    return rc;
}

int SystemInfo::Remove(SqlConnection& shared, const CString& node, const CString& system)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(QStringLiteral("DELETE FROM SYSTEMS WHERE UPPER(NODE) = UPPER(:node) "
                                           "AND UPPER(NAME) = UPPER(:name)"),
                            {{"node", node.toQString()}, {"name", system.toQString()}});
    // Deleting nothing is no error to the database, so a system that does not exist is turned into
    // SQL_NO_DATA here.
    if (rc == 0 && cursor.RowsAffected() == 0)
        rc = SQL_NO_DATA;
    return shared.Finish(rc);
}

int SystemInfos::Fetch(SqlConnection& shared, const CString& user, bool allSystems)
{
    clear();
    SqlCursor cursor(false, &shared);
    const QString columns = QStringLiteral("ID, ACCOUNT, NODE, NAME, DESCRIPTION, TEXT2, TYPE, FLAGS, OWNER");
    // Systems without an owner, null or empty, are listed for every user besides the user's own.
    // The reads below go by position, so they must follow the order in columns.
    const int rc0 =
        allSystems || user.IsEmpty()
            ? cursor.Execute(QStringLiteral("SELECT %1 FROM SYSTEMS ORDER BY NODE, NAME").arg(columns))
            : cursor.Execute(QStringLiteral("SELECT %1 FROM SYSTEMS WHERE OWNER IS NULL OR OWNER = '' "
                                            "OR UPPER(OWNER) = UPPER(:usr) ORDER BY NODE, NAME")
                                 .arg(columns),
                             {{"usr", user.toQString()}});
    int rc = rc0;
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        SystemInfo s;
        s.id = quint32(cursor.Int(0));
        s.account = cursor.Text(1);
        s.node = cursor.Text(2);
        s.name = cursor.Text(3);
        s.description = cursor.Text(4);
        s.text2 = cursor.Text(5);
        s.type = int(cursor.Int(6));
        s.flags = int(cursor.Int(7));
        s.owner = cursor.Text(8);
        push_back(std::move(s));
    }
    // SQL_NO_DATA is the normal end of the rows; another code means the list may be incomplete.
    return rc == SQL_NO_DATA ? 0 : rc;
}

// Compares the composed name without case, so "lc1 on pc7" finds system LC1 on node PC7. The
// pointer leads into the vector and is void after the next Fetch.
const SystemInfo* SystemInfos::FindByFullName(const CString& fullName) const
{
    for (const SystemInfo& s : *this) {
        if (s.FullName().CompareNoCase(fullName) == 0)
            return &s;
    }
    return nullptr;
}

// Several systems can share a node; the first in list order is returned.
const SystemInfo* SystemInfos::FindByNode(const CString& node) const
{
    for (const SystemInfo& s : *this) {
        if (s.node.CompareNoCase(node) == 0)
            return &s;
    }
    return nullptr;
}
