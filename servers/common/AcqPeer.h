// Who is at the other end of a connection: a local process and its Unix user, or a TCP address.
#pragma once

#include <QString>
#include <sys/types.h>

struct AcqPeer
{
    bool local = true;
    uid_t uid = uid_t(-1); // of a local peer
    QString address;       // of a TCP peer

    // The key the server counts connections and failed proofs by.
    QString Key() const
    {
        return local ? QStringLiteral("uid:%1").arg(uid) : QStringLiteral("tcp:") + address;
    }
};
