// The warning before a calibration is saved with points that will not rest on a stored result of its
// processing method (template 20056: results of other methods; 20057: results not stored). OK goes on,
// Cancel keeps the calibration unsaved.
#pragma once

#include <base/ui/MDialog.h>

class RvSaveCalibGLP : public MDialog
{
public:
    explicit RvSaveCalibGLP(UINT templateId, CWnd* parent = nullptr);
    ~RvSaveCalibGLP() override;

protected:
    void OnAccept();
    DECLARE_MESSAGE_MAP()
};
