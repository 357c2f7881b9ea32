/*
 * Finds the application's ShellApp side by a cross-cast, null when it has none.
 */
#include "ShellApp.h"

#include <framework/ui/windows/CWinApp.h>

ShellApp::~ShellApp() = default;

ShellApp* ShellApp::Get()
{
    return dynamic_cast<ShellApp*>(AfxGetApp());
}
