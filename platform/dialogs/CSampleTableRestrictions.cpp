/*
 * Collects the functions the proxies report into one list, with a single entry per name whatever
 * its case. OfferFunction is the way in: it raises the summary flags and then merges or appends.
 * The flags are only raised there, so the order of the reports does not affect them.
 */
#include "CSampleTableRestrictions.h"

#include <algorithm>

namespace {

// A template, so that it yields a const iterator to FindFunction and a writable one to
// OfferFunction.
template <class Functions> auto findByName(Functions& functions, const CString& name)
{
    return std::find_if(functions.begin(), functions.end(),
                        [&](const CSampleTableFunction& f) { return f.name.CompareNoCase(name) == 0; });
}

// Must keep the order of the Preparation enum, whose values index it.
constexpr const char* kPreparationNames[CSampleTableRestrictions::kPreparationCount] = {
    "PurgeInjector", "PurgeDetector", "RefreshSyringe", "WashNeedle", "WetPrime", "SysPrep"};

} // namespace

const char* CSampleTableRestrictions::PreparationName(int preparation)
{
    return preparation >= 0 && preparation < kPreparationCount ? kPreparationNames[preparation] : "";
}

int CSampleTableRestrictions::FindPreparation(const CString& name)
{
    for (int i = 0; i < kPreparationCount; ++i) {
        if (name.CompareNoCase(kPreparationNames[i]) == 0)
            return i;
    }
    return -1;
}

// The pointer is good only until the list next grows or is cleared.
const CSampleTableFunction* CSampleTableRestrictions::FindFunction(const CString& name) const
{
    const auto it = findByName(m_functions, name);
    return it == m_functions.end() ? nullptr : &*it;
}

void CSampleTableRestrictions::OfferFunction(const CSampleTableFunction& function)
{
    if (const int preparation = FindPreparation(function.name); preparation >= 0)
        preparations[preparation] = 1;
    // Counts of 1, 6 and 4 leave positionCount at 6 and singlePosition at 0.
    if (function.count > 1) {
        singlePosition = 0;
        positionCount = std::max(positionCount, function.count);
    }
    if (const auto listed = findByName(m_functions, function.name); listed != m_functions.end())
        listed->Merge(function);
    else
        m_functions.push_back(function);
}
