// The sample table opened beside a project window on a stored sample set or on selected injections.
#include "CSampleTableView.h"

#include <model/data/SampleSetDB.h>

bool CSampleTableView::OpenSampleSet(quint32 setId, const CString& name)
{
    SampleSetDB set;
    if (set.Fetch(setId) != 0)
        return false;
    m_openedIds = Ids{IDENT(setId)};
    if (set.methodId != GetNULL_IDENT() && OpenSampleSetMethod(set.methodId)) {
        m_method.SetName(name.IsEmpty() ? set.name : name);
        UpdateTitle();
        return true;
    }
    NewSampleSetMethod();
    m_method.SetName(name.IsEmpty() ? set.name : name);
    UpdateTitle();
    return true;
}

bool CSampleTableView::OpenSampleSet(const Ids& injectionIds)
{
    NewSampleSetMethod();
    m_openedIds = injectionIds;
    return true;
}
