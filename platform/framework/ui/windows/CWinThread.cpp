/*
 * Runs thread objects on Qt threads and passes messages to them by numeric id. Starting an object
 * enters it in a shared table; ThreadMain then runs either the given function or InitInstance and
 * the message loop, and Finish takes the object out again. An object that deletes itself leaves
 * its Qt thread in the table's list for later removal, while one that stays records its exit code
 * and wakes WaitForExit. Posting and leaving use the table's mutex; each object's end state has a
 * mutex of its own.
 */
#include "CWinThread.h"

#include "CWnd.h"
#include "ThreadMessageQueue.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtDebug>
#include <condition_variable>
#include <framework/core/Exceptions.h>
#include <mutex>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

// Set for the length of ThreadMain, so it is null on the main thread and on threads not started
// here.
thread_local CWinThread* t_current = nullptr;

// Thrown by AfxEndThread and caught where the thread began, so the thread's stack unwinds.
struct ThreadEnd
{
    DWORD exitCode;
    bool deleteObject;
};

class Runner : public QThread
{
public:
    explicit Runner(std::function<void()> body) : m_body(std::move(body)) {}

protected:
    void run() override { m_body(); }

private:
    std::function<void()> m_body;
};

// The live threads by id: posting looks a thread up and queues under the same lock that a thread
// takes to leave, so a message never reaches a thread object that is being deleted.
struct Threads
{
    std::mutex mutex;
    std::unordered_map<DWORD, CWinThread*> byId;
    DWORD nextId = 1;
    // Qt threads of objects that deleted themselves: a thread cannot delete its own QThread, so the
    // next start, or the program's end, does.
    std::vector<std::unique_ptr<QThread>> ended;

    ~Threads()
    {
        for (auto& thread : ended) {
            // Destroying a QThread that is still running is fatal in Qt, so each gets up to one
            // second to end first.
            if (!thread->wait(QDeadlineTimer(1000))) {
                (void)thread.release(); // still running at exit: leave it to the system
            }
        }
    }

    void reapFinished()
    {
        std::lock_guard lock(mutex);
        // A thread that has listed itself here may still be leaving its last function; it stays
        // until Qt reports it finished.
        std::erase_if(ended, [](const std::unique_ptr<QThread>& t) { return t->isFinished(); });
    }
};

Threads& threads()
{
    static Threads t;
    return t;
}

QThread::Priority qtPriority(int nPriority)
{
    // Both ends are clamped and the steps between go by sign: -1 gives LowPriority, 0
    // NormalPriority and 1 HighPriority.
    if (nPriority <= THREAD_PRIORITY_LOWEST) {
        return QThread::LowestPriority;
    }
    if (nPriority >= THREAD_PRIORITY_HIGHEST) {
        return QThread::HighestPriority;
    }
    return nPriority < 0   ? QThread::LowPriority
           : nPriority > 0 ? QThread::HighPriority
                           : QThread::NormalPriority;
}

} // namespace

struct CWinThread::Impl
{
    std::unique_ptr<QThread> runner;
    kw::ui::ThreadMessageQueue queue;
    // Guards exitCode and ended, which the thread writes while others read or wait.
    mutable std::mutex mutex;
    std::condition_variable endedChanged;
    DWORD exitCode = STILL_ACTIVE;
    bool ended = false; // a thread may answer STILL_ACTIVE itself
    bool suspended = false;
};

CWinThread::CWinThread() : d(std::make_unique<Impl>()) {}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, void* pParam) : CWinThread()
{
    m_pfnThreadProc = pfnThreadProc;
    m_pThreadParams = pParam;
}

CWinThread::~CWinThread()
{
    {
        Threads& all = threads();
        std::lock_guard lock(all.mutex);
        // The pointer is compared as well, so an object cannot remove an entry that belongs to
        // another one.
        if (const auto it = all.byId.find(m_nThreadID); it != all.byId.end() && it->second == this) {
            all.byId.erase(it); // made but never started
        }
    }
    // Null if the thread is deleting itself, as Finish has moved the runner out. Otherwise the
    // destructor waits without limit, since the running thread still uses this object.
    if (d->runner != nullptr) {
        d->runner->wait();
    }
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, void*)
{
    // An object starts one thread at most; a second call changes nothing.
    if (d->runner != nullptr) {
        return FALSE;
    }
    Threads& all = threads();
    all.reapFinished();
    {
        // Entered before the start, so messages can be posted to a thread that is suspended or has
        // not reached its loop; they wait in its queue.
        std::lock_guard lock(all.mutex);
        m_nThreadID = all.nextId++;
        all.byId[m_nThreadID] = this;
    }
    d->runner = std::make_unique<Runner>([this] { ThreadMain(); });
    if (nStackSize != 0) {
        d->runner->setStackSize(nStackSize);
    }
    // Suspended means that the Qt thread is not started at all until ResumeThread.
    d->suspended = (dwCreateFlags & CREATE_SUSPENDED) != 0;
    if (!d->suspended) {
        // No member may be used after this: a short thread that deletes its object can be done
        // before this function returns.
        d->runner->start(qtPriority(m_nPriority));
    }
    return TRUE;
}

DWORD CWinThread::ResumeThread()
{
    if (d->runner == nullptr || !d->suspended) {
        return 0;
    }
    // Cleared before the start for the same reason. The result 1 means this call started the
    // thread; 0 means there was nothing to resume.
    d->suspended = false;
    d->runner->start(qtPriority(m_nPriority));
    return 1;
}

BOOL CWinThread::SetThreadPriority(int nPriority)
{
    // Only stored here and read when the thread starts, so it has to be set before CreateThread,
    // or before ResumeThread for a suspended thread.
    m_nPriority = nPriority;
    return TRUE;
}

void CWinThread::ThreadMain()
{
    t_current = this;
    DWORD exitCode = 0;
    bool deleteObject = true;
    try {
        if (m_pfnThreadProc != nullptr) {
            exitCode = m_pfnThreadProc(m_pThreadParams);
        } else {
            // If InitInstance returns FALSE, the loop is skipped and ExitInstance supplies the
            // exit code. The default does just that, so a derived class that wants messages must
            // return TRUE.
            exitCode = static_cast<DWORD>(InitInstance() ? Run() : ExitInstance());
        }
    } catch (const ThreadEnd& end) {
        exitCode = end.exitCode;
        // Can keep an object that would delete itself, but cannot force deletion, because
        // m_bAutoDelete must be set too.
        deleteObject = end.deleteObject;
    } catch (const CException& e) {
        qWarning("A thread ended on an exception: %s", e.GetErrorMessage().GetString());
        exitCode = static_cast<DWORD>(-1);
    } catch (const std::exception& e) {
        qWarning("A thread ended on an exception: %s", e.what());
        exitCode = static_cast<DWORD>(-1);
    }
    t_current = nullptr;
    // Has to be the last statement, as the object may be gone when it returns.
    Finish(exitCode, deleteObject && m_bAutoDelete);
}

void CWinThread::Finish(DWORD exitCode, bool deleteObject)
{
    Threads& all = threads();
    {
        std::lock_guard lock(all.mutex);
        // Leaves the table before anything is freed, so from here on posting to this id returns
        // FALSE.
        all.byId.erase(m_nThreadID);
        if (deleteObject) {
            // Moved out before the delete, or the destructor would wait for the very thread it
            // runs on.
            all.ended.push_back(std::move(d->runner));
        }
    }
    if (deleteObject) {
        delete this;
        return;
    }
    // Notifies under the lock: the waiter may delete this object as soon as its wait returns.
    std::lock_guard lock(d->mutex);
    d->exitCode = exitCode;
    d->ended = true;
    d->endedChanged.notify_all();
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    while (PumpMessage()) {
    }
    // The default ExitInstance returns the wParam of the quit message, which PumpMessage has
    // stored.
    return ExitInstance();
}

int CWinThread::ExitInstance()
{
    return m_nQuitCode;
}

BOOL CWinThread::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    MSG msg = d->queue.take();
    if (msg.message == WM_QUIT) {
        m_nQuitCode = static_cast<int>(msg.wParam);
        return FALSE;
    }
    if (!PreTranslateMessage(&msg)) {
        DispatchThreadMessage(msg);
    }
    return TRUE;
}

BOOL CWinThread::HasPendingMessage() const
{
    return d->queue.hasPending() ? TRUE : FALSE;
}

void CWinThread::DispatchThreadMessage(MSG& msg)
{
    // Thread messages go through the message map by number; one without an entry is dropped.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(msg.message);
    if (entry == nullptr) {
        return;
    }
    AFX_MSGCALL call;
    call.message = msg.message;
    call.wParam = msg.wParam;
    call.lParam = msg.lParam;
    entry->pfn(this, call);
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
}

BOOL CWinThread::WaitForExit(DWORD dwMilliseconds)
{
    std::unique_lock lock(d->mutex);
    // Tests the flag and not the exit code, so it copes with stray wake-ups and with a thread that
    // ended before the wait began. Use it only on objects that do not delete themselves: for those
    // that do, Finish frees the object without setting the flag. A time-out returns FALSE.
    auto done = [this] { return d->ended; };
    if (dwMilliseconds == INFINITE) {
        d->endedChanged.wait(lock, done);
        return TRUE;
    }
    return d->endedChanged.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), done) ? TRUE : FALSE;
}

DWORD CWinThread::GetExitCode() const
{
    std::lock_guard lock(d->mutex);
    // STILL_ACTIVE until Finish has stored the result.
    return d->exitCode;
}

CWinThread* AfxBeginThread(const CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, void* lpSecurityAttrs)
{
    CObject* object = pThreadClass != nullptr ? pThreadClass->CreateObject() : nullptr;
    // A class that does not derive from CWinThread gives null here, and the object made from it is
    // deleted again.
    auto* thread = dynamic_cast<CWinThread*>(object);
    if (thread == nullptr) {
        delete object;
        return nullptr;
    }
    thread->SetThreadPriority(nPriority);
    if (!thread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
        delete thread;
        return nullptr;
    }
    // With m_bAutoDelete set the pointer is valid only until the thread ends, which may be at
    // once. A caller that must set the object up first starts it with CREATE_SUSPENDED.
    return thread;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, void* pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, void* lpSecurityAttrs)
{
    if (pfnThreadProc == nullptr) {
        return nullptr;
    }
    auto* thread = new CWinThread(pfnThreadProc, pParam);
    thread->SetThreadPriority(nPriority);
    if (!thread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

void AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    // Relies on the catch in ThreadMain, so call it only on a thread started here. Destructors on
    // the way run, but a catch-all handler in between would stop the exit.
    throw ThreadEnd{nExitCode, bDelete != FALSE};
}

CWinThread* AfxGetThread()
{
    return t_current;
}

BOOL PostThreadMessage(DWORD idThread, UINT message, WPARAM wParam, LPARAM lParam)
{
    Threads& all = threads();
    std::lock_guard lock(all.mutex);
    const auto it = all.byId.find(idThread);
    if (it == all.byId.end()) {
        return FALSE;
    }
    MSG msg;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Still under the table's lock, which Finish needs before it can delete the object, so the
    // queue exists for the whole call.
    it->second->d->queue.post(msg);
    return TRUE;
}
