// A stored sample set: one run of a sample-set method on a system, and the parent of the injections it made.
#pragma once

#include <QDateTime>
#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>
#include <vector>

class SampleSetDB : public CObject
{
    DECLARE_DYNCREATE(SampleSetDB)

public:
    quint32 id = GetNULL_IDENT();
    CString name;
    int type = 1;
    quint32 methodId = GetNULL_IDENT(); // the sample-set method it ran
    CString methodName;
    quint32 instMethId = GetNULL_IDENT();
    CString systemName;
    bool resumable = false;
    int resumeLine = -1;
    int resumeInjection = -1;
    quint32 followingId = GetNULL_IDENT(); // the set that continued this one
    bool locked = false;
    bool removed = false;
    QDateTime acquired;
    CString acquiredBy;

    static const FieldDefs& GetFieldDefs();

    // 0, or MODEL_NOT_FOUND.
    int Fetch(quint32 setId);
    // The newest set of that name that is not removed: 0 found, 1 not found, or a database code.
    int Fetch(const CString& setName);
    // Inserts a new set (null id) or updates this one.
    int Store();

    // Marks the set removed, with its audit record; the rows stay for the audit trail and the results
    // made from them.
    static int Remove(quint32 setId, int ask = 0);
    // Whether the injection belongs to a process-only set (type 2: a set that reprocesses injections
    // other sets acquired).
    static bool IsProcessOnlySampleSet(quint32 injectionId);
    static bool IsLocked(quint32 setId);
    // Locks (unlocks) the set and every channel it acquired, with the set's audit record.
    static int LockChannel(quint32 setId);
    static int UnlockChannel(quint32 setId);
    static int AssignNewMethodId(quint32 setId, quint32 methodId, const CString& methodName);
    // The sample-set method the database names for the set now; the null id when it names none or the
    // set is not stored.
    static quint32 GetSampleSetMethodId(quint32 setId);
    static int GetInjIds(quint32 setId, Ids& out);
    // The instrument methods the set's injections were acquired with, each once.
    static int GetSampleSetOfInstMeths(quint32 setId, Ids& out);
    // The sample set method the set ran, when it is stored.
    static int GetSampleSetOfSampleSetMeths(quint32 setId, Ids& out);
    static int GetName(quint32 setId, CString& out);
    static int GetType(quint32 setId); // 0 when unknown
    static bool IsRemoved(quint32 setId);
};
