// One client connection to an acquisition server (its local socket, or TCP for another computer): opens by
// answering the server's challenge with the node credential, then sends requests and blocks until the
// matching answer comes or the time-out passes. A time-out, a broken stream or a garbled
// answer closes the connection and answers ACQ_CONNECTION_LOST, as does every call after that.
#pragma once

#include <QCborMap>
#include <base/data/Password.h>
#include <memory>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqFrame.h>

class QIODevice;

class AcqConnection
{
public:
    AcqConnection();
    ~AcqConnection();
    AcqConnection(const AcqConnection&) = delete;
    AcqConnection& operator=(const AcqConnection&) = delete;

    // Connects and proves the credential (a keyed hash of the server's nonce travels, never the credential).
    int Open(const AcqEndpoint& endpoint, const CString& account, const CString& user,
             const Password& credential);
    bool IsOpen() const;
    // The nonce of the server's challenge, on which this connection proves anything else (the user).
    const QByteArray& Nonce() const { return m_nonce; }
    void Close();

    int Call(const QString& op, const QCborMap& args = {}, QCborMap* results = nullptr);

private:
    int lost();
    bool connectTo(const AcqEndpoint& endpoint);
    // The next message from the server, within the deadline; false when none came whole.
    bool read(QCborMap& message, int timeoutMs);

    std::unique_ptr<QIODevice> m_socket;
    AcqFrame::Reader m_reader;
    quint32 m_nextId = 1;
    QByteArray m_nonce;
};
