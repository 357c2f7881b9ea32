// One client connection to the server: greets the peer with a challenge, admits one small message (the
// proof) within a few seconds, then reads framed requests of bounded size and answers each in order. It
// remembers what the client attached to (its system, user and project, the user's proof, and its live-plot
// settings), and drops a client that leaves its answers unread.
#pragma once

#include "AcqPeer.h"

#include <QObject>
#include <framework/core/CString.h>
#include <memory>
#include <model/data/acquisition/AcqFrame.h>
#include <model/data/acquisition/AcqProof.h>
#include <model/data/acquisition/PlotSetting.h>

class AcqServer;
class QIODevice;
class SimSystem;

class AcqSession : public QObject
{
public:
    AcqSession(AcqServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer);
    ~AcqSession() override;

    const AcqPeer& Peer() const { return m_peer; }

private:
    void onReadyRead();
    void handle(const QCborMap& request);
    void hello(quint32 id, const QCborMap& args);
    void checkProof(quint32 id, const QCborMap& args);
    void send(const QCborMap& answer);
    void close();
    // Sends what is queued, then closes (for a stream that cannot be read on).
    void hangUp();
    int dispatch(const QString& op, const QCborMap& args, QCborMap& results);
    int nodeRequest(const QString& op, const QCborMap& args, QCborMap& results, bool& handled);
    int systemRequest(SimSystem& system, const QString& op, const QCborMap& args, QCborMap& results);
    // Requests that act for a laboratory user: refused unless the user is one, audited when done.
    int actingRequest(SimSystem& system, const QString& op, const QCborMap& args, QCborMap& results,
                      bool& handled);
    // The user the session acts for in `project` (AcqServer::ActingUser).
    int actingUser(const CString& project, CString& name) const;
    // A refused acting request's code, with the project named when it cannot be opened.
    static int refuseUser(int rc, const CString& project, QCborMap& results);
    void detach();

    AcqServer& m_server;
    QIODevice* m_socket;
    AcqPeer m_peer;
    AcqFrame::Reader m_reader;
    AcqProof::Challenge m_challenge;
    bool m_authenticated = false;
    bool m_proofPending = false;
    bool m_closing = false;
    CString m_account;
    CString m_user;
    QString m_ticket; // the user's session ticket and its proof on this connection's nonce
    QByteArray m_userProof;
    QString m_system; // attached system, looked up on every request so a removed one answers 2929
    CString m_project;
    PlotSettings m_plots;
    bool m_hasPlots = false;
};
