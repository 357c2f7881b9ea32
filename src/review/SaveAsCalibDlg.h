// Asks before the calibration is stored with a new processing method (template 20072): OK goes on to the
// new method's name, Cancel leaves method and calibration as they are.
#pragma once

#include <base/ui/MDialog.h>

class SaveAsCalibDlg : public MDialog
{
public:
    explicit SaveAsCalibDlg(CWnd* parent = nullptr);
    ~SaveAsCalibDlg() override;
};
