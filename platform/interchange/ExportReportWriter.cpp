/*
 * Keeps one process-wide pointer to the report writer; a later registration replaces the earlier
 * one.
 */
#include <interchange/ExportReportWriter.h>

namespace {

ExportReportWriter* g_registered = nullptr;

} // namespace

ExportReportWriter* ExportReportWriter::Registered()
{
    return g_registered;
}

void ExportReportWriter::Register(ExportReportWriter* writer)
{
    g_registered = writer;
}
