// One client connection to the processing server: the printers it offers, the members other programs call,
// and the requests to process or export, each acting for the user it names, proved by the user's session
// ticket on this connection's nonce and allowed into the request's project.
#pragma once

#include "NodeSession.h"

class ProcServer;

class ProcSession : public NodeSession
{
public:
    ProcSession(ProcServer& server, std::unique_ptr<QIODevice> socket, AcqPeer peer);

protected:
    void Request(quint32 id, const QString& op, const QCborMap& args) override;

private:
    int dispatch(const QString& op, const QCborMap& args, QCborMap& results);
    int execute(const QCborMap& args);

    ProcServer& m_server;
};
