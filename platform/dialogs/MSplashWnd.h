// The window shown while the program starts: the program's picture and a line that says what it is doing.
// One at a time; HideSplashScreen ends it (start-up calls it when the main window shows).
#pragma once

#include <framework/core/CString.h>

class MSplashWnd
{
public:
    static void ShowSplashScreen(const CString& text);
    static void SetSplashText(const CString& text);
    static void HideSplashScreen();
    static bool IsShown();
};
