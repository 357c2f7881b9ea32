#include "WebEnginePageHost.h"

#include "ActiveWindowKeeper.h"
#include "PageBridge.h"
#include "PageProfile.h"
#include "PageScript.h"
#include "ShippedPage.h"

#include <QApplication>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace kw::web {

WebEnginePageHost::WebEnginePageHost()
    : m_alive(std::make_shared<bool>(true)), m_webPage(std::make_unique<ShippedPage>(PageProfile::Shared())),
      m_channel(std::make_unique<QWebChannel>()),
      m_bridge(std::make_unique<PageBridge>(
          [this](const QString& key, const QVariant& value) { StatePushed(key, value); }))
{
    KeepActiveWindowsAcrossRecreation();
    m_channel->registerObject(QStringLiteral("pageHost"), m_bridge.get());
    m_webPage->setWebChannel(m_channel.get());
    QObject::connect(m_webPage.get(), &QWebEnginePage::loadingChanged, m_bridge.get(),
                     [this](const QWebEngineLoadingInfo& loading) { Loading(loading); });
}

WebEnginePageHost::~WebEnginePageHost()
{
    m_alive.reset();
    if (QWebEngineView* view = m_view.data()) {
        // A view that holds the keyboard passes it on as it hides, by a key event through its inner
        // window; hidden from its own destructor, that event reaches parts of it already gone. So it gives
        // up the keyboard and hides while it is whole.
        if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && view->isAncestorOf(focus))
            focus->clearFocus();
        view->hide();
        delete view;
    }
    // The page goes before the channel and the bridge it calls into, and tells nobody of its going.
    m_webPage->disconnect(m_bridge.get());
    m_webPage.reset();
}

void WebEnginePageHost::Loading(const QWebEngineLoadingInfo& loading)
{
    switch (loading.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        LoadFinished(loading.url(), true);
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus: // the engine shows its error page in place of the page
        LoadFinished(loading.url(), false);
        return;
    case QWebEngineLoadingInfo::LoadStartedStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // A stopped load (refused, or replaced by a newer one) leaves the document that was there.
        return;
    }
}

void WebEnginePageHost::PublishObject(const QString& name, QObject* object)
{
    if (QObject* previous = m_channel->registeredObjects().value(name)) {
        m_channel->deregisterObject(previous);
    }
    if (object) {
        m_channel->registerObject(name, object);
    }
}

QWidget* WebEnginePageHost::widget()
{
    if (!m_view) {
        m_view = new QWebEngineView;
        m_view->setPage(m_webPage.get());
    }
    return m_view;
}

void WebEnginePageHost::StartLoad(const QUrl& page)
{
    m_webPage->load(page);
}

void WebEnginePageHost::RunFunction(const QString& function, const QVariantList& args, ScriptHandler done)
{
    m_webPage->runJavaScript(
        PageScript::CallExpression(function, args),
        [alive = std::weak_ptr<bool>(m_alive), done = std::move(done)](const QVariant& answer) {
            if (!alive.expired()) {
                done(PageScript::Decode(answer));
            }
        });
}

} // namespace kw::web
