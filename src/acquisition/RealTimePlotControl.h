// The small live plot of the acquisition bar: the traces the run-samples window chose, fetched from the
// system's second client on every status while it acquires, the whole run or a scrolling window of it.
// A dialog template gets it by naming the class "MRealTimePlotControl". It does not zoom; a right click
// tells the parent (WM_NOTIFY, code kNotifyRightClick) so that it can edit the window's width.
#pragma once

#include "LivePlotWindow.h"

#include <model/data/acquisition/PlotSetting.h>
#include <views/DrawDef2D.h>
#include <views/PlotControl.h>

class ChromSys;
class SystemStatus;

class RealTimePlotControl : public PlotControl
{
    DECLARE_DYNAMIC(RealTimePlotControl)
public:
    static constexpr UINT kNotifyRightClick = 1;

    RealTimePlotControl();
    // Makes the class known to dialog templates (once is enough).
    static void RegisterWindowClass();

    // One step of the live plot for `status`: asks `client` for the traces of `settings` (rebuilt when
    // `generation` changes) and shows the points it has. Answers 0 or the client's status code.
    int UpdateFromStatus(const SystemStatus& status, ChromSys& client, const PlotSettings& settings,
                         int generation, bool refresh);
    // Sends `settings` to the client, windowed from 0 to ten minutes past the elapsed time.
    int RequestPlots(const SystemStatus& status, ChromSys& client, const PlotSettings& settings);

    // A scrolling window of `width` minutes, or the whole run when off.
    void SetTimeWindow(bool on, double width);
    // One colour and title per trace, or one colour for all.
    void SetMultiTrace(bool on);
    bool IsMultiTrace() const { return m_multiTrace; }
    // The legend and curve labels.
    void SetDisplayOption(bool on);
    bool DisplayOption() const { return m_def.legend && m_def.curveLabels; }
    void SetWavelength(double wavelength);

    // What the plot shows.
    liveplot::XRange ShownRange() const;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;

protected:
    void PostNcDestroy() override;

private:
    void buildCurves(const SystemStatus& status, const PlotSettings& settings, const ChannelInfos& channels);
    void renumberCurves();
    void applyRange();
    void clearCurves();
    int pixelWidth();

    DrawDef2D m_def;
    bool m_selfDeleting = false;
    bool m_multiTrace = false;
    bool m_idle = false;
    double m_runLength = liveplot::kUnset;
    double m_windowWidth = liveplot::kUnset;
    double m_wavelength = 254.0;
    bool m_resend = false;
    double m_requestedEnd = 0.0;
    PlotSettings m_sent;
    int m_generation = 0;
};
