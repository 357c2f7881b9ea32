// What a signature given for an act on a system's run (a stop, a change of its run mode) names: the
// stored sample set the run made; before it made one, the stored sample-set method it follows; with no
// run at all (a baseline being monitored), the system's own row.
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>

struct SignedRunRecord
{
    quint32 id = 0; // 0 when none of them is known
    int version = 0;

    static SignedRunRecord Of(quint32 sampleSetId, quint32 methodId, const CString& node,
                              const CString& system);
};
