// The application object of Kestrawn: starts the program (normally, or as an automation server started by
// another program), owns the twelve document templates and reaches the open documents through them, and at
// exit asks about the user's other programs and the documents' changes and stores state and preferences.
#pragma once

#include "CAppPreferences.h"
#include "LastAction.h"

#include <framework/ui/automation/RunningObjectTable.h>
#include <functional>
#include <memory>
#include <model/ui/MCommandLineInfo.h>
#include <model/ui/MWinApp.h>
#include <model/ui/ShellApp.h>
#include <utility>

class CDocTemplate;
class CDrummelinDoc;
class CFrameWnd;
class CMenu;
class CMultiDocTemplate;
class CRptDoc;
class InstrumentEditorDoc;
class ProjectDoc;
class ReviewDoc;

// The program's command line: the suite's switches plus /CloseAfterStart, which shows the main frame and
// closes it through the ordinary close path before anyone logs on (the check that the program starts and
// ends cleanly).
class KestrawnCommandLineInfo : public MCommandLineInfo
{
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;
    BOOL m_bCloseAfterStart = FALSE;
};

class TolvaneApp : public MWinApp, public ShellApp
{
    DECLARE_DYNAMIC(TolvaneApp)
public:
    // Template (and menu) ids.
    static constexpr UINT ReviewTemplateId = 20021;
    static constexpr UINT RunSamplesTemplateId = 21095;
    static constexpr UINT InstrumentEditorTemplateId = 20037;
    static constexpr UINT ProjectTemplateId = 20242;
    static constexpr UINT ReportTemplateId = 22489;
    static constexpr UINT CalibrationTemplateId = 20032;
    static constexpr UINT ProcessingMethodTemplateId = 20008;
    static constexpr UINT ResultsTemplateId = 20034;
    static constexpr UINT MethodSetTemplateId = 20033;
    static constexpr UINT PatternMatchTemplateId = 20024;
    static constexpr UINT Plot3DTemplateId = 20031;
    static constexpr UINT MassAnalysisTemplateId = 23303;
    // Passes of the automation start's wait loop (10 ms each) before it gives up on the client's log-on,
    // and where the count jumps to once the client has logged on (about 2 s more).
    static constexpr int StartupWaitPasses = 12000;
    static constexpr int StartupWaitAfterLogOn = 11800;

    TolvaneApp();
    ~TolvaneApp() override;

    static TolvaneApp* GetApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL SaveAllModified() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnHideApplication() override;

    // The first open document of each registered template, or null. Borrowed.
    ReviewDoc* GetReviewDocument() const override;
    CDrummelinDoc* GetSampleRunDocument() const override;
    InstrumentEditorDoc* GetInstrumentEditorDocument() const override;
    ProjectDoc* GetProjectDocument() const;
    CRptDoc* GetReportDocument() const override;

    void CloseMainWindow();

    // Help: the topic of the focused window's frame and view, in this program's help or the common one.
    BOOL HtmlHelpA(DWORD_PTR data, UINT nCmd = HH_HELP_CONTEXT) override;
    BOOL HelpForGenericContext(DWORD_PTR data, UINT nCmd);

    // Changes the project or the system: asks, saves, and hands over to the instance of the chosen
    // system. The instance stays when it could not hand over.
    void SwitchProject();
    // Reaches (or starts) the instance registered for the system and tells it the system; answers
    // whether it accepted.
    bool ConnectOtherInstance(const CString& project, const CString& user, const CString& node,
                              const CString& system);
    // The hand-over's connection (the running-object table; tests replace it).
    std::function<int(const CString& name, const CString& node, const CString& project, const CString& user,
                      automation::DispatchConnection& connection, automation::ConnectProgress* progress)>
        m_connectInstance;
    void RefreshMainMenu() override;

    int PreferenceMode() const override { return m_preferences.acquisitionMode; }
    bool ReviewsAfterRun() const override
    {
        return m_preferences.acquisitionChoice == CAppPreferences::AfterRunReview;
    }
    bool ReportsAfterRun() const override
    {
        return m_preferences.acquisitionChoice == CAppPreferences::AfterRunReport;
    }
    bool RefreshesReviewWhileAcquiring() const override { return m_preferences.general; }
    bool showAcquisitionBar() const override { return m_instrumentBarFlag != 0; }
    bool HasAutoInjector() const override { return m_autoInjectorFlag != 0; }
    bool StartedByAnotherProgram() const override
    {
        return m_cmdInfo.m_bRunEmbedded || m_cmdInfo.m_bRunAutomated;
    }
    CString LastNode() const override { return m_lastNode; }
    CString LastSystem() const override { return m_lastSystem; }
    bool ClaimStartupConnect() override { return !std::exchange(m_connectAttempted, true); }
    CFrameWnd* ReviewFrame() const override { return m_pReviewFrame; }
    void SetReviewFrame(CFrameWnd* frame) override { m_pReviewFrame = frame; }
    void NoteReviewLoggedOn() override { m_reviewLoggedOn = true; }
    bool HasFinishedStartup() const override { return m_started; }
    void UseSystem(const CString& system, const CString& node) override
    {
        m_lastSystem = system;
        m_lastNode = node;
    }
    bool RunSamplesReady() const override;
    bool ProjectSampleTableOpen() const override;

    // Menus: removes what the project's options and the edition do not offer (once per review log-on).
    void PruneMenusForOptions() override;
    void PruneMenus(const std::function<bool(int option)>& hasOption);
    // The top-level popup of the menu that holds the command, or null; pPosition gets the item's place.
    static CMenu* FindMenuItemPopup(CMenu* menu, UINT command, int* pPosition = nullptr);
    static void RemoveRedundantSeparators(CMenu* popup);
    static void RetitleProjectMenuItem(CMenu* menu);

    // Preferences: the sheet, and taking over what it changed.
    void OnPreferences();
    void ApplyPreferences(CAppPreferences preferences);
    void StorePreferences();
    // Takes the stored record over; a record with a choice out of range is replaced by the defaults.
    void LoadPreferences();
    // The report's page settings from and to the application's printer settings.
    void ReadPrinterPageSetup(CRptDoc* report);
    void ApplyReportPageSetup(CRptDoc* report);

    // How the other programs of the user are counted, locked and shut down at exit (the running-object
    // table; tests replace them).
    struct OtherPrograms
    {
        std::function<int(const CString& server, const CString& user)> count;
        std::function<void(const CString& server, const CString& user)> lock;
        std::function<void(const CString& server, const CString& user)> shutDown;
    };
    OtherPrograms m_otherPrograms;

    // Templates
    CMultiDocTemplate* m_pReviewTemplate = nullptr;
    CMultiDocTemplate* m_pInstrumentEditorTemplate = nullptr;
    CMultiDocTemplate* m_pProjectTemplate = nullptr;
    CMultiDocTemplate* m_pRunSamplesTemplate = nullptr;
    CMultiDocTemplate* m_pProcessingMethodTemplate = nullptr;
    CMultiDocTemplate* m_pCalibrationTemplate = nullptr;
    CMultiDocTemplate* m_pResultsTemplate = nullptr;
    CMultiDocTemplate* m_pMethodSetTemplate = nullptr;
    CMultiDocTemplate* m_pPatternMatchTemplate = nullptr;
    CMultiDocTemplate* m_pPlot3DTemplate = nullptr;
    CMultiDocTemplate* m_pReportTemplate = nullptr;
    CMultiDocTemplate* m_pMassAnalysisTemplate = nullptr;

    bool m_reviewSide = true;     // the review side was used last (cleared by report mode)
    bool m_switchSave = false;    // the project switch is asking the method editor to save
    bool m_logOffAudited = false; // the project switch already wrote the system-closed record
    CAppPreferences m_preferences;
    LastAction m_lastAction;
    int m_autoInjectorFlag = 0;
    CString m_lastNode;
    CString m_lastSystem;
    bool m_connectAttempted = false;
    KestrawnCommandLineInfo m_cmdInfo;
    bool m_reviewLoggedOn = false; // set by the review document's log-on; consumed by the automation start
    bool m_started = false;
    int m_instrumentBarFlag = 1; // whether the child frames show their acquisition bars
    CFrameWnd* m_pReviewFrame = nullptr;

    // The automation start's wait for the client's review document to log on, with the working window
    // up; answers how many passes it ran.
    int WaitForClientLogOn();
    // The twelve templates; the first five are registered with the framework.
    void CreateTemplates();

protected:
    void OnAppAbout();
    void OnSwitchProject();
    // F1: the help of the frame that has the focus (0x20000 plus its resource id).
    void OnContextHelp();
    void OnRepeatLastAction();
    void OnMainFrameCommand(UINT nID);
    void OnCustomProgram(UINT nID);
    void OnFilePageSetupCommand();
    DECLARE_MESSAGE_MAP()

private:
    bool StartForAutomation();
    bool StartNormally();
    void ShowMainFrame();
    void FinishStartup();
    bool HasUsableContext() const;
    CDocument* FirstDocument(CDocTemplate* pTemplate) const;
    bool AskOtherPrograms();
    bool AskDocumentsToSave();
    std::vector<CMenu*> SevenReviewMenus() const;
    // Help by the context alone; and a topic of the given help file, saying why when it cannot be shown.
    BOOL HelpForContext(DWORD_PTR data, UINT nCmd);
    BOOL ShowHelpIn(const CString& helpFile, DWORD_PTR context);
    std::unique_ptr<CMultiDocTemplate> m_ownedTemplates[7];
    bool m_printerChosen = false;
};
