// A single-document program for the automation tests. Started with /Automation, its class factory
// opens the one editor document in a hidden frame; the program ends once its caller's lease is gone and
// no frame of it shows, as Merivane does.
#include <QApplication>
#include <QTimer>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/MethodEditorAutomation.h>
#include <framework/ui/windows/CCommandLineInfo.h>
#include <framework/ui/windows/CDocument.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CSingleDocTemplate.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/framework_ids.h>

using namespace automation;

namespace {

// Runs a small application whose one document type can be driven over automation. At start-up the
// application parses its command line, builds the document template, then gives the automation
// server an identity, a factory and a lease observer before it processes the shell command. Each
// factory call opens a document through that template and hands back the document's adaptor,
// through which a caller reaches the fixed answers coded here.
constexpr int kNoCallerMs = 60000;

class EditorDoc : public CDocument, public StandaloneEditorAutomation
{
    DECLARE_DYNCREATE(EditorDoc)
public:
    bool GetVisible() override { return m_visible; }
    // Stores the flag for GetVisible to return; no window is shown or hidden here.
    void SetVisible(bool visible) override { m_visible = visible; }
    std::int32_t EditMethod(const CString& name) override { return name.IsEmpty() ? 0 : 1; }
    void SelectSystem(const CString&, const CString&) override {}
    // The answer depends on the argument, so id 7 gives 8 and a caller can tell that its id
    // arrived.
    std::int32_t EditMethodById(std::int32_t id) override { return id + 1; }
    void FakeModal(bool) override {}
    bool Initialize(const CString&, const CString&, const CString&, const CString&) override { return true; }
    bool Confirm(const CString&, const CString&) override { return true; }
    bool Lock(bool) override { return true; }
    std::int32_t GetFrameHandle() override { return 0; }

private:
    bool m_visible = false;
};

IMPLEMENT_DYNCREATE(EditorDoc, CDocument)

class EditorView : public CView
{
    DECLARE_DYNCREATE(EditorView)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(EditorView, CView)

class EditorApp : public CWinApp
{
public:
    EditorApp() : CWinApp("KestrawnSingleDocTest") {}

    BOOL InitInstance() override
    {
        CCommandLineInfo info;
        ParseCommandLine(info);
        // The factory lambda keeps this raw pointer, so the template must outlive every factory
        // call.
        auto* editorTemplate = new CSingleDocTemplate(IDR_FWTEST_FRAME, RUNTIME_CLASS(EditorDoc),
                                                      RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(EditorView));
        AddDocTemplate(editorTemplate);
        AutomationServer& server = AutomationServer::Instance();
        server.SetIdentity("TestEditor", "srv", "analyst", info.m_bRunAutomated != FALSE);
        server.RegisterClassFactory([editorTemplate]() -> DispatchAdaptor* {
            // No file name is passed, and FALSE asks for a hidden frame. A failed open or a
            // document of another type leaves doc null, and the factory then returns null.
            auto* doc = dynamic_cast<EditorDoc*>(editorTemplate->OpenDocumentFile(nullptr, FALSE));
            return doc != nullptr ? &doc->Adaptor() : nullptr;
        });
        server.SetLeaseObserver([this](int total) { OnAutomationLeases(total); });
        // A caller that never comes must not leave the program behind.
        QTimer::singleShot(kNoCallerMs, [this] {
            // Checked once, after 60000 ms: with no main window by then, zero leases are reported,
            // just as the observer would report them.
            if (m_pMainWnd == nullptr) {
                OnAutomationLeases(0);
            }
        });
        return ProcessShellCommand(info);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Constructed before the application object, because Qt needs it before any widget exists, and
    // therefore destroyed after it.
    QApplication qapp(argc, argv);
    EditorApp app;
    return AfxWinMain(argc, argv);
}
