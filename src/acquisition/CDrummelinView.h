// The live-plot view of the run-samples window, the document's second view beside its tables: the
// document creates it hidden (id 59649) and switches between the two. Its first update is where the
// program connects its system at start-up (interactively, or the application's last system) and then
// lets the run-samples frame start its status poll.
//
// While the system acquires it shows up to four stacked plots (or one shared plot) of the traces it asks
// the client for, reads their points on every status, and moves their common time window along the run.
// The traces the user shaped are kept per system ("<system> on <node>", "Plot Settings") when the store
// asks every window to save now.
#pragma once

#include "ChannelSelection.h"
#include "PlotControls.h"
#include "PlotInfo.h"
#include "PlotPreferences.h"
#include "PlotTimeWindow.h"

#include <framework/ui/windows/CView.h>

class CDialog;
class CDrummelinDoc;
class CMyPlotControl;

class CDrummelinView : public CView
{
    DECLARE_DYNCREATE(CDrummelinView)
public:
    // The id of the view while it is hidden; the shown view has the frame's first-pane id.
    static constexpr UINT kHiddenViewId = 59649;
    // At most this many plots are stacked.
    static constexpr int kMaxPlots = 4;

    CDrummelinView();
    ~CDrummelinView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, uint32_t hint, CObject* object) override;
    // The plots are child windows: the view only fills what they leave free.
    void OnDraw(CDC* pDC) override;
    // Commands the view does not handle go to the document's table view.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CDrummelinDoc* GetRunDocument() const;
    const PlotInfos& Traces() const { return m_traces; }
    PlotControls& Panes() { return m_panes; }
    const PlotPreferences& Preferences() const { return m_prefs; }
    const PlotTimeWindow& TimeWindow() const { return m_window; }
    static CString PreferenceOwner(const CString& system, const CString& node);

    // One step of the plots for the document's last status (what a status hint does).
    void OnStatus();
    // The traces of `channels` with the system's stored choices, laid out into plots.
    void InitPlotsFrom(const ChannelInfos& channels);
    // Asks the client for the shown traces; true when it took them.
    bool SendPlotSettings();
    // The channel set changed: every trace and plot goes, the next acquiring status builds them again.
    void ResetPlots();
    void LoadPlotPreferences();
    void StorePlotPreferences();

    // Trace operations (the panes' context menu and the channel choices use them).
    void LayoutTraces(bool relayout);
    bool ShowTrace(PlotInfo& trace);
    bool HideTrace(PlotInfo& trace);
    void HideAllTraces();
    void HidePlot(CMyPlotControl* plot);
    // Shows, hides and lays out the traces as the channel choices say; takes their layout and widths.
    // A new wavelength or mass trace's id is written back into its row, so a second Apply keeps it.
    void ApplyChannelSelection(ChannelSelection& selection);
    // Opens the channel choices (the panes' context menu).
    void OnCustomizeChannels();
    // The open channel choices, ended when the channel set changes.
    CDialog* m_chansSheet = nullptr;
    // The open properties of a pane: a channel-set change waits for it to close (its pane would go).
    CDialog* m_propSheet = nullptr;
    // The pane's properties closed: a channel-set change that waited for them takes effect.
    void OnPlotPropertiesClosed();
    // A pane's window ended.
    void OnPlotDestroyed(CMyPlotControl* plot);

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    // Outside the plots: the view's own menu, then the plots' items, grayed (they need a plot).
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    // The frame's log-on message: the view has nothing to do on it.
    LRESULT OnLogOnMessage(WPARAM, LPARAM);
    LRESULT OnSavePrefsNow(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void initPlots();
    void readPlotData();
    void updateTimeWindow();
    CMyPlotControl* newPlotControl(const PlotInfo& trace);
    void createCurve(PlotInfo& trace, CMyPlotControl* plot);
    int pixelWidth(CMyPlotControl* plot);
    double currentWidth() const;
    // Adds or removes a kind's spectra or further traces (of every channel of that kind).
    bool syncSpectralTraces(int kind, int type, bool wanted);
    PlotInfo* traceWithId(int id) const;

    ChannelInfos m_channels;
    int m_running = 0;
    int m_resendPending = 0;
    int m_resetPending = 0;
    PlotTimeWindow m_window;
    PlotInfos m_traces;
    PlotPreferences m_prefs;
    PlotControls m_panes;
};
