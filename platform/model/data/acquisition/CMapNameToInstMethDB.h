// The instrument methods a run needs, fetched once each by name and kept for the run's checks, its
// instrument matching and the queue entry.
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <model/data/InstMeth.h>
#include <vector>

class CMapNameToInstMethDB
{
public:
    // The method of that name, fetched from the database the first time; null (and `status` set to the
    // fetch's code) when there is none.
    InstMeth* Fetch(const CString& name, int* status = nullptr);
    // The method of that name if it was fetched, else null.
    InstMeth* Lookup(const CString& name) const;
    // The fetched methods, in the order they were first asked for.
    const std::vector<std::unique_ptr<InstMeth>>& Methods() const { return m_methods; }
    bool IsEmpty() const { return m_methods.empty(); }

private:
    std::vector<std::unique_ptr<InstMeth>> m_methods;
};
