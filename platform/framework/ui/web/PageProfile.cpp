#include "PageProfile.h"

#include "PageAddress.h"
#include "PageScript.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <unistd.h>

namespace kw::web::PageProfile {

namespace {

class LocalOnly : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!PageAddress::MayLoad(info.requestUrl())) {
            info.block(true);
        }
    }
};

// The browser's sandbox refuses to start as root (the workstation's service account and containers run
// so); it must be turned off before the engine starts.
void allowRunningAsRoot()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

QWebEngineScript channelScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("kw-page-channel"));
    script.setSourceCode(PageScript::ChannelBootstrap());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

} // namespace

QWebEngineProfile* Shared()
{
    static QWebEngineProfile* profile = [] {
        allowRunningAsRoot();
        auto* p = new QWebEngineProfile(QCoreApplication::instance()); // no storage name: off the record
        p->setUrlRequestInterceptor(new LocalOnly(p));
        p->scripts()->insert(channelScript());
        return p;
    }();
    return profile;
}

} // namespace kw::web::PageProfile
