// Whether Qt's event loop has something ready on this thread (input, a socket such as the automation
// bus, a due timer, a posted event), asked without handling it: AfxPeekMessage sees what Win32's
// PeekMessage would see.
#pragma once

namespace kw::ui {

bool qtEventsPending();

} // namespace kw::ui
