// A result's audit trail: the records kept under its result set, the result itself and its injection,
// oldest first, each one row of a table. The date limits go into the query, so a long trail is never
// fetched whole to show its last weeks.
#pragma once

#include <base/data/FieldDefs.h>
#include <base/data/OraDate.h>
#include <framework/core/CString.h>
#include <vector>

class ResultTrail
{
public:
    quint32 recordId = 0;
    double dated = 0.0; // local date and time as a table's date field holds it
    CString user;
    CString station;
    int action = 0;
    CString object;
    CString oldValue;
    CString newValue;
    CString comment;
    CString key;

    static const FieldDefs& GetFieldDefs();
    // The date as a date field holds it (days since 30 December 1899, local time).
    static double ToFieldDate(const QDateTime& when);
};

class ResultTrails : public std::vector<ResultTrail>
{
public:
    // The kinds of trail: 0 everything kept under the three keys.
    static constexpr int kWholeTrail = 0;

    // Fills `out` with the records of the result set, the result and the injection (null ids are left
    // out), dated on or after `from` and before `to` where those are set. 0 or the database's status.
    static int GetResultTrails(quint32 resultSetId, quint32 resultId, quint32 injectionId, int type,
                               const OraDate& from, const OraDate& to, ResultTrails& out);
};
