// A processing result of one chromatogram, with its peaks. A store always adds a row: a result that
// replaces an earlier one names it in previousId, and that row is marked superseded, never overwritten.
// Standards can take their id before they are stored (AllocateId), so calibration points can refer to them.
#pragma once

#include <model/data/ModelDb.h>
#include <model/data/Peak.h>

#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>

#include <QDateTime>

#include <memory>
#include <vector>

class Result : public CObject
{
    DECLARE_DYNCREATE(Result)

public:
    enum Kind
    {
        kStandard = 2,
        kUnknown = 3
    };

    quint32 id = GetNULL_IDENT();
    quint32 previousId = GetNULL_IDENT(); // the stored result this one replaces
    quint32 chromId = GetNULL_IDENT();
    quint32 injId = GetNULL_IDENT();
    quint32 sampleSetId = GetNULL_IDENT();
    quint32 resultSetId = GetNULL_IDENT();
    quint32 vialId = GetNULL_IDENT();
    quint32 mainResultId = GetNULL_IDENT(); // null for a main result
    quint32 procMethId = GetNULL_IDENT();
    CString procMethName;
    quint32 calibId = GetNULL_IDENT();
    int resultType = 1;
    int kind = 0;
    CString channel;
    double injVolume = 0.0;
    CString processedBy;
    CString computer;
    QDateTime processed;
    CString comments;
    bool superseded = false;
    quint32 supersededBy = GetNULL_IDENT();
    Peaks peaks;

    static const FieldDefs& GetFieldDefs();

    static std::unique_ptr<Result> Make(int resultType);
    // A result with its peaks; null and `status` set when it cannot be read.
    static std::unique_ptr<Result> FetchPoly(quint32 resultId, int* status = nullptr);
    int Fetch(quint32 resultId);

    // Gives the result its id now (from the schema's sequence) without storing it.
    int AllocateId();
    // Adds the result and its peaks. Refused with RESULT_STORED when its id is stored already, and with
    // RESULT_SUPERSEDED when the result it replaces was replaced by another store meanwhile.
    int Store();

    // Stored (not only allocated); with a method id, stored under that processing method.
    static bool FoundInDatabase(quint32 resultId);
    static bool FoundInDatabase(quint32 resultId, quint32 procMethId);
    static bool IsResultSupercededNow(quint32 resultId);
    static quint32 GetChromId(quint32 resultId);
    static int GetChromatogramOfResults(quint32 chromId, Ids& out); // current ones
    static int GetResultSetOfResults(quint32 resultSetId, Ids& out);
};
