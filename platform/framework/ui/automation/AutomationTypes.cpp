/*
 * Maps a call outcome to a fixed English phrase; the pointer refers to a string literal, so a
 * caller may keep it and must not free it.
 */
#include "AutomationTypes.h"

namespace automation {

const char* StatusText(Status status)
{
    switch (status) {
    case Ok:
        return "ok";
    case NotAttached:
        return "no object attached";
    case ServerGone:
        return "the program has ended";
    case NoReply:
        return "the program did not answer in time";
    case AccessDenied:
        return "access denied";
    case MemberNotFound:
        return "no such member";
    case TypeMismatch:
        return "the arguments do not fit the member";
    case Failed:
        return "the call failed";
    case NameNotFound:
        return "no program is registered under that name";
    case StartFailed:
        return "the program could not be started";
    case NameTaken:
        return "the name is already registered";
    case Busy:
        return "the program stayed busy (a dialog open or a task running) and did not take the call in time";
    }
    // Reached only by a number that is no enumerator. The switch has no default, so a compiler
    // that checks enum switches can report a status added without a phrase.
    return "unknown status";
}

} // namespace automation
