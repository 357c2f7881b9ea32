// The nine pages of the pump purge (PumpPurgeWizard.h). Page 1 chooses what to purge; pages 2-5 purge
// the pumps, 6-7 the injector, 8-9 the detector. Pages 3, 6 and 8 take the flows, pages 4, 7 and 9 run
// and watch; they change the purge only while they are up and active.
#pragma once

#include <base/data/FieldDef.h>
#include <base/ui/MPropertyPage.h>
#include <framework/ui/windows/Messages.h>
#include <optional>

class MGaugeControl;
class PumpPurgeWizard;
class SystemStatus;

// A page of the pump purge: it finds its wizard through its sheet.
class PPWizPage : public MPropertyPage
{
public:
    explicit PPWizPage(UINT nIDTemplate) : MPropertyPage(nIDTemplate) {}
    PumpPurgeWizard* Wizard() const;

protected:
    void setButtons(DWORD buttons);
    MGaugeControl* gauge(UINT id) const;
    // The flow gauges as the pumps are: the first for pump A (or the only pump), the second for pump B
    // with both; the single pump's label beside the first.
    void setUpGauges(const FieldDef defs[2], bool valueMarkerFollows);
    // The pumps' flows now (none: no value) as the gauges' current values.
    void showFlows(std::optional<double> first, std::optional<double> second);
};

class PPWizPage1 : public PPWizPage
{
public:
    PPWizPage1();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
};

// A page that only tells the user what to do next.
class PPWizTextPage : public PPWizPage
{
public:
    explicit PPWizTextPage(UINT nIDTemplate) : PPWizPage(nIDTemplate) {}
    BOOL OnSetActive() override;
};

class PPWizPage2 : public PPWizTextPage
{
public:
    PPWizPage2();
};

// Pages 3, 6 and 8: the flows of the pumps for the purge that follows; Next enters its first state.
class PPWizFlowsPage : public PPWizPage
{
public:
    PPWizFlowsPage(UINT nIDTemplate, double maximum, int firstState);
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    // Leaving backwards does not check the flows.
    BOOL OnKillActive() override { return TRUE; }

    double flow1 = 0.0;
    double flow2 = 0.0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Whether the pump's flow is asked for (page 3 lets the user leave a pump out).
    virtual bool pumpOn(int) const { return true; }

private:
    double m_maximum;
    int m_firstState;
};

class PPWizPage3 : public PPWizFlowsPage
{
public:
    PPWizPage3();
    int pumpOptionA = 1;
    int pumpOptionB = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool pumpOn(int pump) const override { return (pump == 0 ? pumpOptionA : pumpOptionB) != 0; }
    void OnPumpOption(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void enableFlows();
};

// The pump purge running: its flows in the gauges, minutes counted against the five-minute limit.
class PPWizPage4 : public PPWizPage
{
public:
    PPWizPage4();
    BOOL OnSetActive() override;
    void OnStatus(const SystemStatus* status);
    void OnPurgeTimer();
    void UpdateButtons();

protected:
    BOOL OnInitDialog() override;
    void OnStop();
    void OnRestart();
    void OnGaugeChange(UINT id, NMHDR* hdr, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void showMinutes();
    // Five minutes of purging have been counted over all runs.
    bool limitReached() const { return m_minutesShown >= 5.0; }

    FieldDef m_defs[2];
    double m_minutesShown = 0.0;
    double m_minutesRun = 0.0;
    double m_minutesAccumulated = 0.0;
    double m_restartA = 0.0;
    double m_restartB = 0.0;
    bool m_opened = false;
};

class PPWizPage5 : public PPWizPage
{
public:
    PPWizPage5();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;
};

class PPWizPage6 : public PPWizFlowsPage
{
public:
    PPWizPage6();
    LRESULT OnWizardBack() override;
};

class PPWizPage8 : public PPWizFlowsPage
{
public:
    PPWizPage8();
    LRESULT OnWizardBack() override;
};

// Pages 7 and 9: the injector or the detector purge running, its flows and state shown; each status
// moves it on (flows reached, run ended, flows back at zero).
class PPWizRunPage : public PPWizPage
{
public:
    PPWizRunPage(UINT nIDTemplate, bool detector, double maximum);
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    void OnStatus(const SystemStatus* status, const SystemStatus* previous);
    void UpdateButtons();

protected:
    BOOL OnInitDialog() override;
    void OnStop();
    DECLARE_MESSAGE_MAP()

private:
    // The states of this page's purge: the injector's, or the detector's nine later.
    int state(int injectorState) const { return injectorState + (m_detector ? 9 : 0); }
    void showStatus(const SystemStatus* status);
    void moveOn(const SystemStatus* status, const SystemStatus* previous);

    bool m_detector;
    FieldDef m_defs[2];
    bool m_opened = false;
};

class PPWizPage7 : public PPWizRunPage
{
public:
    PPWizPage7();
};

class PPWizPage9 : public PPWizRunPage
{
public:
    PPWizPage9();
};
