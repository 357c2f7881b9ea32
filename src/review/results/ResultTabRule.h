// Which tabs of the result window fit a result: the kind of result (its type and what it carries)
// decides, for each view of the two tab windows, whether its tab shows, hides or stays as it is.
#pragma once

#include <vector>

class RvData;
struct CRuntimeClass;

namespace resulttabs {

enum class TabShow
{
    Keep,
    Show,
    Hide
};

// What the tabs depend on. The default is what the window shows without a result.
struct ResultKind
{
    int type = 1;
    bool lightScattering = false;
    bool viscometry = false;
    bool broadSample = false; // a GPC result of a broad standard or broad unknown sample
    bool subResults = false;
};

struct TabChange
{
    const CRuntimeClass* view;
    TabShow show;
};

// The kind of the entry's result; false (and the kind untouched) without an entry or a result.
bool KindOfEntry(const RvData* entry, ResultKind& kind);

// The changes of the upper and the lower window; `matchOption` is the project's MS library-match option.
std::vector<TabChange> UpperTabs(const ResultKind& kind, bool matchOption);
std::vector<TabChange> LowerTabs(const ResultKind& kind, bool matchOption);

} // namespace resulttabs
