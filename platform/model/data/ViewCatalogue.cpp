#include <map>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Method.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/ViewCatalogue.h>

const FieldDef* ViewCatalogueEntry::Field(int fieldId) const
{
    return fieldId == 0 ? nullptr : fields.GetDef(fieldId);
}

const ViewJoin* ViewCatalogueEntry::JoinTo(const CString& table) const
{
    for (const ViewJoin& join : joins)
        if (join.table == table)
            return &join;
    return nullptr;
}

namespace ViewCatalogue {

namespace {

// Injections reach the set that acquired them; channels reach their injection and, through it, the set.
const ViewJoin kInjectionToSet{"SAMPLESET", "ID", "INJECTION", "SAMPLESET_ID"};
const ViewJoin kChannelToInjection{"INJECTION", "ID", "CHROMATOGRAM", "INJ_ID"};
// Result sets reach the set they were made from; results reach what they were computed from directly.
const ViewJoin kResultSetToSet{"SAMPLESET", "ID", "RESULTSET", "SAMPLESET_ID"};
const ViewJoin kResultToChannel{"CHROMATOGRAM", "ID", "RESULT", "CHROM_ID"};
const ViewJoin kResultToInjection{"INJECTION", "ID", "RESULT", "INJ_ID"};
const ViewJoin kResultToSet{"SAMPLESET", "ID", "RESULT", "SAMPLESET_ID"};
const ViewJoin kResultToResultSet{"RESULTSET", "ID", "RESULT", "RESULTSET_ID"};

// The stored view filters, in the family schema as in each project.
FieldDefs viewFilterFields()
{
    FieldDefs fields;
    FieldDef name(30312, FieldTypeCString, 0, 30, 0, 0.0, 0.0, false, 0, 0, "VIEWFILTER", "NAME");
    name.title = "View Filter Name";
    FieldDef type(30313, FieldTypeInt, 0, 0, 0, 0.0, 0.0, false, 0, 0, "VIEWFILTER", "TYPE");
    type.title = "View Type";
    FieldDef owner(30314, FieldTypeCString, 0, 30, 0, 0.0, 0.0, true, 0, 0, "VIEWFILTER", "OWNER");
    owner.title = "Owner";
    for (const FieldDef& field : {name, type, owner})
        fields.Append(field);
    return fields;
}

std::map<int, ViewCatalogueEntry> build()
{
    std::map<int, ViewCatalogueEntry> entries;

    ViewCatalogueEntry sets{12, "SAMPLESET", "ID", "REMOVED", {}, SampleSetDB::GetFieldDefs()};
    entries.emplace(12, sets);

    ViewCatalogueEntry injections{11, "INJECTION", "ID", "", {kInjectionToSet}, InjectionDB::GetFieldDefs()};
    injections.fields.Append(SampleSetDB::GetFieldDefs());
    entries.emplace(11, injections);

    ViewCatalogueEntry channels{
        2, "CHROMATOGRAM", "ID", "", {kChannelToInjection, kInjectionToSet}, ChromDB::GetFieldDefs()};
    channels.fields.Append(InjectionDB::GetFieldDefs());
    channels.fields.Append(SampleSetDB::GetFieldDefs());
    entries.emplace(2, channels);

    ViewCatalogueEntry methods{3, "METHOD", "ID", "REMOVED", {}, Method::GetFieldDefs()};
    entries.emplace(3, methods);

    ViewCatalogueEntry resultSets{13, "RESULTSET", "ID", "", {kResultSetToSet}, ResultSet::GetFieldDefs()};
    resultSets.fields.Append(SampleSetDB::GetFieldDefs());
    entries.emplace(13, resultSets);

    ViewCatalogueEntry results{5,
                               "RESULT",
                               "ID",
                               "",
                               {kResultToChannel, kResultToInjection, kResultToSet, kResultToResultSet},
                               Result::GetFieldDefs()};
    for (const FieldDefs* more : {&ChromDB::GetFieldDefs(), &InjectionDB::GetFieldDefs(),
                                  &SampleSetDB::GetFieldDefs(), &ResultSet::GetFieldDefs()})
        results.fields.Append(*more);
    entries.emplace(5, results);

    // A filter is named within its view type.
    ViewCatalogueEntry viewFilters{19, "VIEWFILTER", "NAME", "", {}, viewFilterFields(), "TYPE"};
    entries.emplace(19, viewFilters);
    return entries;
}

} // namespace

const ViewCatalogueEntry* For(int viewType)
{
    static const std::map<int, ViewCatalogueEntry> entries = build();
    const auto found = entries.find(viewType);
    return found == entries.end() ? nullptr : &found->second;
}

} // namespace ViewCatalogue
