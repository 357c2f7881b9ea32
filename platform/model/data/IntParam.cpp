#include <framework/core/CArchive.h>
#include <model/data/IntParam.h>
#include <model/data/ParamArchive.h>

namespace {
constexpr uint16_t kIntParamSchema = 1;
}

void IntParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kIntParamSchema << peakWidth << threshold << minArea << minHeight << valleyToValley << skim
           << skimRatio;
        ar.WriteCount(events.size());
        for (const IntEvent& e : events)
            ar << int32_t(e.kind) << e.time << e.value;
        return;
    }
    ParamArchive::ReadSchema(ar, kIntParamSchema);
    ar >> peakWidth >> threshold >> minArea >> minHeight >> valleyToValley >> skim >> skimRatio;
    events.resize(ar.ReadCount());
    for (IntEvent& e : events) {
        int32_t kind = 0;
        ar >> kind >> e.time >> e.value;
        e.kind = kind;
    }
}
