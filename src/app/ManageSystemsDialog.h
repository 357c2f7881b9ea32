// The laboratory's chromatographic systems with their computer, description and owner: a new system on
// this computer and a system's properties. Defining a system is the laboratory administrator's; the
// services check it again.
#pragma once

#include "ManageListDlg.h"

#include <base/data/SystemInfo.h>

class ManageSystemsDialog : public ManageListDlg
{
public:
    ManageSystemsDialog();

protected:
    int ReadRows(ProjectContext& context, Rows& rows) override;
    void UpdateButtons(int row) override;
    void OnNew();
    void OnProperties();
    DECLARE_MESSAGE_MAP()

private:
    SystemInfos m_systems;
};
