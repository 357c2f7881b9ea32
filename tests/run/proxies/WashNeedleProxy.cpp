// A test instrument proxy that offers "WashNeedle" with the range and count it is built with.
#include <QObject>
#include <instruments/InstrumentProxy.h>

class WashNeedleProxy : public QObject, public InstrumentProxy
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID InstrumentProxy_iid)
    Q_INTERFACES(InstrumentProxy)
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
};

#include "WashNeedleProxy.moc"
