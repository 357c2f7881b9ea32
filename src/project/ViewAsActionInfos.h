// The view-as history of a project window: the steps in order, the one shown (current index, -1 with
// none) and whether a step or a Back/Forward move is under way. The tab strip clears it on every tab
// switch that is not part of such a move, so Back and Forward cover only consecutive view-as steps.
#pragma once

#include "ViewAsActionInfo.h"

class ViewAsActionInfos : public MTypedPtrArray<ViewAsActionInfo*>
{
    DECLARE_SERIAL(ViewAsActionInfos)
public:
    ViewAsActionInfos() : MTypedPtrArray<ViewAsActionInfo*>(true) {}
    ViewAsActionInfos(const ViewAsActionInfos& other) : MTypedPtrArray<ViewAsActionInfo*>(true)
    {
        Assign(other);
    }
    ViewAsActionInfos& operator=(const ViewAsActionInfos& other)
    {
        Assign(other);
        return *this;
    }

    virtual ViewAsActionInfos* Clone() const { return new ViewAsActionInfos(*this); }
    // Deep copy of the entries, the index and the flags; assigning to itself changes nothing.
    virtual void Assign(const ViewAsActionInfos& other);
    void Serialize(CArchive& ar) override;

    // Appends at the end (whatever the current index) and moves the index on by one.
    void Push(ViewAsActionInfo* entry);
    // The entry at the current index, and the one before it; both throw CInvalidArgException when the
    // index is outside the entries.
    ViewAsActionInfo* GetCurrent() const;
    ViewAsActionInfo* GetPrevious() const;
    // Deletes the entries after the current index; with index -1 (all gone) the flags are cleared too.
    void TruncateForward();
    void Clear();

    int currentIndex = -1;
    bool navigating = false;
    bool wentBack = false;
    bool wentForward = false;

private:
    ViewAsActionInfo* entryAt(int index) const;
    void clearFlags() { navigating = wentBack = wentForward = false; }
};
