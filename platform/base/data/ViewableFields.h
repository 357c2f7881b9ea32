// The fields the tables can show of each object kind change when a custom field is added or removed.
// UpdateAllFieldDefs tells every table, of every window: each compares the generation it last listed
// with the current one and builds its columns anew when they differ.
#pragma once

class ProjectContext;

class ViewableFields
{
public:
    // The custom fields of the context's project changed.
    static void UpdateAllFieldDefs(const ProjectContext& context);
    // Counts the changes since the program started.
    static unsigned Generation();
};
