/*
 * Makes new results from stored ones and links each new result to the one it replaces. Both entry
 * points reduce the given ids to main results and pass them to reprocess, which puts standards
 * first, tells the calibrations which results are being replaced, and then goes either channel by
 * channel or injection by injection. The new results are collected in ProcMade entries for the
 * caller to store, and the first non-zero status ends the work and is returned.
 */
#include "ProcReprocess.h"

#include "ProcCalibrations.h"
#include "ProcMethods.h"
#include "ProcSteps.h"

#include <algorithm>
#include <model/data/ModelDb.h>
#include <model/data/acquisition/AcqStatus.h>
#include <processing/InjectionSample.h>
#include <processing/ProcMethodSet.h>
#include <set>

namespace {

using ResultList = std::vector<std::unique_ptr<Result>>;

// Returns 0 only with out set: a null result without a status becomes ACQ_BAD_ARGUMENT, so callers
// may dereference out after a 0.
int fetchResult(quint32 id, std::unique_ptr<Result>& out)
{
    int status = 0;
    out = Result::FetchPoly(id, &status);
    return out ? 0 : (status != 0 ? status : ACQ_BAD_ARGUMENT);
}

// The main results of the ids, each once and in order: a member of a family stands for its main result,
// since a family is processed and stored whole.
int mainResultsOf(const Ids& ids, ResultList& out)
{
    std::set<quint32> seen;
    for (quint32 id : ids) {
        std::unique_ptr<Result> result;
        if (const int rc = fetchResult(id, result))
            return rc;
        // The member is swapped for its main result before the duplicate check: if 5 is the main
        // result of 6 and 7, the ids 6, 5, 7 yield 5 once.
        if (!ModelDb::IsNull(result->mainResultId))
            if (const int rc = fetchResult(result->mainResultId, result))
                return rc;
        if (seen.insert(result->id).second)
            out.push_back(std::move(result));
    }
    return 0;
}

// The link is made on the new result only; the old one is read and not changed here.
void replacing(Result& made, const Result& old)
{
    made.previousId = old.id;
    made.resultSetId = old.resultSetId;
    made.sampleSetId = old.sampleSetId;
}

// Each result's channel with the one method that applies to it.
int channelByChannel(const ProcMethodSet& run, ResultList& old, ProcMethods& methods,
                     ProcCalibrations& calibrations, ResultList& out)
{
    for (auto& result : old) {
        int status = 0;
        // With own methods the method is looked up for each result, otherwise one method serves
        // them all; reprocess comes here only when one of the two is available.
        const ProcMeth* method =
            methods.OwnMethods() ? methods.OwnMethodOf(*result, status) : methods.Method();
        if (method == nullptr)
            return status;
        auto* channel = dynamic_cast<Chrom2D*>(result->FetchChrom2D(&status));
        if (channel == nullptr)
            return status != 0 ? status : ACQ_BAD_ARGUMENT;
        SampleAmounts sample;
        // A result without an injection has no amounts to fetch, so sample keeps its default
        // values.
        if (!ModelDb::IsNull(result->injId))
            if (const int rc = InjectionSample::Fetch(result->injId, sample))
                return rc;
        std::unique_ptr<Result> made;
        if (const int rc = ProcSteps::Channel(run, *channel, *method, sample, calibrations, made))
            return rc;
        replacing(*made, *result);
        out.push_back(std::move(made));
    }
    return 0;
}

// Injection by injection with the method sets; of what an injection gives, only the results of the old
// results' channels are kept.
int injectionByInjection(const ProcMethodSet& run, ResultList& old, ProcMethods& methods,
                         ProcCalibrations& calibrations, ResultList& out)
{
    // A vector searched in order, not a sorted set, because the standards-first order made in
    // reprocess must survive: injections 9, 4, 9 give 9, 4, where sorting would put 4 first.
    std::vector<quint32> injections;
    for (const auto& result : old)
        if (std::find(injections.begin(), injections.end(), result->injId) == injections.end())
            injections.push_back(result->injId);
    for (quint32 injectionId : injections) {
        ResultList fresh;
        if (const int rc = ProcSteps::Injection(run, injectionId, methods, calibrations, fresh))
            return rc;
        // Pairs new and old results by injection and channel. A new result without an old partner
        // is dropped, and an old one without a new partner gets no replacement. The null test on
        // result is needed because matched entries have been reset.
        for (auto& made : fresh)
            for (auto& result : old)
                if (result && result->injId == injectionId && result->chromId == made->chromId) {
                    replacing(*made, *result);
                    out.push_back(std::move(made));
                    result.reset(); // one new result per old one
                    break;
                }
    }
    return 0;
}

int reprocess(const ProcMethodSet& run, ResultList& old, ProcMethods& methods, ProcCalibrations& calibrations,
              ResultList& out)
{
    // Sorting and the Replaces calls cover the whole list before any result is processed. They
    // have to come first, since injectionByInjection empties entries of old as it matches them.
    calibrations.StandardsFirst(old, [](const std::unique_ptr<Result>& result) { return result->injId; });
    for (const auto& result : old)
        calibrations.Replaces(result->id);
    if (methods.OwnMethods() || methods.Method() != nullptr)
        return channelByChannel(run, old, methods, calibrations, out);
    return injectionByInjection(run, old, methods, calibrations, out);
}

} // namespace

namespace ProcReprocess {

int Results(const ProcMethodSet& run, const Ids& ids, ProcMethods& methods, ProcCalibrations& calibrations,
            std::vector<ProcMade>& made)
{
    ResultList old;
    if (const int rc = mainResultsOf(ids, old))
        return rc;
    // All results of the request share this one entry, and its resultSet is not filled in, unlike
    // in ResultSets.
    ProcMade entry;
    if (const int rc = reprocess(run, old, methods, calibrations, entry.results))
        return rc;
    made.push_back(std::move(entry));
    return 0;
}

int ResultSets(const ProcMethodSet& run, const Ids& ids, ProcMethods& methods, ProcCalibrations& calibrations,
               std::vector<ProcMade>& made)
{
    for (quint32 setId : ids) {
        ProcMade entry;
        entry.resultSet = std::make_unique<ResultSet>();
        if (const int rc = entry.resultSet->Fetch(setId))
            return rc;
        // A request without a method set name keeps the name just fetched with the stored set.
        if (!methods.MethSetName().IsEmpty())
            entry.resultSet->methSetName = methods.MethSetName();
        Ids injections;
        Ids mains;
        int rc = ResultSet::GetResultSetOfInjections(setId, injections);
        for (quint32 injectionId : injections) {
            Ids ofInjection;
            // After a failure the loop runs out without further queries, and rc is returned below
            // before the entry is added.
            if (rc == 0)
                rc = ResultSet::GetInjectionResults(setId, injectionId, ofInjection);
            mains.Append(ofInjection);
        }
        ResultList old;
        if (rc == 0)
            rc = mainResultsOf(mains, old);
        // The set holds the versions its results had; the current ones are processed.
        std::erase_if(old, [](const auto& result) { return result->superseded; });
        if (rc == 0)
            rc = reprocess(run, old, methods, calibrations, entry.results);
        if (rc != 0)
            return rc;
        // Entries of earlier sets stay in made when a later set fails, so a caller must not store
        // made after a non-zero status; ProcRunner::process returns before storing in that case.
        made.push_back(std::move(entry));
    }
    return 0;
}

} // namespace ProcReprocess
