// One client connection to the processing server: greets with the node challenge, admits one small
// message (the proof) within a few seconds, then answers framed requests of bounded size in order. A
// request to process or export acts for the user it names, proved by the user's session ticket on this
// connection's nonce and allowed into the request's project.
#pragma once

#include "AcqPeer.h"

#include <QObject>
#include <memory>
#include <model/data/acquisition/AcqFrame.h>
#include <model/data/acquisition/AcqProof.h>

class ProcServer;
class QIODevice;

class ProcSession : public QObject
{
public:
    ProcSession(ProcServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer);
    ~ProcSession() override;

    const AcqPeer& Peer() const { return m_peer; }

private:
    void onReadyRead();
    void handle(const QCborMap& request);
    void hello(quint32 id, const QCborMap& args);
    void checkProof(quint32 id, const QCborMap& args);
    int dispatch(const QString& op, const QCborMap& args, QCborMap& results);
    int execute(const QCborMap& args);
    void send(const QCborMap& answer);
    void close();
    void hangUp();

    ProcServer& m_server;
    QIODevice* m_socket;
    AcqPeer m_peer;
    AcqFrame::Reader m_reader;
    AcqProof::Challenge m_challenge;
    bool m_authenticated = false;
    bool m_proofPending = false;
    bool m_closing = false;
};
