// How a sample set that is injecting stops: now, after the injection, after the line, or after the line
// with the queue held. Outside the edition two check boxes add stopping the flow and clearing the queue;
// the caller maps the choice to the system's stop kind.
#pragma once

#include <base/ui/MDialog.h>

class CAbortDlg : public MDialog
{
public:
    explicit CAbortDlg(CWnd* parent = nullptr);

    int m_choice = -1;    // the radio group's index: now, after injection, after line, after line and hold
    int m_stopFlow = 0;   // 20868
    int m_clearQueue = 0; // 23267

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChoiceClicked();
    void OnStopFlowClicked();
    void OnClearQueueClicked();
    DECLARE_MESSAGE_MAP()

private:
    void enableChecks();
};
