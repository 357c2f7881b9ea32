// Where windows that show a page get their PageHost: the browser engine in the programs, a FakePageHost
// (or whatever the test chooses) in unit tests of those windows.
#pragma once

#include "PageHost.h"

#include <functional>
#include <memory>

namespace kw::web {

using PageHostFactory = std::function<std::unique_ptr<PageHost>()>;

// A new host for a window about to show a page.
std::unique_ptr<PageHost> MakePageHost();
// Replaces the factory; an empty one restores the browser engine.
void SetPageHostFactory(PageHostFactory factory);

} // namespace kw::web
