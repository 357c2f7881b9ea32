// The integration parameters as fields: the same format and limits for the classic and the curvature
// detector's set, so a value moved from one to the other reads alike.
#include <base/data/FieldDefs.h>
#include <model/data/IntParam.h>
#include <model/data/ModelFields.h>
#include <model/data/TarnwickIntParam.h>

namespace {

// A value that must be given: a number within its limits, shown with `decimals`.
FieldDef required(int id, int offset, int decimals, double minimum, double maximum, const char* title)
{
    FieldDef def(id, FieldTypeDouble, offset, 0, decimals, minimum, maximum, false, 0, 0, CString(),
                 CString());
    def.title = title;
    return def;
}

constexpr double kLargest = 1.0e12;

} // namespace

const FieldDefs& IntParam::GetFieldDefs()
{
    using ModelFields::OffsetOf;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(required(29045, OffsetOf(&IntParam::peakWidth), 3, 0.001, 100.0, "Peak Width (min)"));
        d.Append(required(29044, OffsetOf(&IntParam::threshold), 4, 0.0, kLargest, "Threshold"));
        d.Append(required(29042, OffsetOf(&IntParam::minArea), 2, 0.0, kLargest, "Minimum Area"));
        d.Append(required(29043, OffsetOf(&IntParam::minHeight), 2, 0.0, kLargest, "Minimum Height"));
        return d;
    }();
    return defs;
}

const FieldDefs& TarnwickIntParam::GetFieldDefs()
{
    using ModelFields::OffsetOf;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(
            required(29054, OffsetOf(&TarnwickIntParam::peakWidth), 3, 0.001, 100.0, "Peak Width (min)"));
        d.Append(required(29055, OffsetOf(&TarnwickIntParam::threshold), 4, 0.0, kLargest, "Threshold"));
        d.Append(required(29058, OffsetOf(&TarnwickIntParam::minArea), 2, 0.0, kLargest, "Minimum Area"));
        d.Append(required(29059, OffsetOf(&TarnwickIntParam::minHeight), 2, 0.0, kLargest, "Minimum Height"));
        return d;
    }();
    return defs;
}
