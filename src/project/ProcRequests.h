// What a project window keeps for its requests to the processing server: the server's printers, the last
// printer chosen, one request per kind of submission (kept for the window's life so that the request
// dialog shows the previous choices), the request being edited, and the flags the dialog reads.
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <model/data/ProcSrvReq.h>
#include <vector>

struct ProcRequests
{
    enum Kind
    {
        kProcess,
        kProcessAndReport,
        kExport,
        kKinds
    };

    std::vector<CString> printers;
    CString lastPrinter;
    std::unique_ptr<ProcSrvReq> requests[kKinds];
    ProcSrvReq* current = nullptr;
    // 1 once the current request was submitted: the dialog then restores its settings.
    int submittedOnce = 0;
    int type2Selected = 0; // a type-2 sample set is selected: processing cannot be switched off
    int type2Involved = 0; // a type-2 sample set is involved: no export

    // Makes the request of a kind when it does not exist yet, and makes it current.
    ProcSrvReq& Use(Kind kind)
    {
        if (!requests[kind]) {
            requests[kind] = std::make_unique<ProcSrvReq>();
            submittedOnce = 0;
        }
        current = requests[kind].get();
        return *current;
    }
};
