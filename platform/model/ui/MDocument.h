// The base of every document of the suite's programs. A new document logs on before anything else:
// when the program already has a log-on (ProjectContext::Current) the document works in it; otherwise the
// log-on dialog asks for user, password and project (or, for a document started by another program,
// the context that program handed over through Initialize). Once the context exists OnLogOn runs, the
// hook where each document loads what it needs.
//
// The base also keeps the master document (the document of the mode the user works in), the
// running-object-table cookie the programs' documents share, the item text that names a document and
// its frames, and the members every automatable document answers (Initialize, Confirm, Lock,
// GetFrameHandle; dispids 1000-1003). A document with an automation interface implements the interface's
// members by calling these:
//
//     bool Initialize(const CString& a, const CString& b, const CString& c, const CString& d) override
//     { return MDocument::Initialize(a, b, c, d); }
#pragma once

#include <cstdint>
#include <framework/core/CString.h>
#include <framework/ui/windows/CDocument.h>
#include <memory>

class CFrameWnd;
class CView;
class ClipBoardIds;
class ClipBoardIdsSet;
class ProjectContext;
struct CRuntimeClass;

class MDocument : public CDocument
{
    DECLARE_DYNAMIC(MDocument)
public:
    // flags: kNoLogOnDialog for a document that never asks (it works only in an existing context).
    static constexpr int kNoLogOnDialog = 0x1;
    explicit MDocument(int flags = 0);
    ~MDocument() override;

    // The framework's new document: clears the contents, logs on, then calls OnLogOn. FALSE (the framework
    // discards the window) when the log-on was cancelled or refused.
    BOOL OnNewDocument() override;
    // The hook of each document, called once the context is in place.
    virtual void OnLogOn();
    // The log-on step alone: TRUE when a context is current afterwards.
    BOOL LogOn();
    BOOL IsLoggedOn() const { return m_bLoggedOn; }
    // The context the document works in: the program's current one.
    ProjectContext* GetContext() const;

    // The program's own log-on, made by the log-on dialog (or an automation hand-over) and current until
    // the program ends or logs off. Null before the first log-on.
    static ProjectContext* ApplicationContext();
    // Logs the program's context off and forgets it (the next new document asks again).
    static void LogOffApplication();

    // Closing: a frame closes when the document agrees (CanCloseFrame); when it is the document's last
    // frame, CanCloseFinalFrame decides as well. CanCloseFinalFrame of the base asks to save changes.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    virtual BOOL CanCloseFinalFrame();
    void OnCloseDocument() override;
    // Ends the program: the main window is asked to close.
    void CloseApp();

    // The item text names what the document shows (a system, a method, a sample); the title becomes
    // FormatTitle(text).
    virtual void SetItemText(const CString& text);
    const CString& GetItemText() const { return m_strItemText; }
    // "<item> - <project> (<user>)", parts left out when empty (and the project for the shared schema).
    CString FormatTitle(const CString& item) const;

    // The first view of the document of the given class (or derived from it), or null.
    CView* FindView(const CRuntimeClass* pClass) const;
    // The first frame showing the document, or null.
    CFrameWnd* GetFirstFrame() const;

    // The document of the active frame (the active MDI child's), else the master document; null when
    // neither is an MDocument.
    static MDocument* GetActiveDocument();
    // The document of the mode the user works in; cleared when that document closes.
    static MDocument* masterDocument;

    // Whether ids taken from the clipboard or a drop belong to the project of the current context
    // (names compared without regard to case).
    BOOL DoesProjMatch(const ClipBoardIds& ids) const;
    BOOL DoesProjMatch(const ClipBoardIdsSet& ids) const;

    // The running-object-table registration the suite's documents share; 0 when none.
    static std::uint32_t rotCookie;

    // Automation (dispids 1000-1003).
    // Initialize(user, project, node, system): the context the calling program works in. When the
    // program is logged on as that user, the document logs on to the project without asking; otherwise
    // the log-on dialog asks for the password with user and project filled in. No password travels
    // between programs. Answers whether the document is logged on as asked.
    bool Initialize(const CString& user, const CString& project, const CString& node, const CString& system);
    // Whether the document works as `user` in `project` (project "" = any).
    bool Confirm(const CString& user, const CString& project);
    // A locked document keeps its frames open against the user's closing while its client needs it.
    bool Lock(bool lock);
    BOOL IsLockedByClient() const { return m_bClientLock; }
    // The window id of the document's first frame, 0 without one.
    std::int32_t GetFrameHandle();

protected:
    // The item text that was handed over by Initialize for the system, for documents that connect to it.
    const CString& GetRequestedSystem() const { return m_strRequestedSystem; }
    const CString& GetRequestedNode() const { return m_strRequestedNode; }

private:
    int m_flags = 0;
    BOOL m_bLoggedOn = FALSE;
    BOOL m_bClientLock = FALSE;
    CString m_strItemText;
    CString m_strRequestedUser;
    CString m_strRequestedProject;
    CString m_strRequestedNode;
    CString m_strRequestedSystem;
};
