// What an instrument's proxy plugin tells the run-samples window: the functions the instrument offers
// for sample-table lines (washing the needle, priming, ...) with their ranges. The plugins belong to
// the instruments' installations; the window finds one per model through the setting that
// Environment::InstProxyCLSID reads, and loads it with QPluginLoader.
#pragma once

#include <QString>
#include <QtPlugin>
#include <vector>

struct InstrumentFunction
{
    QString name;
    bool flagA = false;
    bool flagB = false; // the function needs the injector module
    int kind = 0;
    float low = 0.0f;
    float high = 0.0f;
    float third = 0.0f;
    QString secondText;
    int count = 0;
};

class InstrumentProxy
{
public:
    virtual ~InstrumentProxy() = default;
    // The functions the instrument offers with the configuration's data; false when it cannot tell.
    virtual bool Functions(const QString& configData, std::vector<InstrumentFunction>& functions) = 0;
};

// What a proxy may also tell: the volume the instrument injects under a method. Not every proxy
// knows; the window asks the first loaded proxy that does.
class InstrumentVolumeProxy
{
public:
    virtual ~InstrumentVolumeProxy() = default;
    // The volume under the method's setup data (empty without a method) and the configuration's data,
    // and whether the user may not change it; false when it cannot tell.
    virtual bool InjectionVolume(const QString& setupData, const QString& configData, float& volume,
                                 bool& fixed) = 0;
};

#define InstrumentProxy_iid "org.kestrawn.InstrumentProxy/1"
Q_DECLARE_INTERFACE(InstrumentProxy, InstrumentProxy_iid)
#define InstrumentVolumeProxy_iid "org.kestrawn.InstrumentVolumeProxy/1"
Q_DECLARE_INTERFACE(InstrumentVolumeProxy, InstrumentVolumeProxy_iid)
