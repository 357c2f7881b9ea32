#include "ProcRunner.h"

#include "ProcAudit.h"
#include "UseConnection.h"

#include <base/data/AuditorBase.h>
#include <base/data/SqlConnection.h>
#include <cstdio>
#include <interchange/Exporter.h>
#include <memory>
#include <model/data/Chrom2D.h>
#include <model/data/ExportMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <processing/InjectionSample.h>
#include <processing/ProcMethodSet.h>
#include <vector>

namespace {

// Object kinds of the requests (the project tables' kinds).
constexpr int kProcKindChannel = 3;
constexpr int kProcKindResult = 4;
constexpr int kProcKindSampleSet = 18;
constexpr int kProcKindInjection = 20;
constexpr int kProcKindResultSet = 21;

// What one processed injection or channel made, to be stored with the rest of the request.
struct ProcMade
{
    quint32 sampleSetId = GetNULL_IDENT();
    std::vector<std::unique_ptr<Result>> results;
};

template <class T> std::unique_ptr<T> fetchMethodAs(const CString& name, int kind, int& status)
{
    std::unique_ptr<Method> method = Method::FetchPoly(name, kind, &status);
    if (auto* typed = dynamic_cast<T*>(method.get())) {
        method.release();
        return std::unique_ptr<T>(typed);
    }
    if (status == 0)
        status = ACQ_BAD_ARGUMENT;
    return nullptr;
}

int procInjectionsOf(quint32 sampleSetId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM INJECTION WHERE SAMPLESET_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(sampleSetId)}}, out);
}

int procChannel(const ProcMethodSet& run, quint32 chromId, const ProcMeth* method, const MethSet* methSet,
                std::vector<std::unique_ptr<Result>>& out)
{
    int status = 0;
    std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(chromId, &status);
    auto* channel = dynamic_cast<Chrom2D*>(chrom.get());
    if (channel == nullptr)
        return status != 0 ? status : ACQ_BAD_ARGUMENT;
    std::unique_ptr<ProcMeth> named;
    if (method == nullptr) {
        const CString name = ProcMethodSet::ProcMethNameFor(*methSet, channel->channel);
        if (name.IsEmpty())
            return 0; // the set processes other channels
        named = fetchMethodAs<ProcMeth>(name, Method::kProcessingMethod, status);
        if (!named)
            return status;
        method = named.get();
    }
    std::unique_ptr<Result> result;
    status = run.ProcessChannel(*channel, *method, SampleAmounts(), false, nullptr, result);
    if (status == 0)
        out.push_back(std::move(result));
    return status;
}

// Stores what the run made in one transaction: each sample set's results as a new result set of it.
int procStore(std::vector<ProcMade>& made, const CString& methSetName, const CString& user, CString& summary)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    int rc = 0;
    int results = 0;
    int sets = 0;
    for (ProcMade& entry : made) {
        quint32 resultSetId = GetNULL_IDENT();
        if (!ModelDb::IsNull(entry.sampleSetId)) {
            ResultSet set;
            SampleSetDB::GetName(entry.sampleSetId, set.name);
            set.sampleSetId = entry.sampleSetId;
            set.methSetName = methSetName;
            set.createdBy = user;
            rc = set.Store();
            resultSetId = set.id;
            ++sets;
        }
        for (auto& result : entry.results) {
            if (rc != 0)
                break;
            if (!ModelDb::IsNull(entry.sampleSetId))
                result->sampleSetId = entry.sampleSetId;
            result->resultSetId = resultSetId;
            rc = result->Store();
            ++results;
        }
        if (rc != 0)
            break;
    }
    rc = transaction.End(rc);
    if (rc == 0)
        summary = CString(QStringLiteral("%1 results, %2 result sets").arg(results).arg(sets));
    return rc;
}

} // namespace

ProcRunner::ProcRunner(SqlDatabaseLocation database, CString node)
    : m_database(std::move(database)), m_node(std::move(node))
{
}

int ProcRunner::Run(const ProcSrvReq& request, const CString& user) const
{
    std::unique_ptr<SqlConnection> project;
    int rc = SqlConnection::Open(m_database, request.Project().toQString(), project);
    if (rc != 0)
        return ACQ_NO_PROJECT;
    UseConnection use(project.get());
    if (request.process.on) {
        CString made;
        rc = process(request, user, made);
        if (rc != 0)
            return rc;
        audit(ProcAudit::Processed, request, user, request.process.method, made);
    }
    if (request.exportSection.on) {
        rc = exportObjects(request);
        if (rc != 0)
            return rc;
        audit(ProcAudit::Exported, request, user, request.exportSection.method, CString());
    }
    return 0;
}

int ProcRunner::process(const ProcSrvReq& request, const CString& user, CString& made) const
{
    int status = 0;
    std::unique_ptr<MethSet> methSet;
    std::unique_ptr<ProcMeth> method;
    if (request.process.source == ProcSrvReq::kMethodSet)
        methSet = fetchMethodAs<MethSet>(request.process.method, Method::kMethodSet, status);
    else if (request.process.source == ProcSrvReq::kMethod)
        method = fetchMethodAs<ProcMeth>(request.process.method, Method::kProcessingMethod, status);
    else
        return ACQ_BAD_ARGUMENT;
    if (status != 0)
        return status;
    ProcMethodSet run;
    status = run.Initialize(user, m_node);
    if (status != 0)
        return status;

    std::vector<ProcMade> done;
    const auto processInjection = [&](quint32 injectionId, ProcMade& into) {
        if (methSet) {
            // GPC weighs the injected polymer from the vial's amounts and calibrates light scattering for
            // its solvent.
            SampleAmounts sample;
            if (const int rc = InjectionSample::Fetch(injectionId, sample))
                return rc;
            return run.ProcessInjection(injectionId, *methSet, sample, false, nullptr, into.results);
        }
        Ids channels;
        int rc = ChromDB::GetInjectionOfChroms(injectionId, channels);
        for (quint32 chromId : channels)
            if (rc == 0 && ChromDB::TypeFromId(chromId) == ChromDB::k2D)
                rc = procChannel(run, chromId, method.get(), methSet.get(), into.results);
        return rc;
    };
    switch (request.objectKind) {
    case kProcKindSampleSet:
        for (quint32 setId : request.ids) {
            Ids injections;
            status = procInjectionsOf(setId, injections);
            ProcMade entry;
            entry.sampleSetId = setId;
            for (quint32 injectionId : injections)
                if (status == 0)
                    status = processInjection(injectionId, entry);
            if (status != 0)
                return status;
            done.push_back(std::move(entry));
        }
        break;
    case kProcKindInjection:
        for (quint32 injectionId : request.ids) {
            ProcMade entry;
            status = processInjection(injectionId, entry);
            if (status != 0)
                return status;
            done.push_back(std::move(entry));
        }
        break;
    case kProcKindChannel:
        for (quint32 chromId : request.ids) {
            ProcMade entry;
            status = procChannel(run, chromId, method.get(), methSet.get(), entry.results);
            if (status != 0)
                return status;
            done.push_back(std::move(entry));
        }
        break;
    default:
        // Results and result sets are reprocessed through their channels: not yet served here.
        return ACQ_BAD_ARGUMENT;
    }
    return procStore(done, methSet ? methSet->GetName() : CString(), user, made);
}

int ProcRunner::exportObjects(const ProcSrvReq& request) const
{
    if (request.exportSection.source != ProcSrvReq::kMethod)
        return ACQ_BAD_ARGUMENT;
    if (request.objectKind != kProcKindChannel && request.objectKind != kProcKindResult &&
        request.objectKind != kProcKindResultSet)
        return ACQ_BAD_ARGUMENT;
    int status = 0;
    std::unique_ptr<ExportMeth> method =
        fetchMethodAs<ExportMeth>(request.exportSection.method, ExportMeth::kKind, status);
    if (!method)
        return status;
    return Exporter::ExportIds(request.ids, request.objectKind, *method).code;
}

void ProcRunner::audit(int action, const ProcSrvReq& request, const CString& user, const CString& method,
                       const CString& made) const
{
    AuditRecord record;
    record.action = action;
    record.user = user;
    record.station = m_node;
    record.project = request.Project();
    record.text1 = CString(QString::number(request.objectKind));
    record.text2 = method;
    record.text3 = made;
    record.comment = request.Comment();
    const int rc = AuditorBase::Write(*SqlConnection::Current(), record);
    if (rc != 0)
        std::fprintf(stderr, "kestrawn-procd: the audit record %d of %s cannot be written (%d)\n", action,
                     user.GetString(), rc);
}
