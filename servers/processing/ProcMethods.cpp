/*
 * Load decides once where the request's methods come from, and the lookups then follow that
 * choice, so it has to run first. Methods that depend on an injection, a result or a name are
 * fetched when first asked for and kept in maps. The pointers handed out from those maps stay
 * owned by this object and must not be used after it.
 */
#include "ProcMethods.h"

#include <model/data/InjectionDB.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/Result.h>
#include <model/data/acquisition/AcqStatus.h>

int ProcMethods::Load(const ProcSrvReq& request)
{
    int status = 0;
    // Results processed again with their own methods name no method of the request.
    m_ownMethods = request.newProcessing == 0;
    if (m_ownMethods)
        return 0;
    switch (request.process.source) {
    case ProcSrvReq::kMethodSet:
        // `status` starts at 0, so a method that was fetched but is not a method set becomes
        // ACQ_BAD_ARGUMENT inside As.
        m_methSet = As<MethSet>(::Method::FetchPoly(request.process.method, ::Method::kMethodSet, &status),
                                      status);
        return status;
    case ProcSrvReq::kMethod:
        m_method = As<ProcMeth>(
            ::Method::FetchPoly(request.process.method, ::Method::kProcessingMethod, &status), status);
        return status;
    default:
        // Nothing is fetched yet: the set depends on the injection, so a bad one shows up only in
        // MethSetFor.
        m_acquisitionSets = true;
        return 0;
    }
}

const MethSet* ProcMethods::MethSetFor(quint32 injectionId, int& status)
{
    status = 0;
    if (m_methSet)
        return m_methSet.get();
    // Reached when Load took a single processing method or left results their own methods, so
    // there is no set to give.
    if (!m_acquisitionSets) {
        status = ACQ_BAD_ARGUMENT;
        return nullptr;
    }
    InjectionDB injection;
    status = injection.Fetch(injectionId);
    if (status != 0)
        return nullptr;
    if (injection.GetAcqMethSet().IsEmpty()) {
        status = ACQ_BAD_ARGUMENT; // acquired without a method set: nothing says how to process it
        return nullptr;
    }
    // Injections acquired with the same set share one entry. A failed fetch leaves the entry null,
    // so the next call tries again and reports its status again.
    std::unique_ptr<MethSet>& held = m_acquisitionSetsByName[injection.GetAcqMethSet().str()];
    if (!held)
        held = As<MethSet>(::Method::FetchPoly(injection.GetAcqMethSet(), ::Method::kMethodSet, &status),
                                 status);
    return held.get();
}

const ProcMeth* ProcMethods::OwnMethodOf(const Result& result, int& status)
{
    status = 0;
    quint32 id = result.procMethId;
    // A result that carries only a method name has its id looked up, so the map below is keyed by
    // id in both cases.
    if (ModelDb::IsNull(id) && !result.procMethName.IsEmpty())
        id = ::Method::IdFromName(result.procMethName, ::Method::kProcessingMethod);
    if (ModelDb::IsNull(id)) {
        status = ACQ_BAD_ARGUMENT; // a result made without a stored method
        return nullptr;
    }
    std::unique_ptr<ProcMeth>& held = m_ownById[id];
    if (!held)
        held = As<ProcMeth>(::Method::FetchPoly(id, &status), status);
    return held.get();
}

const ProcMeth* ProcMethods::Named(const CString& name, int& status)
{
    status = 0;
    // Kept apart from m_ownById, because a name stands for the current version while an id fixes
    // one version.
    std::unique_ptr<ProcMeth>& held = m_byName[name.str()];
    if (!held)
        held = As<ProcMeth>(::Method::FetchPoly(name, ::Method::kProcessingMethod, &status), status);
    return held.get();
}
