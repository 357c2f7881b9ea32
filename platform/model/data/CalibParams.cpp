/*
 * Archives a method's calibration settings behind a schema number; reading must follow the order
 * of writing.
 */
#include <framework/core/CArchive.h>
#include <model/data/CalibParams.h>
#include <model/data/ParamArchive.h>

namespace {
constexpr uint16_t kCalibParamsSchema = 1;
}

void CalibParams::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kCalibParamsSchema << int32_t(fitType) << int32_t(weighting) << unknownComponent;
        return;
    }
    ParamArchive::ReadSchema(ar, kCalibParamsSchema);
    // These locals match the int32_t width written above.
    int32_t fit = 0, weight = 0;
    ar >> fit >> weight >> unknownComponent;
    fitType = fit;
    weighting = weight;
}
