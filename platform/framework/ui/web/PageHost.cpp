#include "PageHost.h"

#include "PageAddress.h"
#include "SyncScriptCall.h"

namespace kw::web {

namespace {

// Long enough for a page's validation, short enough that a hung page does not look like a hung program.
constexpr int kDefaultScriptTimeoutMs = 10000;

} // namespace

PageHost::PageHost() : m_timeoutMs(kDefaultScriptTimeoutMs) {}

PageHost::~PageHost() = default;

NavigateStatus PageHost::Navigate(const QString& address)
{
    const QUrl page = PageAddress::Resolve(address);
    if (!PageAddress::IsPage(page)) {
        return NavigateStatus::Refused;
    }
    m_page = page;
    m_loaded = false;
    StartLoad(page);
    return NavigateStatus::Ok;
}

void PageHost::CallScriptAsync(const QString& function, const QVariantList& args, ScriptHandler done)
{
    if (!m_loaded) {
        done(ScriptResult{ScriptStatus::NoPage, {}});
        return;
    }
    RunFunction(function, args, std::move(done));
}

ScriptResult PageHost::CallScript(const QString& function, const QVariantList& args)
{
    // Nothing of this object is touched once the wait has begun: the page's owner may be closed meanwhile.
    return SyncScriptCall::Run(
        [&](SyncScriptCall::Answer answer) { CallScriptAsync(function, args, std::move(answer)); },
        m_timeoutMs);
}

void PageHost::LoadFinished(const QUrl& page, bool ok)
{
    // The page may have moved on by itself (a link to another shipped page): that page is now current.
    m_page = page;
    m_loaded = ok;
    if (m_onLoad) {
        m_onLoad(page, ok);
    }
}

void PageHost::StatePushed(const QString& key, const QVariant& value)
{
    if (m_onState) {
        m_onState(key, value);
    }
}

} // namespace kw::web
