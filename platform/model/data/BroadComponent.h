// A broad component of a GPC method: a named stretch of the run (a polymer's broad peak) found around an
// expected retention time, within a window either side.
#pragma once

#include <QDataStream>
#include <framework/core/CString.h>

struct BroadComponent
{
    static constexpr double kDefaultWindow = 5.0;

    CString name;
    double retentionTime = 0.0;          // minutes
    double window = kDefaultWindow;      // ± minutes
    int componentType = 0;

    bool operator==(const BroadComponent&) const = default;
};

QDataStream& operator<<(QDataStream& out, const BroadComponent& component);
QDataStream& operator>>(QDataStream& in, BroadComponent& component);
