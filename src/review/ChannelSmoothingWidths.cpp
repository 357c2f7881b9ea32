/*
 * Turns two fixed lists of widths into enumerations and picks one by the method's processing type.
 * The first call registers both lists, so either id can be used from then on, whichever method
 * asked first.
 */
#include "ChannelSmoothingWidths.h"

#include <base/data/FieldDef.h>
#include <model/data/ProcMeth.h>

namespace ChannelSmoothingWidths {

namespace {

// Odd widths only: the smoothing window is centred on each point. 0 smooths nothing.
constexpr std::initializer_list<int> kSampleWidths = {0, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25};
constexpr std::initializer_list<int> kScanWidths = {0, 3, 5, 7, 9, 11, 13, 15};

void registerWidths(int enumId, std::initializer_list<int> widths)
{
    EnumDefs entries;
    for (int width : widths) {
        CString text;
        text.Format("%d", width);
        entries.emplace_back(width, text);
    }
    EnumDefs::Register(enumId, entries);
}

} // namespace

int EnumFor(const ProcMeth* method)
{
    // The static's initializer runs once, on the first call. Afterwards an MS method gets 1084 (0,
    // 3 to 15), others 1081 (0, 5 to 25).
    static const bool registered = [] {
        registerWidths(kSampleWidthsEnum, kSampleWidths);
        registerWidths(kScanWidthsEnum, kScanWidths);
        return true;
    }();
    (void)registered;
    return method != nullptr && method->processingType == ProcMeth::kMsType ? kScanWidthsEnum
                                                                            : kSampleWidthsEnum;
}

} // namespace ChannelSmoothingWidths
