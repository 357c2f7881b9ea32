/*
 * Hides the application through the framework and finds the running one by a checked cast.
 */
#include <model/ui/MWinApp.h>

IMPLEMENT_DYNAMIC(MWinApp, MWinApp2)

MWinApp::MWinApp(const char* lpszAppName) : MWinApp2(lpszAppName) {}

MWinApp::~MWinApp() = default;

void MWinApp::OnHideApplication()
{
    HideApplication();
}

MWinApp* MWinApp::GetApp()
{
    return dynamic_cast<MWinApp*>(AfxGetApp());
}
