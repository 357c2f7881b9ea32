// The main window's commands that keep or delete the user's preferences of the windows at once.
#pragma once

class CCmdUI;
class MDIFrameWnd;

namespace mainprefs {

// Command 23014: the review's layouts and options when the review is open, then every window's own
// (each window that keeps preferences answers the "store now" message).
void SavePreferencesNow(MDIFrameWnd& frame);
// Command 23015: the review's reset, which asks first and deletes every preference of the user in this
// program; nothing happens when the user declines. Offered while the review is open.
void ResetPreferences();
void UpdateResetPreferences(CCmdUI* pCmdUI);

} // namespace mainprefs
