// The server's local socket: a Unix domain socket in a folder only the server's user and the laboratory's
// group may enter, each peer known by its Unix user (SO_PEERCRED). When descriptors run out, accepting
// pauses for a moment instead of spinning on a connection it cannot take.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <sys/types.h>
#include <sys/un.h>

class QSocketNotifier;

class LocalListener : public QObject
{
public:
    // Called with each accepted descriptor (the callee owns it) and its peer's Unix user.
    using Accepted = std::function<void(int descriptor, uid_t peer)>;

    explicit LocalListener(Accepted accepted);
    ~LocalListener() override;

    // Listens on `path`. Its folder is made 0700 (2750 with the laboratory's group given); a folder that
    // exists must be the server's and closed to others. A socket left there by a server that ended is
    // replaced; anything else there (a file, a server still listening) is refused. False with `error`.
    bool Listen(const QString& path, const QString& group, QString* error);

private:
    static bool takeFolder(const QString& folder, const QString& group, QString* error);
    static bool clearPath(const QString& path, const sockaddr_un& address, QString* error);
    void acceptAll();

    Accepted m_accepted;
    int m_fd = -1;
    QString m_path;
    ino_t m_inode = 0; // of the socket bound at m_path
    QSocketNotifier* m_notifier = nullptr;
};
