/*
 * Finds curves through their points; DISTINCT lists a curve once even when several points come
 * from the result.
 */
#include <model/data/CalCurveDb.h>

int CalCurveDb::GetResultOfCurves(quint32 resultId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT DISTINCT CURVE_ID FROM CALPOINT WHERE RESULT_ID = :id "
                                             "ORDER BY CURVE_ID"),
                              {{"id", ModelDb::Id(resultId)}}, out);
}
