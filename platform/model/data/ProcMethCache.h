// The processing methods a review has in use, owned by the cache: a method is fetched once and then
// shared by every entry that names it. Others borrow the methods and give them up only through the cache.
#pragma once

#include <framework/core/MObArray.h>
#include <model/data/ProcMeth.h>

class ProcMethCache : public MTypedPtrArray<ProcMeth*>
{
public:
    // `readOnly`: the methods are not marked for edit when fetched; the cache always owns its methods.
    explicit ProcMethCache(bool readOnly = false, bool owns = true);

    // Appends the method; the cache owns it from now on.
    void Add(ProcMeth* method);
    // Takes the method out of the cache and deletes it; nothing when the cache does not hold it.
    void Dump(ProcMeth* method);
    // Deletes every method.
    void DumpCache();
    // The cached method of that name and id (any id when `anyId`), or null.
    ProcMeth* FindProcMethod(const CString& name, quint32 id, bool anyId = false) const;
    // The cached method of that name (the current version) or id; when the cache has none, the stored one,
    // fetched and added. Null when there is no such processing method.
    ProcMeth* GetProcMethod(const CString& name);
    ProcMeth* GetProcMethod(quint32 id);
    // Moves a cached method to the head, as the one used most recently.
    void MoveToFront(ProcMeth* method);

    bool IsReadOnly() const { return m_readOnly; }

    // Whether the method's integration algorithm may be used here: the classic one always, the branded
    // ones only in a project that allows them. A method whose parameters cannot be read is refused when
    // `processing`, since processing would fail on it anyway.
    static bool CheckProcMethodIntegrationAlgorithm(const ProcMeth* method, bool processing);

private:
    ProcMeth* keep(std::unique_ptr<Method> fetched);

    bool m_readOnly;
};
