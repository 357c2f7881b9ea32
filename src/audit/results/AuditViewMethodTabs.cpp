/*
 * Tells the shared method page which method version made the current result, for four kinds of
 * method. Each constructor passes its dialog, its two tables and its method kind to the base, and
 * resultMethodId finds the id by the route that suits the kind. The null id stands for a result
 * that leads to no such method.
 */
#include "AuditViewMethodTabs.h"

#include <model/data/InjectionDB.h>
#include <model/data/Method.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>
#include <resources/audit_ids.h>

AuditViewProcMethodTab::AuditViewProcMethodTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs)
    : AuditViewBaseMethodTab(IDD_RESULT_PROC_METHOD_PAGE, IDC_RESULT_PROC_METHOD_VERSIONS,
                             IDC_RESULT_PROC_METHOD_FIELDS, Method::kProcessingMethod, document, tabs)
{
}

quint32 AuditViewProcMethodTab::resultMethodId(const Result& result) const
{
    // The id held in the result wins. The lookup by result id runs only when that one is null and
    // the result has an id to look up.
    quint32 id = result.procMethId;
    if (id == GetNULL_IDENT() && result.id != GetNULL_IDENT())
        Result::GetResultOfProcMeth(result.id, id);
    return id;
}

AuditViewSampleSetMethodTab::AuditViewSampleSetMethodTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs)
    : AuditViewBaseMethodTab(IDD_RESULT_SAMPLE_SET_METHOD_PAGE, IDC_RESULT_SAMPLE_SET_METHOD_VERSIONS,
                             IDC_RESULT_SAMPLE_SET_METHOD_FIELDS, Method::kSampleSetMethod, document, tabs)
{
}

quint32 AuditViewSampleSetMethodTab::resultMethodId(const Result& result) const
{
    return result.sampleSetId != GetNULL_IDENT() ? SampleSetDB::GetSampleSetMethodId(result.sampleSetId)
                                                 : GetNULL_IDENT();
}

AuditViewInstMethodTab::AuditViewInstMethodTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs)
    : AuditViewBaseMethodTab(IDD_RESULT_INST_METHOD_PAGE, IDC_RESULT_INST_METHOD_VERSIONS,
                             IDC_RESULT_INST_METHOD_FIELDS, Method::kInstrumentMethod, document, tabs)
{
}

quint32 AuditViewInstMethodTab::resultMethodId(const Result& result) const
{
    InjectionDB injection;
    // The null test comes first, so no fetch is tried without an injection. A fetch result other
    // than 0 counts as no method.
    if (result.injId != GetNULL_IDENT() && injection.Fetch(result.injId) == 0)
        return injection.instMethId;
    return GetNULL_IDENT();
}

AuditViewMethSetTab::AuditViewMethSetTab(ReviewDoc* document, ResultTrailsTabCtrl* tabs)
    : AuditViewBaseMethodTab(IDD_RESULT_METHOD_SET_PAGE, IDC_RESULT_METHOD_SET_VERSIONS,
                             IDC_RESULT_METHOD_SET_FIELDS, Method::kMethodSet, document, tabs)
{
}

quint32 AuditViewMethSetTab::resultMethodId(const Result& result) const
{
    quint32 id = GetNULL_IDENT();
    if (result.id != GetNULL_IDENT())
        Result::GetResultOfMethodSet(result.id, id);
    return id;
}

std::unique_ptr<Method> AuditViewMethSetTab::fetchStart(quint32 id) const
{
    if (id == GetNULL_IDENT())
        return nullptr;
    // The id serves only to get the name. The method is then fetched by name and kind, so its
    // version may be another than the one the id stands for.
    return Method::FetchPoly(Method::NameFromID(id), Method::kMethodSet);
}
