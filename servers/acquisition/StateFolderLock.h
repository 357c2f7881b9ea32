// The state folder a server holds: its own (made 0700, or one that is the server's user's and closed to
// others) and locked for the server's life, so that a second server on the same state refuses to start
// instead of storing again the journals the first one still writes.
#pragma once

#include <QString>

class StateFolderLock
{
public:
    StateFolderLock() = default;
    ~StateFolderLock();
    StateFolderLock(const StateFolderLock&) = delete;
    StateFolderLock& operator=(const StateFolderLock&) = delete;

    // Empty when the folder is taken, else why not (naming the server that holds it). The lock notes
    // this process and `socketPath` for whoever finds it held.
    QString Take(const QString& folder, const QString& socketPath);

private:
    int m_fd = -1;
};
