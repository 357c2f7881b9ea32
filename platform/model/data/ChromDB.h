// A stored chromatogram (one channel of an injection): its row, and the queries that follow it to its
// injection and sample set. Chrom2D and Chrom3D add the data; FetchPoly makes the right one.
#pragma once

#include <QDateTime>
#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <memory>
#include <model/data/ModelDb.h>
#include <vector>

class ChromDB : public CObject
{
    DECLARE_DYNCREATE(ChromDB)

public:
    enum ChannelType
    {
        k2D = 2,
        kPDA = 3,
        kMS = 4
    };

    quint32 id = GetNULL_IDENT();
    quint32 injId = GetNULL_IDENT();
    quint32 sampleSetId = GetNULL_IDENT();
    quint32 instMethId = GetNULL_IDENT();
    CString channel;
    CString label;
    CString units;
    double unitScale = 1.0; // the factor the detector's values were scaled by into `units`
    int dataType = k2D;
    int derived = 0; // 1 for a channel derived from other data
    int status = 0;
    int locked = 0; // 1 locked: a flag field of the tables
    bool temporary = false;
    double startTime = 0.0;      // minutes
    double sampleInterval = 0.0; // minutes between points (or spectra)
    qint64 pointCount = 0;       // points of a 2D channel, spectra of 3D data
    double timeOffset = 0.0;
    quint32 origChanId = GetNULL_IDENT(); // the channel a stored derived channel was made from
    // The smoothing the channel table asks for (SmoothAndOffsetParams' kind and width); processing makes
    // a derived channel of it. Not stored: the method's set is what lasts.
    int smoothKind = 0;
    int smoothWidth = 0;
    // The wavelength axis of 3D data (nm); 0 for other data.
    double wavelengthStart = 0.0;
    double wavelengthStep = 0.0;
    int wavelengthCount = 0;
    QDateTime acquired;

    static const FieldDefs& GetFieldDefs();

    // The row only, without data.
    int Fetch(quint32 chromId);
    // Writes the row's own fields (label, status, lock, offset); the data never changes once stored.
    int Update();

    // The chromatogram with its data loaded: a Chrom2D or a Chrom3D. Null with `status` set on failure.
    static std::unique_ptr<ChromDB> FetchPoly(quint32 chromId, int* status = nullptr);
    static int TypeFromId(quint32 chromId); // 0 when unknown
    static quint32 GetInjId(quint32 chromId);
    static quint32 GetSampleSetId(quint32 chromId);
    static quint32 GetVialId(quint32 chromId);
    static int GetInjectionOfChroms(quint32 injectionId, Ids& out);
    // The channels a sample set acquired.
    static int GetSampleSetOfChroms(quint32 setId, Ids& out);
    // The system an injection was acquired on: 0, or MODEL_NOT_FOUND.
    static int GetSystem(quint32 injectionId, CString& name, quint32& systemId);
    // The names of the 2D channels, the PDA data or the MS data of an injection, in the order they were
    // stored.
    static int GetInjectionOf2dChannelNames(quint32 injectionId, std::vector<CString>& out);
    static int GetInjectionOfPdaChannelNames(quint32 injectionId, std::vector<CString>& out);
    static int GetInjectionOfMs3dChannelNames(quint32 injectionId, std::vector<CString>& out);
    // Deletes a temporary chromatogram (and its data) once no result refers to it; anything else stays.
    static int RemoveUnusedTempChroms(quint32 chromId);
    static int IsLocked(quint32 chromId); // 1 locked, 0 not
    // Locks or unlocks the channel with its audit record.
    static int Lock(quint32 chromId, bool lock = true);
    // Marks the channel removed (the project tables no longer list it) with its audit record; its data
    // and results stay stored. MODEL_NOT_FOUND for a channel not there or removed already.
    static int Remove(quint32 chromId);

protected:
    int insertRow();
};
