// The instrument methods of the sample table's method sets and the injection volumes the instruments'
// proxies answer for them, each asked once until the methods change.
#include "CDrummelinDoc.h"

#include <instruments/InstrumentProxy.h>
#include <model/data/InstMeth.h>
#include <model/data/acquisition/InstConfig.h>

namespace {

constexpr int kProxyInstrumentType = 100;

bool isProxyInstrumentOf(int type, const CString& itemModel, const QString& model)
{
    return type == kProxyInstrumentType && itemModel.toQString().compare(model, Qt::CaseInsensitive) == 0;
}

// The configuration's data of the model's instrument, empty when the system has none.
QString proxyConfigData(const ChromSysConfig& config, const QString& model)
{
    for (const InstConfig& c : config.instruments) {
        if (isProxyInstrumentOf(c.type, c.model, model))
            return c.comData.toQString();
    }
    return QString();
}

// The method's settings for the model's instrument, empty without a method or such a setup.
QString proxySetupData(const InstMeth* method, const QString& model)
{
    if (method == nullptr)
        return QString();
    for (const InstSetup& s : method->setups) {
        if (isProxyInstrumentOf(s.GetType(), s.model, model))
            return s.parameters.toQString();
    }
    return QString();
}

} // namespace

const InstMeth* CDrummelinDoc::FindInstrumentMethodOfSet(const CString& methodSetName)
{
    return methodCache.Find(methodSetName);
}

bool CDrummelinDoc::GetProxyInjectionVolume(const CString& methodSetName, float& volume, bool& fixed)
{
    if (methodSetName.IsEmpty() || !config)
        return false;
    const InstMeth* method = FindInstrumentMethodOfSet(methodSetName);
    const quint32 methodId = method != nullptr ? method->GetId() : 0;
    if (auto cached = volumeCache.find(methodId); cached != volumeCache.end()) {
        volume = cached->second.volume;
        fixed = cached->second.fixed;
        return true;
    }
    if (volumeProxy == nullptr)
        volumeProxy = proxies.FindVolumeProxy(volumeProxyType);
    if (volumeProxy == nullptr)
        return false;
    InjectLoopVolume answer;
    if (!volumeProxy->InjectionVolume(proxySetupData(method, volumeProxyType),
                                      proxyConfigData(*config, volumeProxyType), answer.volume, answer.fixed))
        return false;
    volumeCache[methodId] = answer;
    volume = answer.volume;
    fixed = answer.fixed;
    return true;
}

void CDrummelinDoc::RefreshMethodCache()
{
    for (quint32 replaced : methodCache.Refresh())
        volumeCache.erase(replaced);
}
