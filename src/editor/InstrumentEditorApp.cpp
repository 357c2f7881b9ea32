#include "InstrumentEditorApp.h"

#include "InstrumentEditorDoc.h"
#include "InstrumentEditorMainFrame.h"
#include "MerivaneHints.h"
#include "StandaloneEditorView.h"

#include <QTimer>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCommandLineInfo.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CSingleDocTemplate.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/merivane_ids.h>

BEGIN_MESSAGE_MAP(InstrumentEditorApp, MWinApp)
ON_COMMAND(ID_APP_ABOUT, &InstrumentEditorApp::OnAppAbout)
END_MESSAGE_MAP()

namespace {

// A program started for a caller that never comes must not stay behind.
constexpr int kNoCallerMs = 60000;

} // namespace

InstrumentEditorApp::InstrumentEditorApp() : MWinApp("Merivane") {}

BOOL InstrumentEditorApp::InitInstance()
{
    CCommandLineInfo info;
    ParseCommandLine(info);
    const bool automated = info.m_bRunEmbedded || info.m_bRunAutomated;
    automation::AutomationServer& server = automation::AutomationServer::Instance();
    if (automated && !server.IsAvailable()) {
        AfxMessageBox(IDS_MV_NO_BUS);
        return FALSE;
    }
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    m_editorTemplate = new CSingleDocTemplate(IDR_MERIVANE, RUNTIME_CLASS(InstrumentEditorDoc),
                                              RUNTIME_CLASS(InstrumentEditorMainFrame),
                                              RUNTIME_CLASS(StandaloneEditorView));
    AddDocTemplate(m_editorTemplate);
    // Each caller that starts the program gets its own process and its own document.
    server.RegisterClassFactory([this]() -> automation::DispatchAdaptor* {
        auto* document = dynamic_cast<InstrumentEditorDoc*>(m_editorTemplate->OpenDocumentFile(nullptr, FALSE));
        return document != nullptr ? &document->Adaptor() : nullptr;
    });
    SetHelpFileName("comhelp.chm");
    if (automated) {
        // Started for a caller: the program ends with its last caller while its frame is hidden.
        m_bRunAutomated = TRUE;
        server.SetLeaseObserver([this](int total) { OnAutomationLeases(total); });
        QTimer::singleShot(kNoCallerMs, [this] {
            if (m_pMainWnd == nullptr)
                OnAutomationLeases(0);
        });
        return TRUE;
    }
    if (!ProcessShellCommand(info))
        return FALSE;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    auto* document = frame != nullptr ? dynamic_cast<InstrumentEditorDoc*>(frame->GetActiveDocument()) : nullptr;
    if (document == nullptr)
        return FALSE;
    // A new method from the system the person chooses.
    document->UpdateAllViews(nullptr, merivanehint::kNewMethod, true);
    return TRUE;
}

void InstrumentEditorApp::OnAppAbout()
{
    CDialog about(IDD_MV_ABOUT, m_pMainWnd);
    about.DoModal();
}
