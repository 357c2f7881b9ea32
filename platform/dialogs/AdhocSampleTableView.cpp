/*
 * Stores a new sample set made of existing injections and then shows it in the table. The method
 * that starts from sample sets only gathers their injections and hands them on, so both ways share
 * one transaction and one success path.
 */
#include "AdhocSampleTableView.h"

#include <algorithm>
#include <model/data/InjectionDB.h>
#include <model/data/ModelDb.h>
#include <model/data/SampleSetDB.h>

IMPLEMENT_DYNCREATE(AdhocSampleTableView, CSampleTableView)

bool AdhocSampleTableView::CreateAdhocSSetFromInjs(const Ids& injectionIds, const CString& name)
{
    if (injectionIds.empty() || name.IsEmpty())
        return false;
    // One transaction: a set with only part of its injections is never left behind.
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return false;
    SampleSetDB set;
    set.name = name;
    set.type = kAdhocSampleSetType;
    int rc = set.Store();
    for (auto injection = injectionIds.begin(); rc == 0 && injection != injectionIds.end(); ++injection)
        rc = InjectionDB::AddToSampleSet(*injection, set.id);
    // End receives the first error, or 0 when every step worked; on failure m_setId and the rows
    // shown stay as they were.
    if (transaction.End(rc) != 0)
        return false;
    m_setId = set.id;
    ShowInjections(injectionIds);
    m_method.SetName(name);
    UpdateTitle();
    return true;
}

bool AdhocSampleTableView::CreateAdhocSSetFromSets(const Ids& setIds, const CString& name)
{
    Ids injections;
    for (IDENT setId : setIds) {
        Ids ofSet;
        if (SampleSetDB::GetInjIds(setId, ofSet) != 0)
            return false;
        // An injection found in several sets is taken once, at its first place: sets {1, 2} and
        // {2, 3} give 1, 2, 3.
        for (IDENT injection : ofSet)
            if (std::find(injections.begin(), injections.end(), injection) == injections.end())
                injections.push_back(injection);
    }
    return CreateAdhocSSetFromInjs(injections, name);
}
