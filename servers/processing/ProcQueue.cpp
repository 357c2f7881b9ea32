/*
 * Stores processing requests as table rows and hands them back one at a time for this node. Add
 * inserts a waiting row, Next reads the row to run without changing it, and SetState records first
 * that it runs and then how it ended, so a caller that skips SetState gets the same row again.
 * Each call opens its own connection, and both writers commit only after every earlier step
 * returned 0.
 */
#include "ProcQueue.h"

#include <QCborValue>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <memory>

ProcQueue::ProcQueue(SqlDatabaseLocation database, CString node)
    : m_database(std::move(database)), m_node(std::move(node))
{
}

int ProcQueue::Add(const CString& user, const CString& project, const CString& comment,
                   const QCborMap& request, qint64& id)
{
    std::unique_ptr<SqlConnection> shared;
    int rc = SqlConnection::Open(m_database, QString(), shared);
    quint32 next = 0;
    if (rc == 0)
        rc = shared->NextId(next);
    if (rc == 0) {
        SqlCursor cursor(false, shared.get());
        // STATE 0 is kWaiting, so this literal must stay in step with the State enum.
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO PROCSRVQUEUE (ID, QUEUED, NODE, PROJECT, USR, USERCOMMENT, "
                           "REQUEST, STATE, STATUS) VALUES (:id, CURRENT_TIMESTAMP, :node, "
                           ":project, :usr, :comment, :request, 0, 0)"),
            {{"id", qint64(next)},
             {"node", m_node.toQString()},
             {"project", project.toQString()},
             {"usr", user.toQString()},
             {"comment", comment.toQString()},
             {"request", request.toCborValue().toCbor()}});
    }
    if (rc == 0)
        rc = shared->Commit();
    // Set only after the commit, so on failure the caller's id keeps its old value.
    if (rc == 0)
        id = next;
    return rc;
}

int ProcQueue::Next(Entry& out)
{
    std::unique_ptr<SqlConnection> shared;
    int rc = SqlConnection::Open(m_database, QString(), shared);
    if (rc != 0)
        return rc;
    SqlCursor cursor(false, shared.get());
    // Running rows sort before waiting ones, then the lowest ID wins: with 7 and 8 waiting and 9
    // running, the order is 9, 7, 8.
    rc = cursor.Execute(
        QStringLiteral("SELECT ID, USR, REQUEST FROM PROCSRVQUEUE WHERE NODE = :node AND STATE "
                       "IN (0, 1) ORDER BY STATE DESC, ID"),
        {{"node", m_node.toQString()}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc != 0)
        return rc;
    out.id = cursor.Int(0);
    out.user = CString(cursor.Text(1));
    out.request = QCborValue::fromCbor(cursor.Blob(2)).toMap();
    return 0;
}

int ProcQueue::SetState(qint64 id, State state, int status)
{
    std::unique_ptr<SqlConnection> shared;
    int rc = SqlConnection::Open(m_database, QString(), shared);
    if (rc == 0) {
        SqlCursor cursor(false, shared.get());
        // Relies on the order of the enum: kDone (2) and kFailed (3) stamp FINISHED, while
        // kWaiting and kRunning leave it as it was.
        rc = cursor.Execute(
            state >= kDone
                ? QStringLiteral("UPDATE PROCSRVQUEUE SET STATE = :state, STATUS = :status, FINISHED = "
                                 "CURRENT_TIMESTAMP WHERE ID = :id")
                : QStringLiteral("UPDATE PROCSRVQUEUE SET STATE = :state, STATUS = :status WHERE ID = :id"),
            {{"state", int(state)}, {"status", status}, {"id", id}});
    }
    if (rc == 0)
        rc = shared->Commit();
    return rc;
}
