/*
 * Looks up a result's calibration; with several, MIN(ID) picks the lowest id.
 */
#include <model/data/LSCalibration.h>

void LSCalibration::GetResultOfLSCalib(quint32 resultId, quint32& calibration)
{
    ModelDb::SelectId(QStringLiteral("SELECT MIN(ID) FROM LSCALIB WHERE RES_ID = :id"),
                      {{"id", ModelDb::Id(resultId)}}, calibration);
}
