// What a call into a page's script answers. A page function that is missing and one that answers
// nothing are different outcomes: callers keep their data in the first case and may refuse in the second.
#pragma once

#include <QVariant>

namespace kw::web {

enum class ScriptStatus
{
    Ok,          // the function ran; value holds what it returned (invalid for undefined)
    NoPage,      // no page has finished loading since the last navigation
    NoFunction,  // the page has no function of that name
    ScriptError, // the function threw
    TimedOut,    // no answer within the host's time-out; a later answer is dropped
    Busy         // another synchronous call is still waiting for its page
};

struct ScriptResult
{
    ScriptStatus status = ScriptStatus::NoPage;
    QVariant value;

    bool ok() const { return status == ScriptStatus::Ok; }
    // The page answered a string (possibly empty).
    bool hasString() const { return ok() && value.typeId() == QMetaType::QString; }
};

} // namespace kw::web
