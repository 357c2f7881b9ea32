// The application base of the suite's programs: MWinApp2 (help, page setup) plus what every program's
// application shares — hiding the application when the last client lets go, and the curve-form switch
// the project tables follow.
#pragma once

#include <model/ui/MWinApp2.h>

class MWinApp : public MWinApp2
{
    DECLARE_DYNAMIC(MWinApp)
public:
    explicit MWinApp(const char* lpszAppName = nullptr);
    ~MWinApp() override;

    // The program calls it when the application should leave the screen (the last automation client let
    // go while no user started it). The base hides the application (CWinApp::HideApplication).
    virtual void OnHideApplication();

    // The word the project tables read to choose their curve form; nothing in the programs writes it.
    WORD m_curveFormSwitch = 0;

    // The application as an MWinApp, or null.
    static MWinApp* GetApp();
};
