// The server's TCP port, for other computers' clients, open only where the machine settings enable it.
// When descriptors run out, accepting pauses for a moment instead of spinning.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <functional>

class TcpListener : public QTcpServer
{
public:
    using Accepted = std::function<void(qintptr descriptor, const QHostAddress& peer)>;

    explicit TcpListener(Accepted accepted);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Accepted m_accepted;
};
