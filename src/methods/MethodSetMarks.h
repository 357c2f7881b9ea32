// The edit marks the method editor holds: one per method of the method set it shows (the set, its
// instrument method, its default processing method and the processing methods of its lines). A method
// another user marked first stays readable but not storable here: the editor remembers who holds it.
#pragma once

#include <framework/core/CString.h>
#include <map>
#include <utility>

class MethSet;

class MethodSetMarks
{
public:
    // `untitled` is the name an unnamed method shows; unnamed methods are never marked.
    explicit MethodSetMarks(const CString& untitled);

    bool IsUntitledName(const CString& name) const { return name.IsEmpty() || name == m_untitled; }

    // Marks the named methods of `set` for `user`. Answers the methods another user holds, as
    // "name (holder)" texts joined by line breaks; empty when every mark is the user's.
    CString Lock(const MethSet& set, const CString& user);
    // Releases `user`'s marks of the named methods of `set`.
    void Unlock(const MethSet& set, const CString& user);
    // Marks `next` as Lock does, then releases the marks of `previous` (when given) that `next` does not
    // share, so that a method both sets name stays marked throughout.
    CString Relock(const MethSet* previous, const MethSet& next, const CString& user);
    // Moves a single method's mark from `previous` to `next` (a pane replacing the method it shows). The
    // previous mark is released only once the next method's mark was asked for successfully, so a failed
    // replacement leaves the previous method marked. Answers Method::MarkForEdit's result for `next`.
    int Replace(const CString& previous, const CString& next, int kind, const CString& user);

    // Whether `set` names the method (the set itself included), whose mark then goes with the set's.
    static bool Names(const MethSet& set, const CString& name, int kind);

    // Who else holds the mark of a method this editor shows; empty when the user may store it.
    CString HolderOf(const CString& name, int kind) const;

private:
    int mark(const CString& name, int kind, const CString& user);
    void unmark(const CString& name, int kind, const CString& user);

    CString m_untitled;
    std::map<std::pair<int, QString>, CString> m_heldByOthers;
};
