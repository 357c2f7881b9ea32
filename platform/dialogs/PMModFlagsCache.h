// The modification flags of the processing methods the review has in use, one per method, owned here.
#pragma once

#include <dialogs/PMModFlags.h>
#include <framework/core/CString.h>
#include <framework/core/MObArray.h>

class PMModFlagsCache : public MTypedPtrArray<PMModFlags*>
{
public:
    explicit PMModFlagsCache(bool owns = true) : MTypedPtrArray<PMModFlags*>(owns) {}

    // Takes the flags over.
    void AddFlags(PMModFlags* flags) { Add(flags); }
    // The flags of the method, or of the method with that id and name; null when none.
    PMModFlags* GetFlags(const ProcMeth* method) const;
    PMModFlags* GetFlags(quint32 id, const CString& name) const;
    // Whether flags from `start` on belong to the method (or id and name); their index when asked for.
    // A negative start is an invalid argument.
    bool Find(const ProcMeth* method, int* index = nullptr, int start = 0) const;
    bool Find(quint32 id, const CString& name, int* index = nullptr, int start = 0) const;
    // Removes the method's flags and deletes them.
    void Dump(const ProcMeth* method);
};
