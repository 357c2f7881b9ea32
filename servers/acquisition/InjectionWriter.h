// One injection's way into its project, on the database worker: its rows as soon as it starts, its data at
// every flush and once more at its end, in that order and off the event loop. Writes that queue up while the
// database is slow or gone are one: the latest data takes the place of what waited, so a frozen database
// does not pile up copies. The rows made are added to the injection's journal, so that a restart finds them
// instead of making them twice.
#pragma once

#include "InjectionRecord.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class DatabaseWorker;
class InjectionJournal;

class InjectionWriter
{
public:
    using Values = std::vector<std::vector<double>>; // per trace

    // `journal` may be null (a server without a state folder, or a disk that is full).
    InjectionWriter(DatabaseWorker& worker, InjectionRecord record,
                    std::shared_ptr<InjectionJournal> journal);
    ~InjectionWriter();
    InjectionWriter(const InjectionWriter&) = delete;
    InjectionWriter& operator=(const InjectionWriter&) = delete;

    // Makes the rows; `done` (on the event loop, while `context` lives) with 0 or the failure.
    void Begin(QObject* context, std::function<void(int)> done);
    // Writes the data so far, the chromatograms still being acquired.
    void Write(QObject* context, Values values, std::function<void(int)> done);

    struct Ended
    {
        int rc = 0;
        std::vector<quint32> chromIds; // the rows made, when they were
        QString journal;               // kept for the next try when rc is not 0; removed otherwise
    };
    // The last write, with the chromatograms' final status; then the journal is closed.
    void End(QObject* context, Values values, int status, std::function<void(Ended)> done);

private:
    struct State;
    std::shared_ptr<State> m_state;
    DatabaseWorker& m_worker;
};
