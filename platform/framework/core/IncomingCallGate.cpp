#include "IncomingCallGate.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

struct Entry
{
    std::uint64_t id;
    bool admits;
    std::function<IncomingCallGate::ProcessId()> callee;
    std::optional<IncomingCallGate::ProcessId> calleeKnown;
};

// Innermost last. Per thread: a worker's own loops never hold up the calls the GUI thread serves.
thread_local std::vector<Entry> t_entries;
thread_local std::uint64_t t_nextId = 1;

std::uint64_t push(bool admits, std::function<IncomingCallGate::ProcessId()> callee)
{
    const std::uint64_t id = t_nextId++;
    t_entries.push_back(Entry{id, admits, std::move(callee), std::nullopt});
    return id;
}

void remove(std::uint64_t id)
{
    std::erase_if(t_entries, [id](const Entry& e) { return e.id == id; });
}

// Whether `caller` is the process that the wait at `index` waits for.
bool isCallee(std::size_t index, IncomingCallGate::ProcessId caller)
{
    if (!t_entries[index].callee) {
        return false;
    }
    if (!t_entries[index].calleeKnown) {
        // Asking goes to the bus, which may handle events and end waits: the list is looked at again.
        const auto ask = t_entries[index].callee;
        const IncomingCallGate::ProcessId known = ask();
        if (index >= t_entries.size()) {
            return false;
        }
        t_entries[index].calleeKnown = known;
    }
    return *t_entries[index].calleeKnown > 0 && *t_entries[index].calleeKnown == caller;
}

} // namespace

IncomingCallGate::Hold::Hold() : m_id(push(false, {})) {}

IncomingCallGate::Hold::Hold(std::function<ProcessId()> callee) : m_id(push(false, std::move(callee))) {}

IncomingCallGate::Hold::~Hold()
{
    remove(m_id);
}

IncomingCallGate::Admit::Admit() : m_id(push(true, {})) {}

IncomingCallGate::Admit::~Admit()
{
    remove(m_id);
}

bool IncomingCallGate::Open()
{
    return t_entries.empty() || t_entries.back().admits;
}

bool IncomingCallGate::Refuses(ProcessId caller)
{
    if (Open()) {
        return false;
    }
    for (std::size_t i = 0; i < t_entries.size(); ++i) {
        if (isCallee(i, caller)) {
            return false;
        }
    }
    return true;
}
