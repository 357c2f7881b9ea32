/*
 * Breaks selected objects down to the chromatograms or results an exporter takes, and runs the
 * export. ExportIdsOfSelection maps sample sets through injections to chromatograms, and result
 * sets to results; JCampChromsOfSelection builds on it and goes on from results to chromatograms.
 * ExportSelectedObjects expects the ids and the kind that this mapping gave.
 */
#include "ExportSelection.h"

#include <model/data/ChromDB.h>
#include <model/data/ExportMeth.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>

namespace {
void AppendChromsOfInjection(IDENT injection, Ids& out)
{
    Ids chroms;
    ChromDB::GetInjectionOfChroms(injection, chroms);
    out.Append(chroms);
}

// A set of two injections with three chromatograms each appends six ids, injection by injection.
void AppendChromsOfSampleSet(IDENT set, Ids& out)
{
    Ids injections;
    SampleSetDB::GetInjIds(set, injections);
    for (const IDENT injection : injections)
        AppendChromsOfInjection(injection, out);
}

void AppendResultsOfResultSet(IDENT set, Ids& out)
{
    Ids results;
    Result::GetResultSetOfResults(set, results);
    out.Append(results);
}
} // namespace

int ExportIdsOfSelection(int objectKind, const Ids& objects, Ids& out)
{
    // Ids are added behind what `out` already holds; an unhandled kind leaves it untouched.
    switch (objectKind) {
    case DbClassChromatogram:
        out.Append(objects);
        return DbClassChromatogram;
    case DbClassResult:
        out.Append(objects);
        return DbClassResult;
    case DbClassSampleSet:
        for (const IDENT set : objects)
            AppendChromsOfSampleSet(set, out);
        return DbClassChromatogram;
    case DbClassInjection:
        for (const IDENT injection : objects)
            AppendChromsOfInjection(injection, out);
        return DbClassChromatogram;
    case DbClassResultSet:
        for (const IDENT set : objects)
            AppendResultsOfResultSet(set, out);
        return DbClassResult;
    default:
        return 0;
    }
}

void JCampChromsOfSelection(int objectKind, const Ids& objects, Ids& out)
{
    // Kept apart from `out`, because result ids must first be exchanged for the ids of their
    // chromatograms.
    Ids ids;
    switch (ExportIdsOfSelection(objectKind, objects, ids)) {
    case DbClassChromatogram:
        out.Append(ids);
        break;
    case DbClassResult:
        for (const IDENT result : ids)
            out.Add(Result::GetChromId(result));
        break;
    default:
        break;
    }
}

ErrRet ExportSelectedObjects(int objectKind, const Ids& objects, const Ids& ids, int kind, ExportMeth& method,
                             const ExportFunction& exporter)
{
    // The sets themselves go out here as `objects`, because `ids` already stands for the results
    // within them.
    if (objectKind == DbClassResultSet && (method.resultSetFields != 0 || method.resultSetReport != 0)) {
        const ErrRet sets = exporter(objects, DbClassResultSet, method);
        if (!sets.IsOk())
            return sets;
        // Cleared only after the sets succeeded, and in the caller's own method, which still holds
        // the zeros after the return.
        method.resultSetFields = 0;
        method.resultSetReport = 0;
    }
    return exporter(ids, kind, method);
}
