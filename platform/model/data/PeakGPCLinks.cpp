/*
 * Answers the three link questions about a curve with one query that differs only in its column.
 */
#include <model/data/PeakGPC.h>

namespace {

void peakGpcColumn(const char* column, quint32 curveId, quint32& out)
{
    // A column name cannot be a bound SQL parameter, so it goes into the text; the curve id is
    // bound.
    ModelDb::SelectId(QStringLiteral("SELECT %1 FROM PEAKGPC WHERE ID = :id").arg(QLatin1String(column)),
                      {{"id", ModelDb::Id(curveId)}}, out);
}

} // namespace

void PeakGPC::GetResultId(quint32 curveId, quint32& result)
{
    peakGpcColumn("RES_ID", curveId, result);
}

void PeakGPC::GetPeakOfInstMeth(quint32 curveId, quint32& method)
{
    peakGpcColumn("INSTMETH_ID", curveId, method);
}

void PeakGPC::GetPeakOfProcMeth(quint32 curveId, quint32& method)
{
    peakGpcColumn("PROCMETH_ID", curveId, method);
}
