// One stored version of a method as the version lists show it: which version, when and by whom it was
// stored, with what comment, and whether it is the current one.
#pragma once

#include <QDateTime>
#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <vector>

struct MethodSummary
{
    quint32 id = 0;
    CString name;
    int kind = 0;
    int version = 0;
    CString stored; // date and time, as the list shows it
    CString storedBy;
    CString comment;
    int current = 0; // 1 for the version a fetch by name answers
    int removed = 0;
    QDateTime storedAt; // when it was stored

    // The list's columns: id, version, current, name, stored, stored by, then comment and kind.
    static const FieldDefs& GetFieldDefs();
};

using MethodSummaries = std::vector<MethodSummary>;
