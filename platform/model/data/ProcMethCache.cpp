/*
 * Keeps fetched processing methods in a pointer array so that repeated requests get the same
 * object. Lookups scan the array from the front and fall back to Method::FetchPoly, whose result
 * passes through keep before it is shared. Dump and DumpCache end the life of pointers handed out
 * earlier.
 */
#include <base/data/ProjectContext.h>
#include <model/data/ProcMethCache.h>
#include <model/data/ProcMethParams.h>

ProcMethCache::ProcMethCache(bool readOnly, bool owns) : MTypedPtrArray<ProcMeth*>(owns), m_readOnly(readOnly)
{
}

void ProcMethCache::Add(ProcMeth* method)
{
    if (method != nullptr)
        CTypedPtrArray<MObArray, ProcMeth*>::Add(method);
}

void ProcMethCache::Dump(ProcMeth* method)
{
    int index = -1;
    if (method != nullptr && FindKey(method, &index))
        DeleteAt(index);
}

void ProcMethCache::DumpCache()
{
    DeleteAll();
}

ProcMeth* ProcMethCache::FindProcMethod(const CString& name, quint32 id, bool anyId) const
{
    for (int i = 0; i < GetSize(); ++i) {
        ProcMeth* method = GetAt(i);
        if (method->GetName() == name && (anyId || method->GetId() == id))
            return method;
    }
    return nullptr;
}

ProcMeth* ProcMethCache::GetProcMethod(const CString& name)
{
    // Asking for the current id first keeps a cached older version from being returned: with id 12
    // cached under the name and 15 now current, 15 is fetched and added beside 12.
    const quint32 current = Method::IdFromName(name, Method::kProcessingMethod);
    if (ProcMeth* cached = FindProcMethod(name, current))
        return cached;
    return keep(Method::FetchPoly(name, Method::kProcessingMethod));
}

ProcMeth* ProcMethCache::GetProcMethod(quint32 id)
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i)->GetId() == id)
            return GetAt(i);
    return keep(Method::FetchPoly(id));
}

void ProcMethCache::MoveToFront(ProcMeth* method)
{
    int index = -1;
    if (!FindKey(method, &index) || index == 0)
        return;
    // RemoveAt takes the pointer out without deleting the method, unlike DeleteAt in Dump, so it
    // can go back in at the head.
    RemoveAt(index);
    InsertAt(0, method);
}

ProcMeth* ProcMethCache::keep(std::unique_ptr<Method> fetched)
{
    auto* method = dynamic_cast<ProcMeth*>(fetched.get());
    if (method == nullptr)
        return nullptr;
    // Ownership leaves the unique_ptr once the cast has succeeded; a fetched method of another
    // kind is deleted by it on the null return above.
    fetched.release();
    Add(method);
    return method;
}

bool ProcMethCache::CheckProcMethodIntegrationAlgorithm(const ProcMeth* method, bool processing)
{
    if (method == nullptr)
        return true;
    ProcMethParams params;
    // A method with format 0 and no parameter bytes decodes to the defaults, so it does not count
    // as unreadable.
    if (ProcMethParams::Decode(*method, params) != 0)
        return !processing;
    if (params.intAlgorithm == 0)
        return true;
    const ProjectContext* context = ProjectContext::Current();
    // Without a current project, a nonzero algorithm is refused.
    return context != nullptr && context->AllowTarnwick();
}
