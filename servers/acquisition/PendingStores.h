// Injections whose data is only in the server's journal: the database could not take it when the injection
// ended, or the server stopped before it did. Each is stored again with growing pauses (the framework
// clock's time) until it is in its project; only then is its journal removed. Nothing acquired is dropped,
// and nothing stored is shortened: a journal adds only what lies beyond the rows its project holds, and
// only to the rows it names once they are found to be its own. A journal that cannot be read whole is
// kept aside (never removed) with a message on the server's log. The stores run on the database worker.
#pragma once

#include "InjectionJournal.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <framework/core/FrameworkClock.h>
#include <vector>

class DatabaseWorker;
class ProjectConnections;

class PendingStores : public QObject
{
public:
    // `node`: this computer, the station of the audit records a recovery writes.
    PendingStores(DatabaseWorker& worker, QString node);
    ~PendingStores() override;
    PendingStores(const PendingStores&) = delete;
    PendingStores& operator=(const PendingStores&) = delete;

    // Stores the journal now; when that fails it waits for the next try.
    void Store(const QString& journalPath);
    // The journals not yet in their projects.
    std::size_t Count() const { return m_pending.size() + m_storing; }

    // Stores one journal: 0 when it is done with (stored and removed, or kept aside), or the status that
    // kept it from its project (the file then stays for the next try).
    static int StoreJournal(ProjectConnections& connections, const QString& node, const QString& journalPath);

private:
    // The chromatograms of a journal whose record was lost leave "being acquired" for "broken off", each
    // with an audit record saying why.
    static int breakOff(const QString& node, const InjectionRecord& record, const QString& reason);
    // The journal's contents into its project (the thread's current connection).
    static int storeContents(const QString& journalPath, const QString& node,
                             InjectionJournal::Contents& contents);
    static int storeValues(const QString& journalPath, InjectionJournal::Contents& contents);
    struct Pending
    {
        QString path;
        std::uint64_t dueMs = 0;
        std::uint64_t pauseMs = 0;
    };
    // One try on the worker; a failed one waits twice as long as the one before it.
    void tryStore(Pending pending);
    void retryDue();

    DatabaseWorker& m_worker;
    QString m_node;
    std::vector<Pending> m_pending;
    std::size_t m_storing = 0; // tries under way
    FrameworkClock::TimerHandle m_timer = 0;
};
