// Where a node's acquisition server listens and how long a client waits for it. From the settings
// ("Acquisition/Address", "Acquisition/Port", "Acquisition/TimeoutMs", and "Acquisition/Nodes/<node>" =
// "host:port" for other computers); tests override them in-process.
#pragma once

#include <QString>
#include <framework/core/CString.h>

struct AcqEndpoint
{
    QString host;
    quint16 port = 0;

    static constexpr quint16 kDefaultPort = 47811;

    // The endpoint of a node: this computer's server for "", "Local" or this computer's name.
    static AcqEndpoint ForNode(const CString& node);
    // Wall-clock time a call may wait for its answer (I/O time, never the framework clock).
    static int TimeoutMs();

    // In-process overrides (tests, tools started with an explicit server): an empty host clears them.
    static void Override(const QString& host, quint16 port);
    static void OverrideTimeout(int ms);
};
