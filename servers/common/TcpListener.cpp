/*
 * Hands each accepted descriptor, with its peer's address, to the callback given at construction,
 * without making a QTcpSocket here.
 */
#include "TcpListener.h"

#include <QTimer>
#include <sys/socket.h>

namespace {

constexpr int kTcpExhaustedPauseMs = 200;

QHostAddress peerOf(qintptr descriptor)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // A peer that is already gone gives a null address, and the callback is still called.
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr*>(&address));
}

} // namespace

TcpListener::TcpListener(Accepted accepted) : m_accepted(std::move(accepted))
{
    connect(this, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::SocketResourceError)
            return;
        // The waiting connection keeps the listening socket readable, so without the pause the
        // accept would fail again at once.
        pauseAccepting();
        QTimer::singleShot(kTcpExhaustedPauseMs, this, [this] { resumeAccepting(); });
    });
}

void TcpListener::incomingConnection(qintptr descriptor)
{
    m_accepted(descriptor, peerOf(descriptor));
}
