// How top-level windows relate to their owners, as Win32 relates them: an owned window (a dialog, a
// message box) stays above its owner but keeps its own enabled state, and a dialog opened without a
// parent while modal windows run is owned by the innermost of them (Win32's last active popup), so
// a message box shown from a dialog's OnOK disables that dialog, not the window under it.
#pragma once

#include <cstddef>
#include <framework/ui/windows/WinTypes.h>

class CWnd;
class QWidget;

namespace kw::ui {

// Makes the top-level widget of an owned window stay above its owner's window.
void keepAboveOwner(QWidget& popup, const CWnd& owner);

// The modal loops record their window while they run, innermost last.
void enterModal(HWND hWnd);
void leaveModal(HWND hWnd);
std::size_t runningModalCount();

// The owner of a modal window opened without a parent: the innermost running modal window, else the
// main window; nullptr when neither exists.
CWnd* defaultModalOwner();

} // namespace kw::ui
