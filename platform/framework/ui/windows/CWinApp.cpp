/*
 * Holds the program's single application object and the services reached through it. AfxWinMain
 * stores the arguments, calls InitInstance and, if that succeeds, Run, which loops over messages
 * and returns the result of ExitInstance. New and opened documents go through the first registered
 * template. The recent file list lives in memory and is written through the profile functions,
 * which keep their values in QSettings. The wait cursor is counted globally, so it also works
 * without an application object.
 */
#include "CWinApp.h"

#include "AfxIds.h"
#include "AppActivation.h"
#include "AfxMessageBox.h"
#include "CCommandLineInfo.h"
#include "CDocTemplate.h"
#include "CWnd.h"
#include "ExceptionBarrier.h"
#include "MessageQueue.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QCursor>
#include <QSettings>
#include <algorithm>
#include <framework/core/Exceptions.h>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;
// Depth of nested wait cursors, shared by all callers; the override cursor is set on the step from
// 0 to 1 and removed on the step back to 0.
int g_waitCount = 0;
const char* const kRecentSection = "Recent File List";

} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app != nullptr ? g_app->m_pMainWnd : nullptr;
}

CWinApp::CWinApp(const char* lpszAppName)
{
    // Set first, so AfxGetApp already answers while the rest of the constructor runs. An object
    // made later takes the place of an earlier one.
    g_app = this;
    // Without a name the Qt application's name is used, which needs the QCoreApplication to exist
    // already. The profile takes the same name until someone changes it.
    m_pszAppName = lpszAppName != nullptr ? CString(lpszAppName)
                                          : (QCoreApplication::instance() != nullptr
                                                 ? CString(QCoreApplication::applicationName())
                                                 : CString());
    m_pszProfileName = m_pszAppName;
    // The program ends with the quit message (its main window destroyed), never because Qt saw the
    // last visible window go, which a hidden main frame with a passing dialog would look like.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        gui->setQuitOnLastWindowClosed(false);
    }
    kw::ui::MessageQueue::instance(); // installs delivery of posted messages
    kw::ui::followAppActivation();
}

CWinApp::~CWinApp()
{
    // The templates are owned here. They go while g_app is still set, so code that runs during
    // their deletion can still reach the application.
    for (CDocTemplate* t : m_templates) {
        delete t;
    }
    m_templates.clear();
    kw::ui::WindowRegistry::drainGraveyard();
    // Leaves the pointer alone if another application object has replaced this one.
    if (g_app == this) {
        g_app = nullptr;
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return kw::ui::MessageQueue::instance().exitCode();
}

int CWinApp::Run()
{
    kw::ui::MessageQueue::instance().runProgramLoop();
    kw::ui::WindowRegistry::drainGraveyard();
    return ExitInstance();
}

BOOL CWinApp::OnIdle(long lCount)
{
    // Only the first idle call after a message updates the command states; later calls with a
    // higher count do nothing, and FALSE asks for no more.
    if (lCount <= 0 && m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) {
        m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        // Tested again because a handler of the message just sent may have cleared the main
        // window.
        if (m_pMainWnd != nullptr) {
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::WalkPreTranslateTree(m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr, pMsg);
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* t : m_templates) {
        // The first refusal stops the round, so the templates after it are not asked.
        if (!t->SaveAllModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

void CWinApp::ProcessWndProcException(CException* e, const MSG*)
{
    if (e->IsKindOf(RUNTIME_CLASS(CUserException))) {
        return; // the user has been told already
    }
    AfxMessageBox(e->GetErrorMessage(), MB_ICONEXCLAMATION);
}

BOOL CWinApp::PumpMessage()
{
    return AfxPumpMessage();
}

void CWinApp::HideApplication()
{
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->ShowWindow(SW_HIDE);
    }
}

// ---- command line

void CWinApp::SetCommandLine(int argc, char** argv)
{
    m_arguments.clear();
    // Starts at 1 because argv[0] is the program itself.
    for (int i = 1; i < argc; ++i) {
        m_arguments.emplace_back(argv[i]);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const int n = static_cast<int>(m_arguments.size());
    for (int i = 0; i < n; ++i) {
        const CString& arg = m_arguments[static_cast<size_t>(i)];
        // A leading '/' or '-' marks a flag and is cut off: "-x" arrives as "x" with flag true. A
        // lone "-" has length 1 and is passed on unchanged as a plain parameter. The last argument
        // is marked as such; with no arguments ParseParam is not called at all.
        const bool flag = arg.GetLength() > 1 && (arg[0] == '/' || arg[0] == '-');
        rCmdInfo.ParseParam(flag ? arg.GetString() + 1 : arg.GetString(), flag, i == n - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    m_bRunAutomated = rCmdInfo.m_bRunAutomated;
    if (rCmdInfo.m_bRunAutomated || rCmdInfo.m_bRunEmbedded) {
        return TRUE;
    }
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return TRUE;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::OnAutomationLeases(int nLeases)
{
    if (!m_bRunAutomated || nLeases > 0) {
        return;
    }
    // With no main window there is nothing to close, so the loop is ended directly with exit code
    // 0.
    if (m_pMainWnd == nullptr || m_pMainWnd->m_hWnd == nullptr) {
        PostQuitMessage(0);
        return;
    }
    if (!m_pMainWnd->IsWindowVisible()) {
        // Posted rather than sent, so the window closes from the message loop and not inside the
        // caller's lease handling.
        m_pMainWnd->PostMessage(WM_CLOSE);
    }
}

// ---- documents

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A template registered twice would be deleted twice by the destructor, so null and repeated
    // pointers are ignored.
    if (pTemplate != nullptr &&
        std::find(m_templates.begin(), m_templates.end(), pTemplate) == m_templates.end()) {
        m_templates.push_back(pTemplate);
    }
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    // A position is the template's index plus one, which leaves null free to mean the end.
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    // Expects a non-null position from GetFirstDocTemplatePosition or from the previous call. With
    // two templates, position 1 returns index 0 and moves to 2; position 2 returns index 1 and
    // moves to null.
    const auto index = reinterpret_cast<std::uintptr_t>(pos) - 1;
    CDocTemplate* t = index < m_templates.size() ? m_templates[index] : nullptr;
    pos = index + 1 < m_templates.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return t;
}

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName)
{
    if (m_templates.empty()) {
        return nullptr;
    }
    // The first registered template opens every file, whatever its type, so the order of
    // registration matters.
    return m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* t : m_templates) {
        t->CloseAllDocuments(bEndSession);
    }
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty()) {
        m_templates.front()->OpenDocumentFile(nullptr);
    }
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr) {
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}

void CWinApp::OnOpenRecentFile(UINT nID)
{
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    const CString path = GetRecentFile(index);
    // GetRecentFile answers an index outside the list with an empty path, so the erase below is
    // reached only with an index that was valid before the open.
    if (!path.IsEmpty() && OpenDocumentFile(path) == nullptr) {
        // A file that no longer opens leaves the list, as users expect.
        m_recentFiles.erase(m_recentFiles.begin() + index);
        SaveRecentFiles();
    }
}

// ---- recent files and profile

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // This limit also governs later adding and saving; 0 turns the list off.
    m_nMaxMRU = nMaxMRU;
    m_recentFiles.clear();
    for (UINT i = 0; i < nMaxMRU; ++i) {
        CString entry;
        entry.Format("File%u", i + 1);
        const CString path = GetProfileString(kRecentSection, entry, "");
        // Empty slots are skipped and the list closes up: with only File1 and File3 stored, it
        // holds two entries.
        if (!path.IsEmpty()) {
            m_recentFiles.push_back(path);
        }
    }
}

void CWinApp::AddToRecentFileList(const char* lpszPathName)
{
    // Nothing is recorded until LoadStdProfileSettings has set a limit above zero.
    if (m_nMaxMRU == 0 || lpszPathName == nullptr || *lpszPathName == '\0') {
        return;
    }
    // Copied before the list changes, since the caller's pointer may belong to an entry that the
    // erase destroys.
    const CString path(lpszPathName);
    // Removing the path first moves a reopened file to the front instead of listing it twice:
    // adding B to A, B, C gives B, A, C.
    std::erase(m_recentFiles, path);
    m_recentFiles.insert(m_recentFiles.begin(), path);
    if (m_recentFiles.size() > m_nMaxMRU) {
        m_recentFiles.resize(m_nMaxMRU);
    }
    SaveRecentFiles();
}

CString CWinApp::GetRecentFile(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetRecentFileCount() ? m_recentFiles[static_cast<size_t>(nIndex)]
                                                        : CString();
}

void CWinApp::SaveRecentFiles() const
{
    // Writes every slot up to the limit, not just the used ones. With two files and a limit of 4,
    // File3 and File4 get an empty value, which removes their keys, so dropped files do not return
    // at the next load.
    for (UINT i = 0; i < m_nMaxMRU; ++i) {
        CString entry;
        entry.Format("File%u", i + 1);
        const_cast<CWinApp*>(this)->WriteProfileString(
            kRecentSection, entry, i < m_recentFiles.size() ? m_recentFiles[i].GetString() : "");
    }
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    m_pszRegistryKey = lpszRegistryKey;
}

namespace {

QString settingsKey(const char* section, const char* entry)
{
    // Section and entry form one path, such as "Recent File List/File1"; reading and writing must
    // build it alike.
    return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(entry);
}

} // namespace

CString CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry,
                                  const char* lpszDefault) const
{
    // The registry key, or the application name when no key is set, is the QSettings organization
    // and the profile name is the application. WriteProfileString has to choose the same pair, and
    // changing either name later points to a different store.
    const QSettings settings(m_pszRegistryKey.IsEmpty() ? m_pszAppName.toQString()
                                                        : m_pszRegistryKey.toQString(),
                             m_pszProfileName.toQString());
    const QVariant v = settings.value(settingsKey(lpszSection, lpszEntry));
    return v.isValid() ? CString(v.toString()) : CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue)
{
    QSettings settings(m_pszRegistryKey.IsEmpty() ? m_pszAppName.toQString() : m_pszRegistryKey.toQString(),
                       m_pszProfileName.toQString());
    // An empty value is not stored but removes the entry, so a later read returns the caller's
    // default.
    if (lpszValue == nullptr || *lpszValue == '\0') {
        settings.remove(settingsKey(lpszSection, lpszEntry));
    } else {
        settings.setValue(settingsKey(lpszSection, lpszEntry), QString::fromUtf8(lpszValue));
    }
    return TRUE;
}

UINT CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault) const
{
    const CString text = GetProfileString(lpszSection, lpszEntry, "");
    bool ok = false;
    const int value = text.toQString().toInt(&ok);
    // A missing entry or text that is not a whole number gives the default. Negative values wrap
    // in the unsigned result: a stored -1 comes back as 0xFFFFFFFF, and the caller casts it back
    // to int.
    return static_cast<UINT>(ok ? value : nDefault);
}

BOOL CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, text);
}

// ---- wait cursor

void CWinApp::DoWaitCursor(int nCode)
{
    DoWaitCursorStatic(nCode);
}

void CWinApp::DoWaitCursorStatic(int nCode)
{
    // Without a QApplication there is no cursor to change, and the count stays untouched too.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    if (nCode > 0) {
        // Only the outermost begin sets the cursor. For the calls 1, 1, -1, -1 the count runs 1,
        // 2, 1, 0, and the cursor is removed at the last one.
        if (g_waitCount++ == 0) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } else if (nCode < 0) {
        // A surplus end at count 0 is ignored, so the count cannot go negative.
        if (g_waitCount > 0 && --g_waitCount == 0) {
            // Empties Qt's whole stack of override cursors, including ones that other code pushed
            // during the wait.
            while (QApplication::overrideCursor() != nullptr) {
                QApplication::restoreOverrideCursor();
            }
        }
    } else if (g_waitCount > 0 && QApplication::overrideCursor() == nullptr) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

int CWinApp::WaitCursorCount()
{
    return g_waitCount;
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return -1;
    }
    app->SetCommandLine(argc, argv);
    const bool started = kw::ui::callGuarded(nullptr, [app] { return app->InitInstance() != FALSE; });
    if (!started) {
        // InitInstance may have made the main window before it failed. It is destroyed here, and
        // ExitInstance still runs although Run does not.
        if (app->m_pMainWnd != nullptr) {
            app->m_pMainWnd->DestroyWindow();
        }
        return kw::ui::callGuarded(nullptr, [app] { return app->ExitInstance(); });
    }
    return app->Run();
}
