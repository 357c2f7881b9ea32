/*
 * Takes and releases edit marks for whole sets or single methods and remembers, by kind and name,
 * which ones another user holds. Marking and releasing end in the private mark and unmark, which
 * skip unnamed methods and keep that map up to date. Release depends on the map: a method found
 * there is only forgotten, any other is released in the model.
 */
#include "MethodSetMarks.h"

#include <algorithm>
#include <model/data/MethSet.h>
#include <model/data/Method.h>

MethodSetMarks::MethodSetMarks(const CString& untitled) : m_untitled(untitled) {}

namespace {

// The methods a set names, with their kinds; the set itself last, so that it is marked after its parts.
std::vector<std::pair<CString, int>> namedMethodsOf(const MethSet& set)
{
    // Empty names may enter the list, since mark and unmark pass over them.
    std::vector<std::pair<CString, int>> methods{{set.instMethName, Method::kInstrumentMethod},
                                                 {set.defaultProcMethName, Method::kProcessingMethod}};
    for (const MethSetLine& line : set.lines)
        methods.emplace_back(line.procMethName, Method::kProcessingMethod);
    methods.emplace_back(set.GetName(), Method::kMethodSet);
    return methods;
}

} // namespace

CString MethodSetMarks::Lock(const MethSet& set, const CString& user)
{
    QStringList held;
    for (const auto& [name, kind] : namedMethodsOf(set)) {
        if (mark(name, kind, user) != Method::kHeldByOther)
            continue;
        const QString text =
            QStringLiteral("%1 (%2)").arg(name.toQString(), HolderOf(name, kind).toQString());
        // Two lines may name the same processing method, which is then reported once.
        if (!held.contains(text))
            held.append(text);
    }
    return CString(held.join(u'\n'));
}

void MethodSetMarks::Unlock(const MethSet& set, const CString& user)
{
    for (const auto& [name, kind] : namedMethodsOf(set))
        unmark(name, kind, user);
}

CString MethodSetMarks::Relock(const MethSet* previous, const MethSet& next, const CString& user)
{
    // New marks come first. If the old set names A and B and the new one B and C, then B and C are
    // marked and only A is released.
    const CString held = Lock(next, user);
    if (previous == nullptr)
        return held;
    const std::vector<std::pair<CString, int>> kept = namedMethodsOf(next);
    for (const auto& method : namedMethodsOf(*previous)) {
        if (std::find(kept.begin(), kept.end(), method) == kept.end())
            unmark(method.first, method.second, user);
    }
    return held;
}

int MethodSetMarks::Replace(const CString& previous, const CString& next, int kind, const CString& user)
{
    // With an unchanged name there is nothing to move, and the release below would drop the mark
    // just asked for.
    if (previous == next && !IsUntitledName(next))
        return mark(next, kind, user);
    const int result = IsUntitledName(next) ? Method::kMarked : mark(next, kind, user);
    // Only a refused mark keeps the previous one. An untitled `next` counts as marked, so the
    // previous mark is released then too, as it is when another user holds `next`.
    if (result != Method::kMarkRefused)
        unmark(previous, kind, user);
    return result;
}

bool MethodSetMarks::Names(const MethSet& set, const CString& name, int kind)
{
    const std::vector<std::pair<CString, int>> named = namedMethodsOf(set);
    return std::find(named.begin(), named.end(), std::pair<CString, int>(name, kind)) != named.end();
}

CString MethodSetMarks::HolderOf(const CString& name, int kind) const
{
    const auto found = m_heldByOthers.find({kind, name.toQString()});
    return found != m_heldByOthers.end() ? found->second : CString();
}

int MethodSetMarks::mark(const CString& name, int kind, const CString& user)
{
    if (IsUntitledName(name))
        return Method::kMarked;
    CString holder;
    const int result = Method::MarkForEdit(name, kind, user, &holder);
    // A mark obtained later clears the remembered holder, so HolderOf answers empty again. Other
    // results leave the map unchanged.
    if (result == Method::kHeldByOther)
        m_heldByOthers[{kind, name.toQString()}] = holder;
    else if (result == Method::kMarked)
        m_heldByOthers.erase({kind, name.toQString()});
    return result;
}

void MethodSetMarks::unmark(const CString& name, int kind, const CString& user)
{
    if (IsUntitledName(name))
        return;
    // A method another user holds was never ours to release; forget only that it is held.
    if (m_heldByOthers.erase({kind, name.toQString()}) == 0)
        Method::UnMarkForEdit(name, kind, user);
}
