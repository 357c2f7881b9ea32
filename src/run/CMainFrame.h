// The MDI child frame of the run-samples window. There is at most one: it publishes itself (Instance)
// from the end of its window creation to its destructor, and the run-samples document, its views and the
// main frame reach it only through that pointer. Its timer 103 drives the document's status poll.
#pragma once

#include <cstdint>
#include <framework/ui/windows/CMDIChildWnd.h>

class CDrummelinDoc;
class CView;
class SystemStatus;

class CMainFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr UINT_PTR kStatusTimer = 103;
    static constexpr UINT kStatusPeriodMs = 3000;

    CMainFrame();
    ~CMainFrame() override;

    // The run-samples frame, or null while there is none.
    static CMainFrame* Instance();

    // The start-up step, run once when the run-samples view is first updated: starts the status timer
    // when the document has a system. `instrumentBarShown` is the application's instrument-bar flag.
    void OnRunViewReady(bool instrumentBarShown);
    // The document's hints, after its views have had them.
    void OnDocumentHint(CView* sender, std::uint32_t hint, CObject* hintObject);
    // Closes the application (start-up was refused); nothing without a main window.
    void RequestAppClose();

    int m_bClosing = 0; // set by RequestAppClose
    float m_defaultInjectionVolume = 10.0f;

protected:
    CDrummelinDoc* runDocument();

    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnActivateApp(BOOL bActive, DWORD dwThreadID) override;

    bool m_bCreated = false;

    DECLARE_MESSAGE_MAP()
};
