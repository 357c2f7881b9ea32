// The fields the tables can show of each object kind (DbClass). The data model registers the dictionary
// of each kind it owns; Append hands out a copy the caller may change.
//
// The fields change when a custom field is added or removed. UpdateAllFieldDefs tells every table, of
// every window: each compares the generation it last listed with the current one and builds its columns
// anew when they differ.
#pragma once

#include <base/data/FieldDefs.h>

class ProjectContext;

class ViewableFields
{
public:
    // Object kinds with a registered dictionary.
    static constexpr int kPeakClass = 25;

    using Dictionary = const FieldDefs& (*)();
    // Makes `dictionary` the fields of `dbClass`; a later registration of the same kind replaces it.
    static void Register(int dbClass, Dictionary dictionary);
    // Appends the fields of `dbClass` to `out`; false, and nothing appended, for a kind without fields.
    static bool Append(int dbClass, FieldDefs& out);

    // The custom fields of the context's project changed.
    static void UpdateAllFieldDefs(const ProjectContext& context);
    // Counts the changes since the program started.
    static unsigned Generation();
};
