// Edits the label of a vial (template 20071), the label its chromatograms are shown under. The review
// hands it a copy of the vial, so nothing shown changes until the label is stored.
#pragma once

#include <base/ui/MDialog.h>

class VialDB;

class ChromatogramLabelDlg : public MDialog
{
public:
    ChromatogramLabelDlg(VialDB* vial, CWnd* parent);
    ~ChromatogramLabelDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    VialDB* m_vial; // borrowed; without one nothing is exchanged
};
