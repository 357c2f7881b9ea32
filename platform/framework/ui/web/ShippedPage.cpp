/*
 * Holds the main frame to the stricter IsPage rule, so inline addresses pass only in subframes,
 * before asking the base class.
 */
#include "ShippedPage.h"

#include "PageAddress.h"

namespace kw::web {

bool ShippedPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    const bool allowed = isMainFrame ? PageAddress::IsPage(url) : PageAddress::MayLoad(url);
    return allowed && QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

} // namespace kw::web
