/*
 * Looks flags up by a linear search that the two Find overloads share, each supplying its own
 * match test. GetFlags and Dump build on Find with the default start of 0, so they act on the
 * first match.
 */
#include <dialogs/PMModFlagsCache.h>
#include <framework/core/Exceptions.h>
#include <functional>
#include <model/data/ProcMeth.h>

namespace {

bool findIn(const PMModFlagsCache& cache, const std::function<bool(const PMModFlags&)>& matches, int* index,
            int start)
{
    if (start < 0)
        AfxThrowInvalidArgException();
    // A start at or past the end finds nothing, and index is written just on a match. To look for
    // a further match, pass the found index plus one.
    for (int i = start; i < cache.GetSize(); ++i) {
        if (matches(*cache[i])) {
            if (index != nullptr)
                *index = i;
            return true;
        }
    }
    return false;
}

} // namespace

bool PMModFlagsCache::Find(const ProcMeth* method, int* index, int start) const
{
    return findIn(
        *this, [method](const PMModFlags& f) { return f.m_pProcMeth == method; }, index, start);
}

bool PMModFlagsCache::Find(quint32 id, const CString& name, int* index, int start) const
{
    return findIn(
        *this,
        [&](const PMModFlags& f) {
            // Flags without a method are passed over before the pointer is used; id and name must
            // both match.
            return f.m_pProcMeth != nullptr && f.m_pProcMeth->GetId() == id &&
                   f.m_pProcMeth->GetName() == name;
        },
        index, start);
}

PMModFlags* PMModFlagsCache::GetFlags(const ProcMeth* method) const
{
    int index = -1;
    return Find(method, &index) ? GetAt(index) : nullptr;
}

PMModFlags* PMModFlagsCache::GetFlags(quint32 id, const CString& name) const
{
    int index = -1;
    return Find(id, name, &index) ? GetAt(index) : nullptr;
}

void PMModFlagsCache::Dump(const ProcMeth* method)
{
    int index = -1;
    if (Find(method, &index))
        DeleteAt(index);
}
