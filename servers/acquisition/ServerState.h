// The server's state that outlives it: the instruments on the bus, the systems made of them and whether they
// are on line, and each system's queue with the running set first. Saved to a file of the state folder
// whenever it changes (written aside, forced to disk, then renamed over the old one) and taken up again when
// the server starts, so a crash leaves neither instruments nor queued sets behind.
#pragma once

#include <QByteArray>
#include <QString>

class InstrumentBus;

class ServerState
{
public:
    explicit ServerState(QString folder);

    // Writes the bus's state when it differs from what was written last.
    void Save(const InstrumentBus& bus);
    // Restores a saved state into an empty bus; false when there is none or it cannot be read.
    bool Restore(InstrumentBus& bus);

private:
    QString path() const;

    QString m_folder;
    QByteArray m_written;
};
