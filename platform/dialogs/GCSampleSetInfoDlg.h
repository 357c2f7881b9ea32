// The syringes of a gas chromatograph's two injector towers: their sizes, whether each tower is in use,
// and whether injection volumes are checked against the syringe.
#pragma once

#include <base/ui/MDialog.h>
#include <model/data/GCSyringeSize.h>

class GCSampleSetInfoDlg : public MDialog
{
public:
    explicit GCSampleSetInfoDlg(CWnd* parent = nullptr);

    // Preset by the caller, read after OK; the yes/no values are 1 for yes.
    int syringeOption = 0;
    GCSyringeSize frontSize = GCSyringe25uL;
    int frontOption = 1;
    GCSyringeSize rearSize = GCSyringe25uL;
    int rearOption = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
