// Injections whose data is only in the server's journal: the database could not take it when the injection
// ended, or the server stopped before it did. Each is stored again with growing pauses (the framework
// clock's time) until it is in its project; only then is its journal removed. Nothing acquired is dropped,
// and nothing stored is shortened: a journal adds only what lies beyond the rows its project holds, and
// only to the rows it names once they are found to be its own. A journal that cannot be read whole is
// kept aside (never removed) with a message on the server's log.
#pragma once

#include "InjectionJournal.h"

#include <QString>
#include <base/data/SqlDatabaseLocation.h>
#include <cstdint>
#include <framework/core/FrameworkClock.h>
#include <vector>

class PendingStores
{
public:
    // `node`: this computer, the station of the audit records a recovery writes.
    PendingStores(SqlDatabaseLocation database, QString node);
    ~PendingStores();
    PendingStores(const PendingStores&) = delete;
    PendingStores& operator=(const PendingStores&) = delete;

    // Stores the journal at once; when that fails it waits for the next try. True when it is stored.
    bool Store(const QString& journalPath);
    std::size_t Count() const { return m_pending.size(); }
    // The status of the last try that failed, 0 when nothing waits.
    int LastError() const { return m_pending.empty() ? 0 : m_lastError; }

    // Stores one journal: 0 when it is done with (stored and removed, or kept aside), or the status that
    // kept it from its project (the file then stays for the next try).
    static int StoreJournal(const SqlDatabaseLocation& database, const QString& node,
                            const QString& journalPath);

private:
    // The chromatograms of a journal whose record was lost leave "being acquired" for "broken off", each
    // with an audit record saying why.
    static int breakOff(const QString& node, const InjectionRecord& record, const QString& reason);
    static int storeValues(const QString& journalPath, InjectionJournal::Contents& contents);
    void retryDue();

    struct Pending
    {
        QString path;
        std::uint64_t dueMs = 0;
        std::uint64_t pauseMs = 0;
    };
    SqlDatabaseLocation m_database;
    QString m_node;
    std::vector<Pending> m_pending;
    int m_lastError = 0;
    FrameworkClock::TimerHandle m_timer = 0;
};
