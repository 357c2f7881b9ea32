// A test instrument proxy that offers "WashNeedle" with the range and count it is built with, and
// answers injection volumes: the method's setting plus the number of questions asked before, so a test
// sees how often it was asked.
#include <QObject>
#include <instruments/InstrumentProxy.h>

class WashNeedleProxy : public QObject, public InstrumentProxy, public InstrumentVolumeProxy
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID InstrumentProxy_iid)
    Q_INTERFACES(InstrumentProxy InstrumentVolumeProxy)
public:
    bool Functions(const QString&, std::vector<InstrumentFunction>& functions) override
    {
        InstrumentFunction wash;
        wash.name = QStringLiteral("WashNeedle");
        wash.flagB = true;
        wash.kind = 2;
        wash.low = KW_PROXY_LOW;
        wash.high = KW_PROXY_HIGH;
        wash.count = KW_PROXY_COUNT;
        functions.push_back(wash);
        return true;
    }

    bool InjectionVolume(const QString& setupData, const QString&, float& volume, bool& fixed) override
    {
        bool number = false;
        const float set = setupData.toFloat(&number);
        if (!number)
            return false;
        volume = set + float(m_asked++);
        fixed = true;
        return true;
    }

private:
    int m_asked = 0;
};

#include "WashNeedleProxy.moc"
