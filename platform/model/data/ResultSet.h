// The results of one processing of a sample set. Storing a result set that was stored before adds a new one
// and marks the earlier one superseded.
#pragma once

#include <QDateTime>
#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>
#include <vector>

class ResultSet : public CObject
{
    DECLARE_DYNCREATE(ResultSet)

public:
    quint32 id = GetNULL_IDENT();
    CString name;
    quint32 sampleSetId = GetNULL_IDENT();
    CString methSetName;
    QDateTime created;
    CString createdBy;
    bool superseded = false;
    quint32 supersededBy = GetNULL_IDENT();

    static const FieldDefs& GetFieldDefs();

    int Fetch(quint32 resultSetId);
    int Store();

    static quint32 GetSampleSetId(quint32 resultSetId);
    static int GetAllResultsInResultSet(quint32 resultSetId, Ids& out);
    static int GetSampleSetOfResultSets(quint32 setId, Ids& out); // current ones
    // The injections the set holds results of, in the order of their first result.
    static int GetResultSetOfInjections(quint32 resultSetId, Ids& out);
    // The main results of one injection in the set (their families come with them).
    static int GetInjectionResults(quint32 resultSetId, quint32 injectionId, Ids& out);

    // ---- The methods a result set's results were made with, each once (ResultSetLinks.cpp)
    static int GetResultSetOfInstMeths(quint32 resultSetId, Ids& out);
    static int GetResultSetOfProcMeths(quint32 resultSetId, Ids& out);
    // The sample-set method of the set the results were made from.
    static int GetResultSetOfSampleSetMeths(quint32 resultSetId, Ids& out);
    static bool IsRemoved(quint32 resultSetId);
    // Marks the result set removed, with its audit record, in one transaction; its results stay.
    // MODEL_NOT_FOUND when it is not listed any more.
    static int Remove(quint32 resultSetId, bool audit, int ask);
};
