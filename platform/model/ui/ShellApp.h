// What the libraries of the modes need of Kestrawn's application object. The program implements it and
// links the libraries; they reach the application only through this interface, so that no library
// depends on the program that links it.
#pragma once

#include <framework/core/CString.h>

class CDrummelinDoc;
class CFrameWnd;
class CRptDoc;
class InstrumentEditorDoc;
class ReviewDoc;

class ShellApp
{
public:
    // The running application's, or null (a program without the modes, or a test without the shell).
    static ShellApp* Get();

    // The first open document of each mode, or null. Borrowed.
    virtual ReviewDoc* GetReviewDocument() const = 0;
    virtual CDrummelinDoc* GetSampleRunDocument() const = 0;
    virtual InstrumentEditorDoc* GetInstrumentEditorDocument() const = 0;
    virtual CRptDoc* GetReportDocument() const = 0;

    virtual void RefreshMainMenu() = 0;
    // Removes what the project's options and the edition do not offer (once per review log-on).
    virtual void PruneMenusForOptions() = 0;

    // The user's preference mode (the processing choice of the preferences: 0 LC, 1 GPC).
    virtual int PreferenceMode() const = 0;
    // Whether the review window follows a finished run (the preferences' acquisition choice).
    virtual bool ReviewsAfterRun() const = 0;
    // Whether a run's data are reported when it ends.
    virtual bool ReportsAfterRun() const = 0;
    // Whether the review window takes the data of a chromatogram it shows while it is acquired (the
    // preferences' general choice).
    virtual bool RefreshesReviewWhileAcquiring() const = 0;
    // Whether the child frames show their acquisition bars.
    virtual bool showAcquisitionBar() const = 0;
    // Whether the bars offer the automatic injector.
    virtual bool HasAutoInjector() const = 0;
    // Whether another program started this one (embedded or automated), not a person.
    virtual bool StartedByAnotherProgram() const = 0;
    // The node and system the last session connected, empty when none.
    virtual CString LastNode() const = 0;
    virtual CString LastSystem() const = 0;
    // True only the first time it is asked: the run-samples window's one try to connect a system at start.
    virtual bool ClaimStartupConnect() = 0;

    // The review document logged on (the automation start waits for it).
    virtual void NoteReviewLoggedOn() = 0;

    // The review window's frame while it exists; the frame registers itself.
    virtual CFrameWnd* ReviewFrame() const = 0;
    virtual void SetReviewFrame(CFrameWnd* frame) = 0;

    // Whether the start-up has finished (the main window shown, the last action done).
    virtual bool HasFinishedStartup() const = 0;
    // The system and node another program tells the review to use from now on.
    virtual void UseSystem(const CString& system, const CString& node) = 0;
    // Whether the run-samples document is open and ready; false without one.
    virtual bool RunSamplesReady() const = 0;
    // Whether the project window shows a sample table of its own.
    virtual bool ProjectSampleTableOpen() const = 0;

protected:
    virtual ~ShellApp();
};
