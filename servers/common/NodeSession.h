// One client connection to a node server: greets the peer with a challenge, admits one small message (the
// proof) within a few seconds, then reads framed requests of bounded size and hands each to the server's
// own requests, one at a time: the next is read only once the last is answered, so a request that waits
// (for the database, say) keeps the answers in order. A client that leaves its answers unread is dropped.
#pragma once

#include "AcqPeer.h"

#include <QObject>
#include <cstdint>
#include <memory>
#include <model/data/acquisition/AcqFrame.h>
#include <model/data/acquisition/AcqProof.h>

class NodeServer;
class QIODevice;

class NodeSession : public QObject
{
public:
    // `maxRequest`: the longest request a proved client may send.
    NodeSession(NodeServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer, quint32 maxRequest);
    ~NodeSession() override;

    const AcqPeer& Peer() const { return m_peer; }
    // Proved and not closing: a connection that may be asked to make room.
    bool IsProved() const { return m_authenticated && !m_closing; }
    bool IsClosing() const { return m_closing; }
    // When the client last sent a request (or its proof), on the framework clock.
    std::uint64_t LastHeardMs() const { return m_lastHeardMs; }
    // Drops the connection without an answer.
    void Close();

protected:
    // A proved client's request. The server answers it with Answer, now or later, exactly once.
    virtual void Request(quint32 id, const QString& op, const QCborMap& args) = 0;
    // The proof was good; `hello` is what the client sent with it.
    virtual void Proved(const QCborMap& hello) { Q_UNUSED(hello) }
    // The connection ends: nothing more is read or answered.
    virtual void Closing() {}

    void Answer(quint32 id, int rc, const QCborMap& results = {});
    const AcqProof::Challenge& Challenge() const { return m_challenge; }

private:
    void onReadyRead();
    void handle(const QCborMap& request);
    void hello(quint32 id, const QCborMap& args);
    void checkProof(quint32 id, const QCborMap& args);
    void send(const QCborMap& answer);
    // Sends what is queued, then closes (for a stream that cannot be read on).
    void hangUp();

    NodeServer& m_server;
    QIODevice* m_socket;
    AcqPeer m_peer;
    quint32 m_maxRequest;
    AcqFrame::Reader m_reader;
    AcqProof::Challenge m_challenge;
    bool m_authenticated = false;
    bool m_proofPending = false;
    bool m_answerPending = false; // the last request is not answered yet: nothing more is read
    bool m_dispatching = false;
    bool m_closing = false;
    std::uint64_t m_lastHeardMs = 0;
};
