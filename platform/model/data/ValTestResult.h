// The outcome of one validation test of a study, judged under its protocol method over a set of results.
// A test that compares the outcomes of other tests names them in its two links instead of holding
// results of its own.
#pragma once

#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <memory>
#include <model/data/ModelDb.h>

class ValTestResult : public CObject
{
    DECLARE_DYNCREATE(ValTestResult)

public:
    // The types whose outcome is made from linked outcomes: a comparison of two, and a repetition of one.
    static constexpr int kComparisonType = 3;
    static constexpr int kRepetitionType = 9;

    quint32 id = GetNULL_IDENT();
    CString name;
    int type = 0;
    quint32 studyId = GetNULL_IDENT();
    quint32 protocolId = GetNULL_IDENT();
    // The first and second linked validation results; 0 for none.
    quint32 link1 = 0;
    quint32 link2 = 0;
    // The results judged, read only when fetched with them.
    Ids results;

    // Stores a new validation result with its results; `id` becomes the new one's.
    int Store();
    // Reads a validation result, with its results when `withResults`. MODEL_NOT_FOUND when there is none.
    static int FetchPoly(quint32 validationResultId, bool withResults, std::unique_ptr<ValTestResult>& out);

    static int GetResultsForValidationResult(quint32 validationResultId, Ids& out);
    // The results of a validation result, or when it holds none, those of the validation results it links
    // to by its type: both links of a comparison, the first of a repetition; each result once.
    static int GetResultsOrLinkedResults(quint32 validationResultId, int type, Ids& out);
    // The validation results that judged a result, and those judged under a method.
    static int GetValidationResultForOrvikResult(quint32 resultId, Ids& out);
    static int GetValidationResultsForMethod(quint32 methodId, Ids& out);
    // The protocol method and the study of a validation result; the null id when it has none.
    static int GetProtocolForValidationResult(quint32 validationResultId, quint32& out);
    static int GetStudyForValidationResult(quint32 validationResultId, quint32& out);
};
