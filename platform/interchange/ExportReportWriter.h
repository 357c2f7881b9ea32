// The report part of an export method is written by the report engine, which registers itself here when it
// is present; the interchange library never depends on it.
#pragma once

#include <base/data/Ids.h>

class ExportMeth;

class ExportReportWriter
{
public:
    virtual ~ExportReportWriter() = default;
    // Writes the reports of the objects (`kind` as DbClass) to the method's report outputs: 0 or a code.
    virtual int Write(const Ids& ids, int kind, const ExportMeth& method) = 0;

    // The registered writer (not owned), or null.
    static ExportReportWriter* Registered();
    static void Register(ExportReportWriter* writer);
};
