// Asked at exit when other programs of the suite run under the user's name on the same database server:
// leave them running, lock them, or shut them down. A site policy can forbid leaving them running.
#pragma once

#include <base/ui/MDialog.h>

class RunApp : public MDialog
{
    DECLARE_DYNAMIC(RunApp)
public:
    enum Choice
    {
        Leave = 0,
        Lock = 1,
        ShutDown = 2
    };

    explicit RunApp(CWnd* pParent = nullptr);
    ~RunApp() override;

    int m_nChoice = Leave;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
