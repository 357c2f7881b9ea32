#include "SyncScriptCall.h"

#include <QEventLoop>
#include <QTimer>
#include <framework/core/IncomingCallGate.h>
#include <memory>
#include <optional>

namespace kw::web::SyncScriptCall {

namespace {

// One flag for every host: waits nest as Qt loops do, so a wait opened inside another could not return
// before the inner one ends, whichever host answered first.
bool g_waiting = false;

struct Wait
{
    QEventLoop loop;
    std::optional<ScriptResult> answer;
};

class WaitingMark
{
public:
    WaitingMark() { g_waiting = true; }
    ~WaitingMark() { g_waiting = false; }
    WaitingMark(const WaitingMark&) = delete;
    WaitingMark& operator=(const WaitingMark&) = delete;
};

} // namespace

ScriptResult Run(const std::function<void(Answer)>& start, int timeoutMs)
{
    if (g_waiting) {
        return ScriptResult{ScriptStatus::Busy, {}};
    }
    const WaitingMark mark;
    auto wait = std::make_shared<Wait>();
    start([weak = std::weak_ptr<Wait>(wait)](const ScriptResult& result) {
        if (const auto w = weak.lock(); w && !w->answer) {
            w->answer = result;
            w->loop.quit();
        }
    });
    if (!wait->answer) {
        // Calls from other programs wait too: the data exchange around this call is half done.
        const IncomingCallGate::Hold waiting;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &wait->loop, &QEventLoop::quit);
        deadline.start(timeoutMs);
        wait->loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return wait->answer.value_or(ScriptResult{ScriptStatus::TimedOut, {}});
}

bool Waiting()
{
    return g_waiting;
}

} // namespace kw::web::SyncScriptCall
