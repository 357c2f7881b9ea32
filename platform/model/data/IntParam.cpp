#include <framework/core/CArchive.h>
#include <model/data/IntParam.h>
#include <model/data/ParamArchive.h>

namespace {
constexpr uint16_t kIntParamSchema = 1;
// One stored event: its kind, time and value.
constexpr size_t kEventBytes = sizeof(int32_t) + sizeof(IntEvent::time) + sizeof(IntEvent::value);
} // namespace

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
    // Events are added as they are read: a damaged count costs no more memory than the data holds.
    const size_t count = ar.ReadCount(kEventBytes);
    events.clear();
    for (size_t i = 0; i < count; ++i) {
        IntEvent e;
        int32_t kind = 0;
        ar >> kind >> e.time >> e.value;
        e.kind = kind;
        events.push_back(e);
    }
}
