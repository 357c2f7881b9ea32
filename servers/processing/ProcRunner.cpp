/*
 * Carries out a request against its project's database: Run opens the project, processes, exports,
 * and writes an audit record after each part that succeeds. Processing first loads the methods,
 * then sets up the run and the calibrations, then walks the requested objects by kind and gathers
 * the new results in a list. That list goes to ProcStore in one call at the end, together with a
 * callback that audits the stored calibrations. The audit writers use the current connection, so
 * they work only while Run has the project's connection in use.
 */
#include "ProcRunner.h"

#include "ProcAudit.h"
#include "ProcCalibrations.h"
#include "ProcMade.h"
#include "ProcMethods.h"
#include "ProcReprocess.h"
#include "ProcSteps.h"
#include "UseConnection.h"

#include <base/data/AuditorBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/User.h>
#include <cstdio>
#include <interchange/Exporter.h>
#include <memory>
#include <model/data/Calib.h>
#include <model/data/CalibCurrent.h>
#include <model/data/ChromDB.h>
#include <model/data/ExportMeth.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <processing/ProcMethodSet.h>
#include <vector>

namespace {

// Object kinds of the requests (the project tables' kinds).
constexpr int kProcKindChannel = 3;
constexpr int kProcKindResult = 4;
constexpr int kProcKindSampleSet = 18;
constexpr int kProcKindInjection = 20;
constexpr int kProcKindResultSet = 21;

// Ordering by ID gives the injections a fixed sequence before StandardsFirst rearranges them.
int procInjectionsOf(quint32 sampleSetId, Ids& out)
{
    return ModelDb::SelectIds(QStringLiteral("SELECT ID FROM INJECTION WHERE SAMPLESET_ID = :id ORDER BY ID"),
                              {{"id", ModelDb::Id(sampleSetId)}}, out);
}

} // namespace

ProcRunner::ProcRunner(SqlDatabaseLocation database, CString node)
    : m_database(std::move(database)), m_node(std::move(node))
{
}

// Processing comes before export, and each is audited only after it returned 0. When the export
// fails, the processing has already been carried out and audited, and the caller gets the export's
// status.
int ProcRunner::Run(const ProcSrvReq& request, const CString& user) const
{
    std::unique_ptr<SqlConnection> project;
    int rc = SqlConnection::Open(m_database, request.Project().toQString(), project);
    if (rc != 0)
        return ACQ_NO_PROJECT;
    // Makes the project's connection the one that SqlConnection::Current() gives to the audit
    // writers. Declared after project, it is destroyed before it, while the connection still
    // exists.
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

CString ProcRunner::processedBy(const CString& user) const
{
    // The results name their maker as review names it; a user the database no longer knows keeps the name.
    std::unique_ptr<SqlConnection> shared;
    User known;
    // The order of the tests matters: shared is dereferenced only after Open returned 0. Either
    // failure falls back to the bare user name, so a missing user does not stop the request.
    if (SqlConnection::Open(m_database, QString(), shared) != 0 || User::Fetch(*shared, user, known) != 0)
        return User::ProcessedBy(user, CString());
    return User::ProcessedBy(known.name, known.userText2);
}

// Gathers everything in done and reaches ProcStore only when each object succeeded, so a failure
// at the last id means that none of the gathered results are passed on to be stored.
int ProcRunner::process(const ProcSrvReq& request, const CString& user, CString& made) const
{
    ProcMethods methods;
    int status = methods.Load(request);
    if (status != 0)
        return status;
    // Results processed again with their own methods are results, nothing else.
    if (methods.OwnMethods() && request.objectKind != kProcKindResult &&
        request.objectKind != kProcKindResultSet)
        return ACQ_BAD_ARGUMENT;
    ProcMethodSet run;
    status = run.Initialize(processedBy(user), m_node);
    if (status != 0)
        return status;
    // Has to happen before the switch, because the processing steps receive run as const.
    if (request.calibrationChoice == ProcSrvReq::kIntegrateOnly)
        run.SetOnlyIntegrate();

    // One instance serves all objects of the request and is then handed to ProcStore, so its state
    // spans the ids and must not be created anew for each object.
    ProcCalibrations calibrations(request);
    const auto itself = [](quint32 injectionId) { return injectionId; };
    std::vector<ProcMade> done;
    switch (request.objectKind) {
    case kProcKindSampleSet:
        // Each sample set gives one entry with a new result set: ids 3 and 8 put two entries in
        // done, each holding the results of its own injections.
        for (quint32 setId : request.ids) {
            Ids injections;
            status = procInjectionsOf(setId, injections);
            calibrations.StandardsFirst(injections, itself);
            ProcMade entry;
            entry.resultSet = std::make_unique<ResultSet>();
            SampleSetDB::GetName(setId, entry.resultSet->name);
            entry.resultSet->sampleSetId = setId;
            entry.resultSet->methSetName = methods.MethSetName();
            // A failed injection query or step leaves status non-zero, which skips the remaining
            // injections; the check after the loop then returns before the entry is added.
            for (quint32 injectionId : injections)
                if (status == 0)
                    status = ProcSteps::Injection(run, injectionId, methods, calibrations, entry.results);
            if (status != 0)
                return status;
            done.push_back(std::move(entry));
        }
        break;
    case kProcKindInjection: {
        // Copied because the request is const and StandardsFirst rearranges the list in place.
        Ids injections = request.ids;
        calibrations.StandardsFirst(injections, itself);
        for (quint32 injectionId : injections) {
            // Each injection gets an entry of its own, with no result set filled in, unlike the
            // sample set case.
            ProcMade entry;
            status = ProcSteps::Injection(run, injectionId, methods, calibrations, entry.results);
            if (status != 0)
                return status;
            done.push_back(std::move(entry));
        }
        break;
    }
    case kProcKindChannel: {
        Ids channels = request.ids;
        // Standards are told by injection, so GetInjId supplies the injection of each channel,
        // where the injection lists above use the id itself.
        calibrations.StandardsFirst(channels, ChromDB::GetInjId);
        for (quint32 chromId : channels) {
            ProcMade entry;
            status = ProcSteps::StoredChannel(run, chromId, methods, calibrations, entry.results);
            if (status != 0)
                return status;
            done.push_back(std::move(entry));
        }
        break;
    }
    case kProcKindResult:
        status = ProcReprocess::Results(run, request.ids, methods, calibrations, done);
        break;
    case kProcKindResultSet:
        status = ProcReprocess::ResultSets(run, request.ids, methods, calibrations, done);
        break;
    default:
        return ACQ_BAD_ARGUMENT;
    }
    if (status != 0)
        return status;
    // Captures request and user by reference, so it may be called only while this method runs.
    const auto auditCalibration = [&](const Calib& calib, quint32 replaced) {
        return auditCalibrationStored(request, user, calib, replaced);
    };
    return ProcStore(done, calibrations, auditCalibration, user, made);
}

// Returns the status of the write to whoever calls it back, where audit only prints a failure.
int ProcRunner::auditCalibrationStored(const ProcSrvReq& request, const CString& user, const Calib& calib,
                                       quint32 replaced) const
{
    AuditRecord record = CalibStoredAuditRecord(calib, replaced, request.Comment());
    record.user = user;
    record.station = m_node;
    record.project = request.Project();
    return AuditorBase::Write(*SqlConnection::Current(), record);
}

int ProcRunner::exportObjects(const ProcSrvReq& request) const
{
    // Both checks come before the method is fetched. Sample sets (18) and injections (20) are not
    // exported and give ACQ_BAD_ARGUMENT.
    if (request.exportSection.source != ProcSrvReq::kMethod)
        return ACQ_BAD_ARGUMENT;
    if (request.objectKind != kProcKindChannel && request.objectKind != kProcKindResult &&
        request.objectKind != kProcKindResultSet)
        return ACQ_BAD_ARGUMENT;
    int status = 0;
    std::unique_ptr<ExportMeth> method = ProcMethods::As<ExportMeth>(
        Method::FetchPoly(request.exportSection.method, ExportMeth::kKind, &status), status);
    if (!method)
        return status;
    return Exporter::ExportIds(request.ids, request.objectKind, *method).code;
}

// The audited work is already done when this runs, so a failed write is printed to stderr and does
// not change what Run returns. The object kind is stored as decimal text, for example "21" for
// result sets.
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
