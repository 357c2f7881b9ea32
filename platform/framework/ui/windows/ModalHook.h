// The stand-in for the user inside modal loops. A test installs a script that runs inside each real
// modal loop (dialogs and message boxes) once the window is up, OnInitDialog has run and what it
// posted has been delivered: it may inspect the live window, advance the framework clock, deliver
// posted messages, and then answers (EndDialog, CMessageBoxWnd::Answer, or a posted command). A
// script that leaves the window open ends it with IDCANCEL and is reported.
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
// A modal loop on the manual clock with no script would wait for a user who never comes: the run
// stops at once and names the window.
[[noreturn]] void refuseUnansweredModal(const CWnd& modal);
} // namespace kw::ui
