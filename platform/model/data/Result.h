// A processing result of one chromatogram, with its peaks. A store always adds a row: a result that
// replaces an earlier one names it in previousId, and that row is marked superseded, never overwritten.
// Standards can take their id before they are stored (AllocateId), so calibration points can refer to them.
#pragma once

#include <model/data/ModelDb.h>
#include <model/data/Peak.h>

#include <framework/core/CObject.h>
#include <framework/core/CString.h>

#include <QDateTime>

#include <memory>
#include <vector>

class Result : public CObject
{
    DECLARE_DYNCREATE(Result)

public:
    enum Kind { kStandard = 2, kUnknown = 3 };

    quint32 id = ModelDb::kNullId;
    quint32 previousId = ModelDb::kNullId; // the stored result this one replaces
    quint32 chromId = ModelDb::kNullId;
    quint32 injId = ModelDb::kNullId;
    quint32 sampleSetId = ModelDb::kNullId;
    quint32 resultSetId = ModelDb::kNullId;
    quint32 vialId = ModelDb::kNullId;
    quint32 mainResultId = ModelDb::kNullId; // null for a main result
    quint32 procMethId = ModelDb::kNullId;
    CString procMethName;
    quint32 calibId = ModelDb::kNullId;
    int resultType = 1;
    int kind = 0;
    CString channel;
    double injVolume = 0.0;
    CString processedBy;
    CString computer;
    QDateTime processed;
    CString comments;
    bool superseded = false;
    quint32 supersededBy = ModelDb::kNullId;
    Peaks peaks;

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
    static int GetChromatogramOfResults(quint32 chromId, std::vector<quint32>& out); // current ones
    static int GetResultSetOfResults(quint32 resultSetId, std::vector<quint32>& out);
};
