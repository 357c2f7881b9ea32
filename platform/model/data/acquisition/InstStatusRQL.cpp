/*
 * Keeps a fixed row of doubles for the mass spectrometer's readings and describes them as fields.
 * One table of specifications drives both sides: its order sets each field's offset and the
 * element that Assign fills. Entries may be reordered together, but their number must match
 * kFieldCount.
 */
#include "InstStatusRQL.h"

#include "SystemStatus.h"

#include <resources/model_ids.h>

namespace {

struct MsFieldSpec
{
    const char* key; // the reading's key in the instrument's status
    int labelId;
    int width;
    int decimals;
};

constexpr std::array<MsFieldSpec, InstStatusRQL::kFieldCount> kMsFieldSpecs = {{
    {"state", IDS_MS_FIELD_STATE, 2, 0},
    {"vacuum", IDS_MS_FIELD_VACUUM, 7, 3},
    {"sourceTemperature", IDS_MS_FIELD_SOURCE_TEMPERATURE, 6, 1},
    {"tic", IDS_MS_FIELD_TIC, 10, 0},
    {"massLow", IDS_MS_FIELD_MASS_LOW, 7, 1},
    {"massHigh", IDS_MS_FIELD_MASS_HIGH, 7, 1},
}};

FieldDefs makeMsFieldDefs()
{
    FieldDefs defs;
    for (std::size_t i = 0; i < kMsFieldSpecs.size(); ++i) {
        const MsFieldSpec& spec = kMsFieldSpecs[i];
        // The offset is in bytes from Data(): entry 2, the source temperature, lies at 2 * 8 = 16
        // with eight-byte doubles.
        defs.Append(FieldDef(spec.labelId, FieldTypeDouble, int(i * sizeof(double)), spec.width,
                             spec.decimals, 0.0, 0.0, true, 0, 0, CString(), CString(), true));
    }
    return defs;
}

} // namespace

InstStatusRQL::InstStatusRQL(int instType) : m_instType(instType)
{
    // The array starts as zeros, which would read as real values, so the fields are unset at once.
    SetNull();
}

const FieldDefs& InstStatusRQL::GetFieldDefs()
{
    static const FieldDefs defs = makeMsFieldDefs();
    return defs;
}

void InstStatusRQL::SetNull()
{
    for (const FieldDef& def : GetFieldDefs())
        def.SetNull(Data());
}

// Overwrites every element, so no value of an earlier status survives.
void InstStatusRQL::Assign(const InstStatus& status)
{
    for (std::size_t i = 0; i < kMsFieldSpecs.size(); ++i)
        m_values[i] = status.Value(kMsFieldSpecs[i].key);
}
