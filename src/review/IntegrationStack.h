// The review's integration undo or redo stack: before an action changes an entry's result in place, the
// acting code saves the entry's state (its result's whole family and its processing state); popping puts
// that state back into the entries. Index 0 is the top; there is no depth limit, as the review empties
// its stacks on every change that reaches beyond one family.
#pragma once

#include "IntegrationStackEntry.h"

#include <framework/core/CString.h>
#include <framework/core/MObArray.h>

class RvData;
class RvDatas;

class IntegrationStack : public MTypedPtrArray<IntegrationStackEntry*>
{
public:
    explicit IntegrationStack(CString name)
        : MTypedPtrArray<IntegrationStackEntry*>(true), m_name(std::move(name))
    {
    }

    const CString& GetName() const { return m_name; }

    // Saves the entry's state on top; kind is the action about to run (0-9). Nothing without a result.
    void Push(RvData* entry, int kind, int entryPos);
    // Takes the top state off and writes it into the entries from entryPos on (the family's main entry
    // first); answers the entry at the saved position (else at entryPos), or null when entryPos is not an
    // entry or the stack is empty.
    RvData* Pop(int entryPos, RvDatas& entries);
    // The top entry's kind, 0 when the stack is empty.
    int GetTopKind() const;
    void DropTop();

private:
    CString m_name;
};
