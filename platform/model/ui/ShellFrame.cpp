/*
 * Finds the main window's ShellFrame side by a cross-cast, null without one.
 */
#include "ShellFrame.h"

#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/CWnd.h>

ShellFrame::~ShellFrame() = default;

ShellFrame* ShellFrame::Get()
{
    return dynamic_cast<ShellFrame*>(AfxGetMainWnd());
}
