// The stand-in for the user inside modal loops. A test installs a script that runs inside each modal
// loop (dialogs and message boxes) once the window is up and OnInitDialog has run: it may inspect the
// live window, advance the framework clock, deliver posted messages, and then answers (EndDialog, or
// CMessageBoxWnd::Answer). A script that leaves the window open ends it with IDCANCEL and is reported.
#pragma once

#include <functional>

class CWnd;

using AfxModalHook = std::function<void(CWnd& modal)>;

// An empty hook gives the loops back to the user.
void AfxSetModalHook(AfxModalHook hook);
bool AfxHasModalHook();

namespace kw::ui {
// Runs the installed hook for a modal window; the modal loops call this.
void runModalHook(CWnd& modal);
} // namespace kw::ui
