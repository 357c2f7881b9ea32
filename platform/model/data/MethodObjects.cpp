/*
 * Finds the ids of the stored objects that were made with a given method. Each public function
 * takes the method's id and kind, picks the query that fits the kind, and runs it through one
 * shared helper. A kind that a function has no query for returns 0 without touching the database
 * or the output list, so 0 does not mean that something was found. The functions are independent
 * and can be called in any order.
 */
#include <base/data/Ids.h>
#include <model/data/Method.h>
#include <model/data/MethodObjects.h>
#include <model/data/ModelDb.h>

namespace MethodObjects {

namespace {

// The id is bound as :id, so a query passed in must use exactly that placeholder name.
int methodObjectIds(const char* sql, quint32 methodId, Ids& out)
{
    return ModelDb::SelectIds(QString::fromLatin1(sql), {{"id", ModelDb::Id(methodId)}}, out);
}

} // namespace

// The two kinds are linked through different columns: INSTMETH_ID for the instrument method and
// METHOD_ID for the sample set method.
int SampleSets(quint32 methodId, int kind, Ids& out)
{
    if (kind == Method::kInstrumentMethod)
        return methodObjectIds("SELECT ID FROM SAMPLESET WHERE INSTMETH_ID = :id ORDER BY ID", methodId, out);
    if (kind == Method::kSampleSetMethod)
        return methodObjectIds("SELECT ID FROM SAMPLESET WHERE METHOD_ID = :id ORDER BY ID", methodId, out);
    return 0;
}

int Injections(quint32 methodId, int kind, Ids& out)
{
    if (kind != Method::kInstrumentMethod)
        return 0;
    return methodObjectIds("SELECT ID FROM INJECTION WHERE INSTMETH_ID = :id ORDER BY ID", methodId, out);
}

int Channels(quint32 methodId, int kind, Ids& out)
{
    if (kind != Method::kInstrumentMethod)
        return 0;
    return methodObjectIds("SELECT ID FROM CHROMATOGRAM WHERE INSTMETH_ID = :id ORDER BY ID", methodId, out);
}

int Results(quint32 methodId, int kind, Ids& out)
{
    // For an instrument method the way leads through the chromatograms: if method 12 acquired
    // chromatograms 5 and 6, the results of both are listed, whatever processing method made them.
    if (kind == Method::kInstrumentMethod)
        return methodObjectIds("SELECT ID FROM RESULT WHERE CHROM_ID IN (SELECT ID FROM CHROMATOGRAM WHERE "
                               "INSTMETH_ID = :id) ORDER BY ID",
                               methodId, out);
    if (kind == Method::kProcessingMethod)
        return methodObjectIds("SELECT ID FROM RESULT WHERE PROCMETH_ID = :id ORDER BY ID", methodId, out);
    return 0;
}

int ResultSets(quint32 methodId, int kind, Ids& out)
{
    switch (kind) {
    case Method::kInstrumentMethod:
        // Many results can share one result set, so DISTINCT lists it once, and results outside a
        // result set are left out by the null test. ORDER BY 1 sorts by the selected column.
        return methodObjectIds("SELECT DISTINCT RESULTSET_ID FROM RESULT WHERE RESULTSET_ID IS NOT NULL AND "
                               "CHROM_ID IN (SELECT ID FROM CHROMATOGRAM WHERE INSTMETH_ID = :id) ORDER BY 1",
                               methodId, out);
    case Method::kProcessingMethod:
        return methodObjectIds("SELECT DISTINCT RESULTSET_ID FROM RESULT WHERE RESULTSET_ID IS NOT NULL AND "
                               "PROCMETH_ID = :id ORDER BY 1",
                               methodId, out);
    case Method::kSampleSetMethod:
        // Goes through the sample sets and not the results, so a result set is found here even
        // when it holds no results.
        return methodObjectIds(
            "SELECT ID FROM RESULTSET WHERE SAMPLESET_ID IN (SELECT ID FROM SAMPLESET WHERE "
            "METHOD_ID = :id) ORDER BY ID",
            methodId, out);
    default:
        return 0;
    }
}

int GpcCurves(quint32 methodId, int kind, Ids& out)
{
    if (kind == Method::kInstrumentMethod)
        return methodObjectIds("SELECT ID FROM PEAKGPC WHERE INSTMETH_ID = :id ORDER BY ID", methodId, out);
    if (kind == Method::kProcessingMethod)
        return methodObjectIds("SELECT ID FROM PEAKGPC WHERE PROCMETH_ID = :id ORDER BY ID", methodId, out);
    return 0;
}

int CalibrationCurves(quint32 methodId, int kind, Ids& out)
{
    // One calibration point from a chromatogram of this method is enough to list its curve, and
    // DISTINCT keeps a curve with several such points from appearing more than once.
    if (kind == Method::kInstrumentMethod)
        return methodObjectIds("SELECT DISTINCT CURVE_ID FROM CALPOINT WHERE CHROM_ID IN (SELECT ID FROM "
                               "CHROMATOGRAM WHERE INSTMETH_ID = :id) ORDER BY 1",
                               methodId, out);
    // Here the curves are reached through the calibrations that belong to the processing method,
    // without looking at their points.
    if (kind == Method::kProcessingMethod)
        return methodObjectIds("SELECT ID FROM CALCURVE WHERE CALIB_ID IN (SELECT ID FROM CALIB WHERE "
                               "PROCMETH_ID = :id) ORDER BY ID",
                               methodId, out);
    return 0;
}

} // namespace MethodObjects
