// Object ids: unsigned 32-bit database identifiers, 0 being the null id; lists of them with the kind of
// object they name (DbClass) where the receiver needs it, as the clipboard and drops carry them.
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>
#include <vector>

class CArchive;

using IDENT = quint32;

// The null object id.
IDENT GetNULL_IDENT();

// Object kinds as ids lists and the clipboard name them.
enum DbClass : int
{
    DbClassNone = 0,
    DbClassChromatogram = 3,
    DbClassResult = 4,
    DbClassVial = 5,
    DbClassCalibration = 7,
    DbClassCustomField = 9,
    DbClassMethod = 17,
    DbClassSampleSet = 18,
    DbClassInjection = 20,
    DbClassResultSet = 21,
    DbClassPeak = 25,
    DbClassSignOff = 33,
    DbClassAuditTrail = 51,
};

class Ids : public std::vector<IDENT>
{
public:
    using std::vector<IDENT>::vector;

    // The index of `id`, or -1.
    int Find(IDENT id) const;
    void Add(IDENT id) { push_back(id); }
    void Append(const Ids& other) { insert(end(), other.begin(), other.end()); }
    // Removes every copy of `id`; answers how many there were.
    int Remove(IDENT id);
    // Keeps the first of each id, in order.
    void RemoveDuplicates();

    // A count, then the ids (32-bit little-endian). Loading refuses a count the data cannot hold.
    void Serialize(CArchive& ar);
};

// One kind of object with its ids in one project, as the clipboard and drops carry it.
class ClipBoardIds
{
public:
    int kind = DbClassNone;
    CString project;
    CString serviceNode;
    Ids ids;

    void Serialize(CArchive& ar);
};

class ClipBoardIdsSet : public std::vector<ClipBoardIds>
{
public:
    void Serialize(CArchive& ar);
};
