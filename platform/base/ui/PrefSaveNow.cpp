/*
 * Registers a window message during static initialisation; the same name yields the same id.
 */
#include <base/data/Pref.h>
#include <framework/ui/windows/CWnd.h>

const unsigned int Pref::uSavePrefsNowMsg = RegisterWindowMessage("Pref::SavePrefsNow");
