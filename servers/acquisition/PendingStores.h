// Injections whose data is only in the server's journal: the database could not take it when the injection
// ended, or the server stopped before it did. Each is stored again with growing pauses (the framework
// clock's time) until it is in its project; only then is its journal removed. Nothing acquired is dropped.
#pragma once

#include <QString>
#include <base/data/SqlDatabaseLocation.h>
#include <cstdint>
#include <framework/core/FrameworkClock.h>
#include <vector>

class PendingStores
{
public:
    explicit PendingStores(SqlDatabaseLocation database);
    ~PendingStores();
    PendingStores(const PendingStores&) = delete;
    PendingStores& operator=(const PendingStores&) = delete;

    // Stores the journal at once; when that fails it waits for the next try. True when it is stored.
    bool Store(const QString& journalPath);
    std::size_t Count() const { return m_pending.size(); }
    // The status of the last try that failed, 0 when nothing waits.
    int LastError() const { return m_pending.empty() ? 0 : m_lastError; }

    // Stores one journal: 0, or the status that kept it from its project (the file then stays).
    static int StoreJournal(const SqlDatabaseLocation& database, const QString& journalPath);

private:
    void retryDue();

    struct Pending
    {
        QString path;
        std::uint64_t dueMs = 0;
        std::uint64_t pauseMs = 0;
    };
    SqlDatabaseLocation m_database;
    std::vector<Pending> m_pending;
    int m_lastError = 0;
    FrameworkClock::TimerHandle m_timer = 0;
};
