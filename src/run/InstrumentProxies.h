// The proxy plugins of the connected system's instrument models, loaded once each and kept while the
// document lives.
#pragma once

#include <QPluginLoader>
#include <QString>
#include <map>
#include <memory>

class InstrumentProxy;
class InstrumentVolumeProxy;

class InstrumentProxies
{
public:
    // The proxy of the model, loading its registered plugin the first time; null when the model has
    // none, or its plugin cannot be loaded or is not an instrument proxy.
    InstrumentProxy* Find(const QString& model);
    // The first proxy loaded so far that answers injection volumes, with its model; null when none does.
    InstrumentVolumeProxy* FindVolumeProxy(QString& model) const;

private:
    std::map<QString, std::unique_ptr<QPluginLoader>> m_loaders;
};
