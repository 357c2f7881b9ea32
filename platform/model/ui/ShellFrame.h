// What the libraries of the modes need of Kestrawn's main window: its modes, the frames on the review
// document and the acquisition bar in front. The program's main window implements it; the libraries reach
// it only through this interface (see ShellApp).
#pragma once

#include <framework/ui/windows/WinTypes.h>

class CFrameWnd;

class ShellFrame
{
public:
    // Values of the current mode (the mode being entered).
    static constexpr int ModeRunSamples = 21743;
    static constexpr int ModeProject = 21744;
    static constexpr int ModeReport = 22868;
    static constexpr int ModeInstrumentEditor = 22789;
    // The navigation bar's link to the method sets.
    static constexpr int LinkMethodSets = 21105;

    // The program's main window, or null.
    static ShellFrame* Get();

    virtual int GetCurrentMode() const = 0;
    // Mode entries; each answers whether the mode was entered.
    virtual bool ShowRunSamples() = 0;
    virtual bool ShowInstrumentEditor() = 0;
    virtual bool OnBrowseProject() = 0;
    virtual bool OnReviewWindow() = 0;
    // Makes the report window the current mode (creating it); false when the current mode may not be left.
    virtual bool ShowReportWindow() = 0;
    // The review-side windows by command (results, processing method, calibration, method set, …).
    virtual void OnReviewSideCommand(UINT nID) = 0;
    // Highlights the navigation link of a command.
    virtual void SelectLinkOf(int command) = 0;
    virtual bool SaveWindowState() = 0;

    // The review window's and the method-set window's child frames, or null.
    virtual CFrameWnd* ReviewFrame() = 0;
    virtual CFrameWnd* MethodSetFrame() = 0;

protected:
    virtual ~ShellFrame();
};
