// A browser page that stays on the program's own pages: navigations to anything PageAddress does not
// accept are refused before they start, so the shown page keeps its document and keeps answering.
#pragma once

#include <QWebEnginePage>

namespace kw::web {

class ShippedPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};

} // namespace kw::web
