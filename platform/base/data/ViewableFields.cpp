#include <atomic>
#include <base/data/ViewableFields.h>

namespace {

// Tables list on the user-interface thread, the fetch threads only read the fields they were handed;
// atomic all the same, as any thread may ask.
std::atomic<unsigned> viewableFieldsGeneration{0};

} // namespace

void ViewableFields::UpdateAllFieldDefs(const ProjectContext&)
{
    ++viewableFieldsGeneration;
}

unsigned ViewableFields::Generation()
{
    return viewableFieldsGeneration.load();
}
