/*
 * Answers what is related to a curve, going through the calibration that owns it.
 */
#include <model/data/CalCurveDb.h>
#include <model/data/Result.h>

int CalCurveDb::GetCurveOfCalib(quint32 curveId, quint32& calibration)
{
    return ModelDb::SelectId(QStringLiteral("SELECT CALIB_ID FROM CALCURVE WHERE ID = :id"),
                             {{"id", ModelDb::Id(curveId)}}, calibration);
}

int CalCurveDb::GetCurveOfCurves(quint32 curveId, Ids& out)
{
    // K is the given curve and C the curves sharing its calibration: with curves 4, 5 and 6 in one
    // calibration, asking for 5 gives 4 and 6.
    return ModelDb::SelectIds(QStringLiteral("SELECT C.ID FROM CALCURVE C JOIN CALCURVE K ON K.CALIB_ID = "
                                             "C.CALIB_ID WHERE K.ID = :id AND C.ID <> :id ORDER BY C.ID"),
                              {{"id", ModelDb::Id(curveId)}}, out);
}

int Result::GetCurveOfResults(quint32 curveId, Ids& out)
{
    // The match is on the calibration, so a result is listed even if it gave the curve no point.
    return ModelDb::SelectIds(QStringLiteral("SELECT R.ID FROM RESULT R JOIN CALCURVE C ON C.CALIB_ID = "
                                             "R.CALIB_ID WHERE C.ID = :id AND R.REMOVED = 0 ORDER BY R.ID"),
                              {{"id", ModelDb::Id(curveId)}}, out);
}
