// kestrawn-procd: this computer's processing server. It runs the requests that project windows queue:
// processing and export, one at a time, each for the user who asked. It has no window.
//
//   kestrawn-procd [--socket PATH] [--address A] [--port N] [--test] [--manual-clock] [--database FOLDER]
//
// Clients of this computer connect to the local socket ("Processing/Socket"; its folder admits the group
// "Processing/SocketGroup"). TCP is opened only when the machine settings say so ("Processing/ListenTcp") or
// --port is given, on "Processing/Address" and "Processing/Port". The node credential and database come
// from the settings ("InstrumentServer/Credential", [Database]); the printers offered from
// "Processing/Printers". The first line on stdout is "socket PATH", then "port N" with TCP; each member
// call then adds "member N".
#include "NodeCommandLine.h"
#include "ProcServer.h"
#include "StopSignals.h"

#include <QCoreApplication>
#include <base/data/Environment.h>
#include <model/data/acquisition/ProcessingServer.h>

int main(int argc, char** argv)
{
    // A request in progress is taken up again by the next start: its queue row says it was running.
    const int stopSignals = StopSignals::Block();

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrawn-procd"));

    NodeCommandLine line(QStringLiteral("Processing"), ProcessingServer::kDefaultPort,
                         ProcessingServer::DefaultSocketPath());
    if (const int rc = line.Parse(app); rc != 0)
        return rc;

    ProcServerOptions options;
    options.connections = line.Connections();
    options.database = line.Database();
    options.node = Environment::ComputerName();
    options.printers = Environment::Value(QStringLiteral("Processing/Printers")).toStringList();

    ProcServer server(std::move(options));
    return RunNodeServer(server, stopSignals);
}
