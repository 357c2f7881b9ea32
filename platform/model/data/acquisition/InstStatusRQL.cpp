#include "InstStatusRQL.h"

#include "SystemStatus.h"

#include <resources/Resources.h>
#include <resources/model_ids.h>

namespace {

struct FieldSpec
{
    const char* key;
    unsigned int labelId;
    int width;
    int decimals;
};

const std::vector<FieldSpec>& fieldSpecs()
{
    static const std::vector<FieldSpec> specs = {
        {"state", IDS_MS_FIELD_STATE, 2, 0},
        {"vacuum", IDS_MS_FIELD_VACUUM, 7, 3},
        {"sourceTemperature", IDS_MS_FIELD_SOURCE_TEMPERATURE, 6, 1},
        {"tic", IDS_MS_FIELD_TIC, 10, 0},
        {"massLow", IDS_MS_FIELD_MASS_LOW, 7, 1},
        {"massHigh", IDS_MS_FIELD_MASS_HIGH, 7, 1},
    };
    return specs;
}

} // namespace

InstStatusRQL::InstStatusRQL(int instType) : m_instType(instType)
{
    for (const FieldSpec& spec : fieldSpecs())
        m_fields.emplace_back(Resources::string(kw::res::StringId(spec.labelId)), spec.width, spec.decimals,
                              FieldDef::kUnsetDouble);
}

void InstStatusRQL::SetNull()
{
    for (NamedValue& field : m_fields)
        field.value = FieldDef::kUnsetDouble;
}

void InstStatusRQL::Assign(const InstStatus& status)
{
    const std::vector<FieldSpec>& specs = fieldSpecs();
    for (std::size_t i = 0; i < specs.size(); ++i)
        m_fields[i].value = status.Value(specs[i].key);
}
