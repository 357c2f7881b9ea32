/*
 * Keeps one plugin loader per model and casts its root object to the interface asked for.
 */
#include "InstrumentProxies.h"

#include <base/data/Environment.h>
#include <instruments/InstrumentProxy.h>

InstrumentProxy* InstrumentProxies::Find(const QString& model)
{
    auto it = m_loaders.find(model);
    if (it == m_loaders.end()) {
        const QString plugin = Environment::InstProxyCLSID(model);
        if (plugin.isEmpty())
            return nullptr;
        it = m_loaders.emplace(model, std::make_unique<QPluginLoader>(plugin)).first;
    }
    // A loader whose plugin fails to load stays in the map; its instance is null, and so is the
    // cast.
    return qobject_cast<InstrumentProxy*>(it->second->instance());
}

// Searches in the map's order of model names, not in loading order, and leaves model unchanged
// when nothing is found.
InstrumentVolumeProxy* InstrumentProxies::FindVolumeProxy(QString& model) const
{
    for (const auto& [name, loader] : m_loaders) {
        if (auto* volumes = qobject_cast<InstrumentVolumeProxy*>(loader->instance())) {
            model = name;
            return volumes;
        }
    }
    return nullptr;
}
