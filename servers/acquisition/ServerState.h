// The server's state that outlives it: the instruments on the bus, the systems made of them and whether they
// are on line, and each system's queue with the running set first. Saved to a file of the state folder
// whenever it changes and taken up again when the server starts, so a crash leaves neither instruments nor
// queued sets behind. A new state replaces the file only once it is whole on disk, and the one before it
// is kept: a full disk or a crash in the middle of a save leaves the last good state, and a state that
// cannot be read is put aside (never removed) for the one before it.
#pragma once

#include <QByteArray>
#include <QString>

class InstrumentBus;
class StorageHealth;

class ServerState
{
public:
    ServerState(QString folder, StorageHealth* health);

    // Writes the bus's state when it differs from what was written last; a failed write is tried again
    // with the next save.
    void Save(const InstrumentBus& bus);
    // Restores a saved state into an empty bus; false when there is none or none can be read.
    bool Restore(InstrumentBus& bus);

private:
    QString path(const char* name) const;
    bool write(const QByteArray& bytes, QString* error) const;
    // The saved state in `file` put on the bus; false with why not.
    bool restoreFrom(const QString& file, InstrumentBus& bus, QString* why);

    QString m_folder;
    StorageHealth* m_health;
    QByteArray m_written;
};
