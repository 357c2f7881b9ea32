// Where a node's acquisition server listens and how long a client waits for it. This computer's server is
// reached through its local socket ("Acquisition/Socket", by default in the user's runtime folder), other
// computers' over TCP ("Acquisition/Nodes/<node>" = "host:port", else the node's name and
// "Acquisition/Port"); "Acquisition/TimeoutMs" bounds each call. Tests override them in-process.
#pragma once

#include <QString>
#include <framework/core/CString.h>

struct AcqEndpoint
{
    QString socketPath; // a local socket; empty: TCP to host and port
    QString host;
    quint16 port = 0;

    static constexpr quint16 kDefaultPort = 47811;

    // The endpoint of a node: this computer's server for "", "Local" or this computer's name.
    static AcqEndpoint ForNode(const CString& node);
    // Wall-clock time a call may wait for its answer (I/O time, never the framework clock).
    static int TimeoutMs();
    // Where this computer's server makes its local socket unless the settings say otherwise.
    static QString DefaultSocketPath();

    // In-process overrides (tests, tools started with an explicit server): an empty host clears them.
    static void Override(const QString& host, quint16 port);
    static void OverrideSocket(const QString& path);
    static void OverrideTimeout(int ms);
};
