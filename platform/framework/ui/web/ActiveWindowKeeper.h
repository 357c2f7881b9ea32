// Keeps the keyboard in a window whose native window Qt makes anew. The engine draws a page through the
// GPU, so the first page shown in a window that is already on screen makes Qt replace that window's
// native window by one able to compose it. The new one does not have the keyboard, and neither does the
// old one when its activation was still on its way (the page came with the window, as the panels come
// with the run-samples window): the person would have to click the window before typing again.
// Installed once, the keeper hands the keyboard to a window replaced while the program had it but none
// of its windows held it.
#pragma once

namespace kw::web {

void KeepActiveWindowsAcrossRecreation();

} // namespace kw::web
