/*
 * Builds page hosts through a replaceable factory kept in one function-local static, falling back
 * to WebEnginePageHost while that factory is empty.
 */
#include "PageHostFactory.h"

#include "WebEnginePageHost.h"

namespace kw::web {

namespace {

PageHostFactory& pageHostFactory()
{
    static PageHostFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<PageHost> MakePageHost()
{
    if (pageHostFactory())
        return pageHostFactory()();
    return std::make_unique<WebEnginePageHost>();
}

void SetPageHostFactory(PageHostFactory factory)
{
    pageHostFactory() = std::move(factory);
}

} // namespace kw::web
