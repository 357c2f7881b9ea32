#include <QMutex>
#include <atomic>
#include <base/data/ViewableFields.h>
#include <map>

namespace {

// Tables list on the user-interface thread, the fetch threads only read the fields they were handed;
// atomic all the same, as any thread may ask.
std::atomic<unsigned> viewableFieldsGeneration{0};

QMutex g_dictionaryMutex;
std::map<int, ViewableFields::Dictionary>& dictionaries()
{
    static std::map<int, ViewableFields::Dictionary> registry;
    return registry;
}

} // namespace

void ViewableFields::Register(int dbClass, Dictionary dictionary)
{
    QMutexLocker lock(&g_dictionaryMutex);
    dictionaries()[dbClass] = dictionary;
}

bool ViewableFields::Append(int dbClass, FieldDefs& out)
{
    Dictionary dictionary = nullptr;
    {
        QMutexLocker lock(&g_dictionaryMutex);
        const auto it = dictionaries().find(dbClass);
        if (it != dictionaries().end())
            dictionary = it->second;
    }
    if (dictionary == nullptr)
        return false;
    out.Append(dictionary());
    return true;
}

void ViewableFields::UpdateAllFieldDefs(const ProjectContext&)
{
    ++viewableFieldsGeneration;
}

unsigned ViewableFields::Generation()
{
    return viewableFieldsGeneration.load();
}
