// The processing server's queue: rows of the shared schema's PROCSRVQUEUE, one per request, written before
// the request is answered. A server that stops with a request running takes it up again when it starts.
#pragma once

#include <QCborMap>
#include <base/data/SqlDatabaseLocation.h>
#include <framework/core/CString.h>

class ProcQueue
{
public:
    enum State
    {
        kWaiting = 0,
        kRunning = 1,
        kDone = 2,
        kFailed = 3,
    };

    struct Entry
    {
        qint64 id = 0;
        CString user;
        QCborMap request;
    };

    ProcQueue(SqlDatabaseLocation database, CString node);

    // Appends a request for `user`; 0 or a database status.
    int Add(const CString& user, const CString& project, const CString& comment, const QCborMap& request,
            qint64& id);
    // The oldest request of this node not yet finished (a running one first: its server stopped).
    // SQL_NO_DATA when there is none.
    int Next(Entry& out);
    int SetState(qint64 id, State state, int status);

private:
    SqlDatabaseLocation m_database;
    CString m_node;
};
