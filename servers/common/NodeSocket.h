// A node server's connection, local or TCP, handled the same way whichever it is.
#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QTcpSocket>

namespace NodeSocket {

// Drops the connection at once, unsent answers with it.
void Abort(QIODevice* socket);
// Closes after what is queued is sent; true when the socket is closed already.
bool Disconnect(QIODevice* socket);

template <class F> void OnDisconnected(QIODevice* socket, QObject* context, F f)
{
    if (auto* local = qobject_cast<QLocalSocket*>(socket))
        QObject::connect(local, &QLocalSocket::disconnected, context, f);
    else if (auto* tcp = qobject_cast<QTcpSocket*>(socket))
        QObject::connect(tcp, &QTcpSocket::disconnected, context, f);
}

} // namespace NodeSocket
