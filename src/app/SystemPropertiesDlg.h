// The connected system as the laboratory database keeps it: its name, computer, description and owner.
// Read only; the instruments are the run-samples window's system information.
#pragma once

#include <base/data/SystemInfo.h>
#include <framework/ui/windows/CDialog.h>

class SystemPropertiesDlg : public CDialog
{
public:
    explicit SystemPropertiesDlg(SystemInfo system, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    SystemInfo m_system;
};
