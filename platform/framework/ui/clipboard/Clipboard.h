// The clipboard as a whole: programs open it, empty it and close it again. Emptying it deletes a data
// source of this program that it held.
#pragma once

#include <framework/ui/windows/WinTypes.h>

// Only one window has the clipboard open at a time; FALSE while another has.
BOOL OpenClipboard(HWND hWndNewOwner);
// Only while this program has it open.
BOOL EmptyClipboard();
BOOL CloseClipboard();
