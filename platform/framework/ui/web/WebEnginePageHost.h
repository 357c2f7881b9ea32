// Pages shown by Qt WebEngine on the GUI thread. Script calls run in the page's main world; the page
// reaches the program through the web channel (pageHost, pageChannel). Needs a display: under test it
// runs under Xvfb, as the offscreen platform has no surface for the engine to draw on.
#pragma once

#include "PageHost.h"

#include <QPointer>
#include <memory>

class QWebChannel;
class QWebEngineLoadingInfo;
class QWebEnginePage;
class QWebEngineView;

namespace kw::web {

class PageBridge;

class WebEnginePageHost : public PageHost
{
public:
    WebEnginePageHost();
    ~WebEnginePageHost() override;

    void PublishObject(const QString& name, QObject* object) override;
    QWidget* widget() override;

protected:
    void StartLoad(const QUrl& page) override;
    void RunFunction(const QString& function, const QVariantList& args, ScriptHandler done) override;

private:
    void Loading(const QWebEngineLoadingInfo& loading);

    // Answers still travelling when the host goes are dropped rather than delivered to a closed owner.
    std::shared_ptr<bool> m_alive;
    std::unique_ptr<QWebEnginePage> m_webPage;
    std::unique_ptr<QWebChannel> m_channel;
    std::unique_ptr<PageBridge> m_bridge;
    QPointer<QWebEngineView> m_view;
};

} // namespace kw::web
