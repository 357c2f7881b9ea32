// One client connection to the acquisition server: the requests of the instrument bus and of the system the
// client attached to. It remembers what the client attached to (its system, user and project, the user's
// proof, and its live-plot settings).
#pragma once

#include "NodeSession.h"

#include <framework/core/CString.h>
#include <model/data/acquisition/PlotSetting.h>

class AcqServer;
class SimSystem;

class AcqSession : public NodeSession
{
public:
    AcqSession(AcqServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer);
    ~AcqSession() override;

protected:
    void Request(quint32 id, const QString& op, const QCborMap& args) override;
    void Proved(const QCborMap& hello) override;
    void Closing() override;

private:
    int dispatch(const QString& op, const QCborMap& args, QCborMap& results);
    int nodeRequest(const QString& op, const QCborMap& args, QCborMap& results, bool& handled);
    int systemRequest(SimSystem& system, const QString& op, const QCborMap& args, QCborMap& results);
    // Requests that act for a laboratory user: refused unless the user is one, audited when done.
    int actingRequest(SimSystem& system, const QString& op, const QCborMap& args, QCborMap& results,
                      bool& handled);
    // Changes of the bus and of a system's configuration (AcqSessionChanges.cpp): made only for a laboratory
    // user entitled to configure systems, or for the server's own Unix account, and audited with it.
    int busChange(const QString& op, const QCborMap& args, bool& handled);
    int systemChange(SimSystem& system, const QString& op, const QCborMap& args, bool& handled);
    // Who a change is made for: ACQ_OK with the name its audit record carries, else ACQ_USER_REFUSED.
    int configuringUser(const CString& user, const QString& ticket, const QByteArray& proof,
                        CString& who) const;
    // The user the session acts for in `project` (AcqServer::ActingUser).
    int actingUser(const CString& project, CString& name) const;
    // A refused acting request's code, with the project named when it cannot be opened.
    static int refuseUser(int rc, const CString& project, QCborMap& results);
    void detach();

    AcqServer& m_server;
    CString m_account;
    CString m_user;
    QString m_ticket; // the user's session ticket and its proof on this connection's nonce
    QByteArray m_userProof;
    QString m_system; // attached system, looked up on every request so a removed one answers 2929
    CString m_project;
    PlotSettings m_plots;
    bool m_hasPlots = false;
};
