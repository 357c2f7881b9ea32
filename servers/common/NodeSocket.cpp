/*
 * Picks the local or the TCP call by the socket's runtime type, because QIODevice itself offers
 * neither.
 */
#include "NodeSocket.h"

void NodeSocket::Abort(QIODevice* socket)
{
    if (auto* local = qobject_cast<QLocalSocket*>(socket))
        local->abort();
    else if (auto* tcp = qobject_cast<QTcpSocket*>(socket))
        tcp->abort();
}

bool NodeSocket::Disconnect(QIODevice* socket)
{
    if (auto* local = qobject_cast<QLocalSocket*>(socket)) {
        local->disconnectFromServer();
        // Nothing left to send closes at once; otherwise the close finishes later.
        return local->state() == QLocalSocket::UnconnectedState;
    }
    auto* tcp = qobject_cast<QTcpSocket*>(socket);
    tcp->disconnectFromHost();
    return tcp->state() == QAbstractSocket::UnconnectedState;
}
