#include "ReviewRowFields.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/FieldDefs.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

namespace reviewrows {

namespace {

constexpr int kCheckBoxField = 26409;

void appendRowFields(RowFields& out, const FieldDefs& defs, RowPart part,
                     std::initializer_list<int> without = {})
{
    for (const FieldDef& def : defs) {
        if (std::find(without.begin(), without.end(), def.id) != without.end() || FindRowField(out, def.id))
            continue;
        out.push_back({def, part});
    }
}

RowFields chromRowFields(std::initializer_list<int> without)
{
    RowFields fields;
    appendRowFields(fields, VialDB::GetFieldDefs(), RowPart::Vial, without);
    appendRowFields(fields, InjectionDB::GetFieldDefs(), RowPart::Injection, without);
    appendRowFields(fields, ChromDB::GetFieldDefs(), RowPart::Chrom, without);
    appendRowFields(fields, SampleSetDB::GetFieldDefs(), RowPart::SampleSet, without);
    return fields;
}

} // namespace

const void* RowParts::Of(RowPart part) const
{
    switch (part) {
    case RowPart::SampleSet:
        return sampleSet;
    case RowPart::Vial:
        return vial;
    case RowPart::Injection:
        return injection;
    case RowPart::Chrom:
        return chrom;
    case RowPart::Result:
        return result;
    case RowPart::ResultSet:
        return resultSet;
    }
    return nullptr;
}

const RowFields& ChromRowFields()
{
    // The edition hides the check-box column; the dictionary is made once, as the first row asks.
    static const RowFields fields =
        Environment::IsTolvane2() ? chromRowFields({kCheckBoxField}) : chromRowFields({});
    return fields;
}

const RowFields& ResultRowFields()
{
    static const RowFields fields = [] {
        RowFields out;
        appendRowFields(out, Result::GetFieldDefs(), RowPart::Result);
        for (const RowField& field : chromRowFields({kCheckBoxField}))
            if (!FindRowField(out, field.def.id))
                out.push_back(field);
        appendRowFields(out, ResultSet::GetFieldDefs(), RowPart::ResultSet);
        return out;
    }();
    return fields;
}

const RowFields& SubResultRowFields()
{
    static const RowFields fields = [] {
        RowFields out;
        appendRowFields(out, Result::GetFieldDefs(), RowPart::Result);
        for (const RowField& field : chromRowFields({29994, 29996, 29992}))
            if (!FindRowField(out, field.def.id))
                out.push_back(field);
        return out;
    }();
    return fields;
}

const RowField* FindRowField(const RowFields& fields, int id)
{
    const auto it =
        std::find_if(fields.begin(), fields.end(), [id](const RowField& f) { return f.def.id == id; });
    return it == fields.end() ? nullptr : &*it;
}

} // namespace reviewrows
