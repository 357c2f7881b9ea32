// Chooses one of the chromatographic systems the user may work with and connects it: the instrument
// server of its node, the system's configuration and a client of the system. The caller takes the
// connected objects over (Take...); whatever it does not take is disconnected with the dialog.
#pragma once

#include <base/data/SystemInfo.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CListBox.h>
#include <memory>
#include <model/data/acquisition/ChromSysDefault.h>

class CDocument;
class ChromSys;
class ChromSysConfig;
class InstrumentServer;
class OleProgress;

class SelectSystemDlg : public CDialog
{
public:
    // With `connect` set, OK connects the chosen system and the dialog stays open when that fails.
    SelectSystemDlg(CDocument* owner, CWnd* parent, bool connect = false);
    ~SelectSystemDlg() override;

    bool m_bConnect;
    // In: the system to select first ("" for none); out: the chosen system and its node.
    CString m_system;
    CString m_node;

    // Connects `system` on `node`; non-zero when connected. With `connect` 0 only the instrument server
    // and the configuration are read (no client of the system). The code of a failure is GetLastCode.
    int ConnectToSystem(const CString& node, const CString& system, int connect, OleProgress* progress);
    int GetLastCode() const { return m_lastCode; }

    // What the selection hands over. text3 is the system's description, text4 the project that runs on
    // it (single injections store into it).
    CString m_text3;
    CString m_text4;
    std::unique_ptr<InstrumentServer> TakeInstrumentServer();
    std::unique_ptr<ChromSys> TakeChromSys();
    std::unique_ptr<ChromSysConfig> TakeConfig();
    const ChromSysDefault& GetDefaults() const { return m_defaults; }

    // The systems offered (filled when the dialog opens).
    CDocument* GetOwnerDocument() const { return m_pOwner; }
    const SystemInfos& GetSystems() const { return m_systems; }
    CListBox& GetList() { return m_list; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CDocument* m_pOwner;
    CListBox m_list;
    SystemInfos m_systems;
    int m_lastCode = 0;
    std::unique_ptr<InstrumentServer> m_instrumentServer;
    std::unique_ptr<ChromSys> m_chromSys;
    std::unique_ptr<ChromSysConfig> m_config;
    ChromSysDefault m_defaults;
};
