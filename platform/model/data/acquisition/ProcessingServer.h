// A client of a node's processing server (kestrawn-procd). It speaks the acquisition server's framing and
// node proof; requests act for the logged-on user, proved on each connection by the user's session
// ticket. This computer's server is reached through its local socket ("Processing/Socket"), another
// node's over TCP ("Processing/Nodes/<node>" = "host:port", else the node's name and "Processing/Port").
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <model/data/acquisition/AcqConnection.h>
#include <vector>

class ProcSrvReq;

class ProcessingServer
{
public:
    // Answers of the server besides the acquisition codes (AcqStatus.h).
    enum
    {
        kReportsUnavailable = 2960, // the server prints no reports yet: the request was not queued
    };
    // Calls another program makes on the server that carry no request ("member" calls); the server
    // answers and otherwise ignores them.
    enum Member
    {
        kRunSamplesClosing = 13,
    };

    static constexpr quint16 kDefaultPort = 47812;

    ProcessingServer();
    ~ProcessingServer();

    // Connects to the server of `server` (this computer's when empty) with the node credential; 0 or a
    // status of AcqStatus.h.
    int Connect(const CString& server = CString());
    bool IsConnected() const;
    int GetAvailablePrinters(std::vector<CString>& printers);
    // Queues the request for the logged-on user; 0 when the server took it.
    int Execute(const ProcSrvReq& request);
    int CallMember(int member);

    // Where this computer's server makes its local socket unless the settings say otherwise.
    static QString DefaultSocketPath();
    // In-process override of the server every node name reaches, as the acquisition endpoint's (tests,
    // tools started with an explicit server); an empty path clears it.
    static void OverrideSocket(const QString& path);

private:
    AcqConnection m_connection;
};
