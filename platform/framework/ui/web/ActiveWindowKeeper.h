// Keeps the keyboard in a window whose native window Qt makes anew. The engine draws a page through the
// GPU, so the first page shown in a window that is already on screen makes Qt replace that window's
// native window by one able to compose it; the new one would not have the keyboard, and the person would
// have to click the window before typing again. Installed once, the keeper gives the keyboard back to a
// window replaced while it had it.
#pragma once

namespace kw::web {

void KeepActiveWindowsAcrossRecreation();

} // namespace kw::web
