// The program's activation as Win32 announces it: when the program becomes the active one, or stops
// being it, every top-level window of the program gets WM_ACTIVATEAPP (wParam TRUE or FALSE), hidden
// ones included. Qt's application state says when: active while one of the program's windows has the
// focus of the desktop.
#pragma once

namespace kw::ui {

// Follows Qt's application state from now on; the application object installs it once.
void followAppActivation();

} // namespace kw::ui
