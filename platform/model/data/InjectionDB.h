// One injection from a vial. It belongs to the sample set that made it and may be listed in others; its
// chromatograms refer to it.
#pragma once

#include <QDateTime>
#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>
#include <vector>

class InjectionDB : public CObject
{
    DECLARE_DYNCREATE(InjectionDB)

public:
    quint32 id = GetNULL_IDENT();
    quint32 sampleSetId = GetNULL_IDENT();
    quint32 vialId = GetNULL_IDENT();
    int number = 1;
    double volume = 0.0;
    quint32 instMethId = GetNULL_IDENT();
    CString methSetName; // the method set it was acquired with
    quint32 systemId = GetNULL_IDENT();
    CString systemName;
    bool locked = false;
    QDateTime injected;
    int acqLine = 0; // its line in the sample set that acquired it, which orders the set's injections

    static const FieldDefs& GetFieldDefs();

    int Fetch(quint32 injectionId);
    // Inserts a new injection (and lists it in its sample set) or updates this one.
    int Store();

    quint32 GetSampleSetId() const { return sampleSetId; }
    const CString& GetAcqMethSet() const { return methSetName; }

    static quint32 GetVialId(quint32 injectionId);
    static quint32 GetSampleSetId(quint32 injectionId);
    // Every sample set that lists the injection.
    static int GetSampleSetIds(quint32 injectionId, Ids& out);
    // Number and volume; -1 and 0.0 when the injection is unknown.
    static int GetInjNumVol(quint32 injectionId, int& number, double& volume);
    // Lists the injection in another sample set as well, at that set's acquisition line.
    static int AddToSampleSet(quint32 injectionId, quint32 setId, int acqLine = 0);
    // The vials the set's injections were drawn from, each once.
    static int GetSampleSetOfUniqueVials(quint32 setId, Ids& out);
    // The set's injections of standards, and of unknowns (neither standards nor controls), by their
    // vials' sample types.
    static int GetSampleSetOfStandards(quint32 setId, Ids& out);
    static int GetSampleSetOfUnknowns(quint32 setId, Ids& out);

    // ---- The injection's method, lock and removal (InjectionLinks.cpp)
    // The instrument method it was acquired with; the null id when none is stored.
    static void GetInjectionOfInstMeth(quint32 injectionId, quint32& method);
    static bool IsLocked(quint32 injectionId);
    // Locks (unlocks) the injection and every channel acquired from it, with its audit record.
    static int LockChannel(quint32 injectionId);
    static int UnlockChannel(quint32 injectionId);
    static bool IsRemoved(quint32 injectionId);
    // Marks the injection removed, with its audit record; its channels and results stay stored.
    // MODEL_NOT_FOUND when it is not listed any more.
    static int Remove(quint32 injectionId, int ask);
};
