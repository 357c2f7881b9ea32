/*
 * Caches instrument methods under the name of the method set that leads to them. Find fills the
 * map on demand, and Refresh compares the stored ids with the current ones and swaps or drops
 * stale entries. The map owns the methods, so a pointer from Find holds only until a Refresh
 * replaces or drops that entry.
 */
#include "InstrumentMethodCache.h"

#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>

namespace {

// The cast comes before the release, so a fetched method of another type is still owned by fetched
// and gets deleted.
std::unique_ptr<InstMeth> fetchInstrumentMethodCache(const CString& name)
{
    std::unique_ptr<Method> fetched = Method::FetchPoly(name, Method::kInstrumentMethod);
    if (auto* method = dynamic_cast<InstMeth*>(fetched.get())) {
        fetched.release();
        return std::unique_ptr<InstMeth>(method);
    }
    return nullptr;
}

} // namespace

InstrumentMethodCache::InstrumentMethodCache() = default;
InstrumentMethodCache::~InstrumentMethodCache() = default;

const InstMeth* InstrumentMethodCache::Find(const CString& methodSetName)
{
    if (methodSetName.IsEmpty())
        return nullptr;
    if (auto it = m_methods.find(methodSetName); it != m_methods.end())
        return it->second.get();
    const std::unique_ptr<Method> set = Method::FetchPoly(methodSetName, Method::kMethodSet);
    const auto* methodSet = dynamic_cast<const MethSet*>(set.get());
    if (methodSet == nullptr || !methodSet->HasRealInstMeth())
        return nullptr;
    // Failures are not stored, so the next Find for the same name fetches again.
    std::unique_ptr<InstMeth> method = fetchInstrumentMethodCache(methodSet->GetInstMethName());
    if (!method)
        return nullptr;
    return m_methods.emplace(methodSetName, std::move(method)).first->second.get();
}

std::vector<quint32> InstrumentMethodCache::Refresh()
{
    std::vector<quint32> replaced;
    for (auto it = m_methods.begin(); it != m_methods.end();) {
        const InstMeth& cached = *it->second;
        const quint32 current = Method::GetCurrentId(cached.GetName(), Method::kInstrumentMethod);
        // An id of 0 keeps the cached copy, just as an unchanged id does.
        if (current == 0 || current == cached.GetId()) {
            ++it;
            continue;
        }
        // The id has to be read first, because the assignment or erase below destroys the object
        // that cached refers to.
        replaced.push_back(cached.GetId());
        std::unique_ptr<InstMeth> fresh = fetchInstrumentMethodCache(cached.GetName());
        if (fresh) {
            it->second = std::move(fresh);
            ++it;
        } else {
            it = m_methods.erase(it);
        }
    }
    return replaced;
}
