// Which archived methods and view filters a paste stores into one target project when names already exist
// there: new names go in; for an existing name the person is asked (copy, copy all, skip, stop, skip all),
// and the "all" answers hold for the rest of that target only, for methods and view filters alike.
// Versioned method types (1, 2, 5) that are not copied still travel, flagged 0, so that the copied objects
// use the target's method of that name.
#pragma once

#include <functional>
#include <interchange/ArchiveCollection.h>
#include <vector>

class MethodNameChoice
{
public:
    // SelectMethodToBeCopied's answers.
    enum Answer
    {
        CopyThis = 0,
        CopyAll = 1,
        SkipThis = 2,
        Stop = 3,
        SkipAll = 4,
    };
    using methinfo = ArchiveCollection::methinfo;
    // Whether the target has a method of the entry's name and type (any case).
    std::function<bool(const methinfo&)> exists;
    // Asks about an existing method; answers one of Answer.
    std::function<int(const methinfo&)> ask;
    // Whether the target's method is locked against replacing; warns the person itself.
    std::function<bool(const methinfo&)> lockedInTarget;
    // A warning with its message id, about an entry (or none).
    std::function<void(int messageId, const methinfo* entry)> warn;

    using viewinfo = ArchiveCollection::viewinfo;
    // Whether the target has a view filter of the entry's name and type (any case).
    std::function<bool(const viewinfo&)> viewFilterExists;
    // Asks about an existing view filter; answers one of Answer.
    std::function<int(const viewinfo&)> askViewFilter;

    // A new target: the "all" answers are forgotten.
    void StartTarget() { m_replaceAll = m_keepAll = false; }
    // The entries to allow; false when the person stopped the paste (`out` is then empty).
    bool Choose(const std::vector<methinfo>& archived, std::vector<methinfo>& out);
    // The view filters to allow; a view filter not copied stays out. False when the person stopped.
    bool ChooseViewFilters(const std::vector<viewinfo>& archived, std::vector<viewinfo>& out);

private:
    static bool isVersioned(const methinfo& entry)
    {
        return entry.type == 1 || entry.type == 2 || entry.type == 5;
    }
    void copy(methinfo entry, std::vector<methinfo>& out);
    void keep(const methinfo& entry, std::vector<methinfo>& out);
    bool m_replaceAll = false;
    bool m_keepAll = false;
};
