/*
 * Describes the three numeric settings of the noise and drift measurement as fields with limits,
 * and reads and writes the whole set as an archive record. The record opens with a schema number,
 * and its values must be read in the order they were written.
 */
#include <framework/core/CArchive.h>
#include <model/data/ModelFields.h>
#include <model/data/NoiseAndDriftParam.h>
#include <model/data/ParamArchive.h>

namespace {

constexpr uint16_t kNoiseAndDriftSchema = 1;

// The fields name no table or column, as the values are kept in the archive.
FieldDef noiseDriftNumber(int id, int offset, int decimals, double maximum, const char* title)
{
    FieldDef def(id, FieldTypeDouble, offset, 7, decimals, 0.0, maximum, true, 0, 0, CString(), CString());
    def.title = title;
    return def;
}

} // namespace

const FieldDefs& NoiseAndDriftParam::GetFieldDefs()
{
    using ModelFields::OffsetOf;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(noiseDriftNumber(29033, OffsetOf(&NoiseAndDriftParam::start), 3, 655.0,
                                  "Noise and Drift Start (min)"));
        d.Append(noiseDriftNumber(29034, OffsetOf(&NoiseAndDriftParam::end), 3, 655.0,
                                  "Noise and Drift End (min)"));
        // The limit is the 655 minutes of the other two fields in seconds: 655 * 60 = 39300.
        d.Append(noiseDriftNumber(29035, OffsetOf(&NoiseAndDriftParam::minimumSeconds), 1, 39300.0,
                                  "Shortest Interval (s)"));
        return d;
    }();
    return defs;
}

void NoiseAndDriftParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kNoiseAndDriftSchema << int32_t(enabled) << start << end << minimumSeconds;
        return;
    }
    ParamArchive::ReadSchema(ar, kNoiseAndDriftSchema);
    // The flag passes through an int32_t so that its archived size does not depend on the width of
    // int.
    int32_t on = 0;
    ar >> on >> start >> end >> minimumSeconds;
    enabled = on;
}
