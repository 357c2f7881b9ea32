// The sample table of an ad hoc sample set: a new sample set made of existing injections (given, or those
// of given sample sets) under a name the user chose, stored like any other sample set.
#pragma once

#include "CSampleTableView.h"

class AdhocSampleTableView : public CSampleTableView
{
    DECLARE_DYNCREATE(AdhocSampleTableView)
public:
    // The sample set type of an ad hoc set.
    static constexpr int kAdhocSampleSetType = 3;

    // Stores the set and shows its name; false when it could not be stored (nothing is left behind).
    bool CreateAdhocSSetFromInjs(const Ids& injectionIds, const CString& name);
    bool CreateAdhocSSetFromSets(const Ids& setIds, const CString& name);
    // The stored set; the null id before one was made.
    quint32 GetAdhocSetId() const { return m_setId; }

private:
    quint32 m_setId = GetNULL_IDENT();
};
