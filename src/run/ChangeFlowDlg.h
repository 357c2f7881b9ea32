// Changing one pump's flow on the connected system: its flow rate, solvent composition, limits and the
// time over which the change is made. With several pumps the user first picks one (CSelectPump); Apply
// sends the change and stays, OK sends it and closes. A change the system refuses is reported and the
// dialog stays open.
#pragma once

#include <base/data/FieldDefs.h>
#include <base/ui/MDialog.h>
#include <framework/ui/windows/CListBox.h>
#include <model/data/acquisition/Flow.h>

class ChromSys;
class CDrummelinDoc;

// The pumps whose composition can be changed; one such pump answers OK at once.
class CSelectPump : public CDialog
{
public:
    CSelectPump(CWnd* parent, const Flow& flow);

    int m_chosen = -1; // index into the flow

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    const Flow& m_flow;
    CListBox m_list;
};

class ChangeFlowDlg : public MDialog
{
public:
    ChangeFlowDlg(CDrummelinDoc* document, Flow& flow, CWnd* parent = nullptr);

    // The pump choice, then the dialog; IDCANCEL also when no pump can be changed.
    std::intptr_t DoModal() override;
    BOOL OnInitDialog() override;

    // A composition or limit the system does not report.
    static constexpr double kUnset = FieldDef::kUnsetDouble;
    static bool IsUnset(double value);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnApply();
    void OnAtOnce();
    void OnOverTime();
    void OnChangeTimeEdited();
    DECLARE_MESSAGE_MAP()

private:
    void buildFieldDefs();
    // Sends the record (an unset change time goes as 0); false when the system refused, after saying so.
    bool sendFlow();

    CDrummelinDoc* m_document;
    Flow& m_flow;
    OneFlow* m_pump = nullptr;
    FieldDefs m_defs;
};
