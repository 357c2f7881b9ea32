// The saved peak tables of undo or redo: before an action changes a result's peaks, the acting code
// pushes them; undo pops them back. Index 0 of the review's stacks is the top; here the top is simply
// the last pushed. There is no depth limit, as the review empties its stacks on every larger change.
#pragma once

#include <framework/core/CString.h>
#include <model/data/Result.h>
#include <vector>

class IntegrationStack
{
public:
    explicit IntegrationStack(CString name) : m_name(std::move(name)) {}

    const CString& GetName() const { return m_name; }
    bool IsEmpty() const { return m_entries.empty(); }
    std::size_t GetSize() const { return m_entries.size(); }

    // Saves the result's peaks and processing stamp; kind is the action about to run (0-9).
    void Push(const Result& result, int kind);
    // Puts the top state back into the result and takes it off: PROC_STACK_EMPTY when there is none.
    int Pop(Result& result);
    // The top entry's kind, 0 when the stack is empty.
    int GetTopKind() const;
    void DropTop();
    void RemoveAll() { m_entries.clear(); }

private:
    struct Entry
    {
        Peaks peaks;
        quint32 procMethId;
        CString procMethName;
        quint32 calibId;
        int resultKind;
        int kind;
    };

    CString m_name;
    std::vector<Entry> m_entries;
};
