// One client connection to the server: reads framed requests, answers each in order, and remembers what
// the client attached to (its system, user and project, and its live-plot settings).
#pragma once

#include <QObject>
#include <QPointer>
#include <framework/core/CString.h>
#include <model/data/acquisition/AcqFrame.h>
#include <model/data/acquisition/PlotSetting.h>

class AcqServer;
class QTcpSocket;
class SimSystem;

class AcqSession : public QObject
{
public:
    AcqSession(AcqServer& server, QTcpSocket* socket);
    ~AcqSession() override;

private:
    void onReadyRead();
    void handle(const QCborMap& request);
    void send(const QCborMap& answer);
    void close();
    // Sends what is queued, then closes (for a stream that cannot be read on).
    void hangUp();
    int dispatch(const QString& op, const QCborMap& args, QCborMap& results);
    int nodeRequest(const QString& op, const QCborMap& args, QCborMap& results, bool& handled);
    int systemRequest(SimSystem& system, const QString& op, const QCborMap& args, QCborMap& results);
    void detach();

    AcqServer& m_server;
    QTcpSocket* m_socket;
    AcqFrame::Reader m_reader;
    bool m_authenticated = false;
    bool m_closing = false;
    CString m_account;
    CString m_user;
    QString m_system; // attached system, looked up on every request so a removed one answers 2929
    CString m_project;
    PlotSettings m_plots;
    bool m_hasPlots = false;
};
