// One client connection to an acquisition server: opens with the node credential, then sends requests and
// blocks until the matching answer comes or the time-out passes. A time-out, a broken stream or a garbled
// answer closes the connection and answers ACQ_CONNECTION_LOST, as does every call after that.
#pragma once

#include <QCborMap>
#include <base/data/Password.h>
#include <memory>
#include <model/data/acquisition/AcqEndpoint.h>
#include <model/data/acquisition/AcqFrame.h>

class QTcpSocket;

class AcqConnection
{
public:
    AcqConnection();
    ~AcqConnection();
    AcqConnection(const AcqConnection&) = delete;
    AcqConnection& operator=(const AcqConnection&) = delete;

    // Connects and proves the credential (its salted hash travels, never the clear text).
    int Open(const AcqEndpoint& endpoint, const CString& account, const CString& user,
             const Password& credential);
    bool IsOpen() const;
    void Close();

    int Call(const QString& op, const QCborMap& args = {}, QCborMap* results = nullptr);

private:
    int lost();

    std::unique_ptr<QTcpSocket> m_socket;
    AcqFrame::Reader m_reader;
    quint32 m_nextId = 1;
};
