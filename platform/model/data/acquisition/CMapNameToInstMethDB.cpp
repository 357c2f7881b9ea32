/*
 * Keeps instrument methods in a list that owns them, fetching one only when a search by name finds
 * nothing. Returned pointers stay valid while the map lives, since growing the vector moves the
 * owning pointers and not the methods.
 */
#include "CMapNameToInstMethDB.h"

#include <model/data/ModelStatus.h>

InstMeth* CMapNameToInstMethDB::Fetch(const CString& name, int* status)
{
    if (status != nullptr)
        *status = 0;
    if (InstMeth* known = Lookup(name))
        return known;
    int code = 0;
    std::unique_ptr<Method> fetched = Method::FetchPoly(name, Method::kInstrumentMethod, &code);
    auto* method = dynamic_cast<InstMeth*>(fetched.get());
    if (method == nullptr) {
        // A fetch that reports 0 but yields no instrument method becomes MODEL_NOT_FOUND, so null
        // never comes with status 0. Failures are not kept, and the next call fetches again.
        if (status != nullptr)
            *status = code != 0 ? code : MODEL_NOT_FOUND;
        return nullptr;
    }
    fetched.release();
    m_methods.emplace_back(method);
    return method;
}

InstMeth* CMapNameToInstMethDB::Lookup(const CString& name) const
{
    for (const std::unique_ptr<InstMeth>& method : m_methods) {
        if (method->GetName() == name)
            return method.get();
    }
    return nullptr;
}
