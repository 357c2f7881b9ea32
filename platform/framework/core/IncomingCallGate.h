// Whether this thread takes an incoming automation call now.
//
// A call served inside a nested loop runs in the middle of the code that opened the loop: a dialog's
// caller half way through its command, a document between two steps of a load, a view between two pages
// of a print. As COM's message filter does, such a call is turned away with "retry later" while any of
// those loops runs, and the calling program sends it again until the loop has ended or its time-out has
// passed. The loops hold the gate for as long as they run (a Hold each), so a dialog, a message box, a
// working window, a print, a tracked menu, a drag or the wait for another program's answer each close it.
//
// Calls that belong to the conversation this thread is waiting on always pass: the program an outgoing
// call waits for may call back on that call's behalf, and refusing it would leave both waiting.
#pragma once

#include <cstdint>
#include <functional>

class IncomingCallGate
{
public:
    using ProcessId = std::int64_t;

    // Closes the gate until destroyed. Holds may end in any order (a working window outlives a dialog).
    class Hold
    {
    public:
        Hold();
        // The wait for an outgoing call: `callee` answers, when first asked, the process waited on, whose
        // calls pass as nested ones.
        explicit Hold(std::function<ProcessId()> callee);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::uint64_t m_id;
    };

    // Opens the gate again inside the holds around it, for a loop whose purpose is to take calls (a start
    // waiting for its client's log-on); a loop nested inside it closes the gate again.
    class Admit
    {
    public:
        Admit();
        ~Admit();
        Admit(const Admit&) = delete;
        Admit& operator=(const Admit&) = delete;

    private:
        std::uint64_t m_id;
    };

    // Whether nothing holds the gate on this thread (no callee needs asking then).
    static bool Open();
    // Whether a top-level call from the process `caller` must be sent again later.
    static bool Refuses(ProcessId caller);
};
