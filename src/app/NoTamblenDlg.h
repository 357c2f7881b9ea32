// Offered before the configuration wizard when the instrument bus card reports a problem: show what is
// wrong, work with simulated instruments, or connect the instruments through a serial port chosen here.
// The caller fills the server's two port lists before the dialog shows.
#pragma once

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDialog.h>
#include <model/data/acquisition/InstConfig.h>

class NoTamblenDlg : public CDialog
{
public:
    enum Option
    {
        kExplain = 0,
        kSimulate = 1,
        kSerialPort = 2,
    };

    explicit NoTamblenDlg(CWnd* parent = nullptr);

    int GetOption() const { return m_option; }
    // The serial port chosen, an index into the server's second port list.
    int GetPortIndex() const { return m_port; }

    PortConfigs m_firstPorts;
    PortConfigs m_secondPorts;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Each option re-evaluates whether a port can be chosen.
    void OnOptionChanged();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_portList;
    int m_option = kExplain;
    int m_port = 0;
};
