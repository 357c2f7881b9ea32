// What every system of the server shares: where runs are stored, where the column models are, and where
// the server keeps what it must not lose.
#pragma once

#include <QString>
#include <base/data/SqlDatabaseLocation.h>
#include <functional>

class DatabaseWorker;
class PendingStores;
class StorageHealth;

struct RunContext
{
    SqlDatabaseLocation database;
    QString simulationFolder;           // "<system>.json" column model files; empty: the built-in model
    QString node;                       // this computer's node name, as systems report it
    QString stateFolder;                // journals and the saved state; empty: nothing is kept locally
    DatabaseWorker* worker = nullptr;   // where the database work goes, off the event loop
    PendingStores* pending = nullptr;   // injections waiting for the database
    StorageHealth* storage = nullptr;   // what the server could not write to its own disk
    std::function<void()> stateChanged; // called when a run moves on, so the saved state follows
};
