/*
 * Selects the curves of one result, in ascending id order.
 */
#include <model/data/PeakGPC.h>

int PeakGPC::GetResultOfPeaks(quint32 resultId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM PEAKGPC WHERE RES_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(resultId)}}, out);
}
