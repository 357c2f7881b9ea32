// The application object: start-up and exit, the document templates, the command line, the most
// recently used files, the wait cursor, idle processing and the program's message loop.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/drawing/CPageSetup.h>
#include <framework/ui/windows/CCmdTarget.h>
#include <framework/ui/windows/MessageMap.h>
#include <vector>

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class CException;
class CWnd;
struct MSG;

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;
    CString m_pszProfileName;
    CString m_pszRegistryKey;

    // Start-up and exit. AfxWinMain calls InitInstance, then Run (which ends with ExitInstance).
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    // Called once when the posted-message queue has drained; lCount counts calls since the last
    // message. Returns whether more idle work is wanted.
    virtual BOOL OnIdle(long lCount);
    // Sees every posted message (and key press) before its window does; TRUE eats it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Asks the documents to save; FALSE keeps the program running.
    virtual BOOL SaveAllModified();
    // Reports an exception that a message handler let through.
    virtual void ProcessWndProcException(CException* e, const MSG* pMsg);
    // Pumps one pending event; FALSE when the quit message was taken.
    BOOL PumpMessage();
    virtual void HideApplication();

    // The command line
    void SetCommandLine(int argc, char** argv);
    const std::vector<CString>& GetArguments() const { return m_arguments; }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Opens nothing for a program started for automation or embedding: its class factory makes the
    // document. Remembers whether the program was started for automation.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    BOOL m_bRunAutomated = FALSE;
    // The program's automation clients hold nLeases leases now. A program started for automation ends
    // once none is left while no frame of it is visible; a user who made it visible ends it instead.
    void OnAutomationLeases(int nLeases);

    // Document templates. Registered templates belong to the application from here on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    void CloseAllDocuments(BOOL bEndSession);
    void OnFileNew();

    // Most recently used files, kept in the user's settings.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    virtual void AddToRecentFileList(const char* lpszPathName);
    int GetRecentFileCount() const { return static_cast<int>(m_recentFiles.size()); }
    CString GetRecentFile(int nIndex) const;
    UINT GetMaxRecentFiles() const { return m_nMaxMRU; }

    // The user's settings (the profile)
    void SetRegistryKey(const char* lpszRegistryKey);
    CString GetProfileString(const char* lpszSection, const char* lpszEntry,
                             const char* lpszDefault = nullptr) const;
    BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
    UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault) const;
    BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);

    // The printer settings that printing and preview use and the Page Setup dialog edits.
    CPageSetup& GetPageSetup() { return m_pageSetup; }
    const CPageSetup& GetPageSetup() const { return m_pageSetup; }

    // Wait cursor: 1 begins, -1 ends, 0 restores it after something replaced it.
    virtual void DoWaitCursor(int nCode);
    static void DoWaitCursorStatic(int nCode);
    static int WaitCursorCount();

protected:
    void OnAppExit();
    void OnOpenRecentFile(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void SaveRecentFiles() const;

    std::vector<CString> m_arguments;
    std::vector<CDocTemplate*> m_templates;
    std::vector<CString> m_recentFiles;
    UINT m_nMaxMRU = 0;
    CPageSetup m_pageSetup;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Runs the application object: InitInstance, then the message loop until the quit message, then
// ExitInstance. Needs the QApplication and the CWinApp to exist.
int AfxWinMain(int argc, char** argv);

// Begins the wait cursor for the lifetime of the object.
class CWaitCursor
{
public:
    CWaitCursor() { CWinApp::DoWaitCursorStatic(1); }
    ~CWaitCursor() { CWinApp::DoWaitCursorStatic(-1); }
    void Restore() { CWinApp::DoWaitCursorStatic(0); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
