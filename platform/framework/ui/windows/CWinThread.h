// A thread of the program with a message queue of its own. AfxBeginThread creates the thread object
// (by run-time class, or around a thread function) and starts it; the thread runs InitInstance, then
// Run, which takes the thread's posted messages to its message map (ON_THREAD_MESSAGE) until WM_QUIT,
// and ends with ExitInstance. The thread deletes its object when it ends unless m_bAutoDelete is FALSE.
//
// Windows live on the GUI thread only (Qt widgets cannot live elsewhere): a worker reaches them by
// handle through PostMessage, IsWindow and FromHandle, which are safe from any thread.
#pragma once

#include <framework/core/CoreTypes.h>
#include <framework/ui/windows/CCmdTarget.h>
#include <framework/ui/windows/MessageMap.h>
#include <functional>
#include <memory>

struct MSG;

using AFX_THREADPROC = UINT (*)(void* pParam);

inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr DWORD CREATE_SUSPENDED = 0x4;
inline constexpr DWORD STILL_ACTIVE = 259;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    // A worker thread that runs the function with the parameter and ends with its answer.
    CWinThread(AFX_THREADPROC pfnThreadProc, void* pParam);
    // Waits for a thread that is still running (only an object that does not delete itself can be
    // deleted from outside).
    ~CWinThread() override;

    // Starts the thread, or prepares it to start at ResumeThread with CREATE_SUSPENDED.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, void* lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    int GetThreadPriority() const { return m_nPriority; }
    BOOL SetThreadPriority(int nPriority);

    // On the thread. InitInstance answering FALSE ends the thread after ExitInstance.
    virtual BOOL InitInstance();
    virtual int Run();
    // Answers the thread's exit code: the WM_QUIT code that ended Run.
    virtual int ExitInstance();
    // Sees each thread message before the message map; TRUE eats it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Waits for the next thread message and handles it; FALSE when it was WM_QUIT.
    BOOL PumpMessage();
    BOOL HasPendingMessage() const;

    // From any thread; FALSE once the thread has ended.
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Stand-ins for waiting on the thread's handle and GetExitCodeThread, for an object with
    // m_bAutoDelete FALSE. Wait answers FALSE when the time ran out.
    BOOL WaitForExit(DWORD dwMilliseconds = INFINITE);
    DWORD GetExitCode() const;

    BOOL m_bAutoDelete = TRUE;
    DWORD m_nThreadID = 0;
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    void* m_pThreadParams = nullptr;

private:
    friend BOOL PostThreadMessage(DWORD idThread, UINT message, WPARAM wParam, LPARAM lParam);
    void ThreadMain();
    void DispatchThreadMessage(MSG& msg);
    void Finish(DWORD exitCode, bool deleteObject);

    struct Impl;
    std::unique_ptr<Impl> d;
    int m_nPriority = THREAD_PRIORITY_NORMAL;
    int m_nQuitCode = 0;
};

CWinThread* AfxBeginThread(const CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, void* pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);
// Ends the calling thread now with the exit code; its object is deleted when bDelete and m_bAutoDelete.
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// The CWinThread running the calling thread; nullptr on the GUI thread.
CWinThread* AfxGetThread();
BOOL PostThreadMessage(DWORD idThread, UINT message, WPARAM wParam, LPARAM lParam);

// A thread message: void OnX(WPARAM, LPARAM)
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                \
    {static_cast<UINT>(message), 0, 0, 0, nullptr, [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {               \
         std::invoke(memberFxn, KW_MSG_THIS(t), c.wParam, c.lParam);                                         \
         return true;                                                                                        \
     }},
