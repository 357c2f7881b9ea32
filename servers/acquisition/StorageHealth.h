// What the server could not write to its own disk: the journal of an injection, or its saved state.
// Every system's status carries it (ACQ_STORAGE_FAILED and the reason), so a full disk is seen where the
// run is watched and not only in the server's log; it clears once a write of the same kind succeeds.
#pragma once

#include <QString>

class StorageHealth
{
public:
    enum Kind
    {
        Journal,
        State,
        kKinds
    };

    // A write of this kind failed: `message` says what and why. The server's log has it once.
    void Failed(Kind kind, const QString& message);
    void Succeeded(Kind kind) { m_failures[kind].clear(); }
    bool IsFailing() const;
    // The reason of the first kind that fails; empty when none does.
    QString Message() const;

private:
    QString m_failures[kKinds];
};
