// The instruments of the connected system as its instrument server sees them now: the node's bus
// configuration, limited to the system's own instruments. Closes by itself when the system's instrument
// server cannot be reached.
#pragma once

#include <base/ui/MDialog.h>
#include <model/data/acquisition/InstConfig.h>

class CDrummelinDoc;
class TableControl;

class SystemInfoDlg : public MDialog
{
public:
    SystemInfoDlg(CDrummelinDoc* document, CWnd* parent = nullptr);

    const NodeConfig& GetNodeConfig() const { return m_nodeConfig; }
    TableControl* GetTable() const;

    BOOL OnInitDialog() override;

protected:
    void OnPaint() override;
    // Reads the node's configuration and fills the table (posted once, after the first paint).
    void OnFill();
    DECLARE_MESSAGE_MAP()

private:
    CDrummelinDoc* m_pDocument;
    NodeConfig m_nodeConfig;
    bool m_bFillPending = true;
};
