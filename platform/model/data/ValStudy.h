// A validation study: the pairs of sample set and result set it runs its validation tests over, the
// outcomes of those tests (ValTestResult) and the mark of the user who is editing it.
#pragma once

#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>

class ValStudy : public CObject
{
    DECLARE_DYNCREATE(ValStudy)

public:
    quint32 id = GetNULL_IDENT();
    CString name;
    // Parallel: each sample set with the result set made from it, or the null id before there is one.
    Ids sampleSets;
    Ids resultSets;

    // Stores a new study with its pairs; `id` becomes the new one's.
    int Store();
    // Removes the study with its pairs and its validation results. MODEL_NOT_FOUND when there is none.
    static int Remove(quint32 studyId);

    // The study's pairs, in the order they were stored.
    static int GetViewAsCombinations(quint32 studyId, Ids& sampleSets, Ids& resultSets);
    // The studies that run over a sample set, or over a result set.
    static int GetSampleSetOfStudies(quint32 sampleSetId, Ids& out);
    static int GetResSetOfStudies(quint32 resultSetId, Ids& out);
    // The study's validation results, and the protocol methods they were judged under (each once).
    static int GetAllValResFromStudy(quint32 studyId, Ids& out);
    static int GetProtoFromStudy(quint32 studyId, Ids& out);

    // Non-zero while a user holds the study's edit mark.
    static int IsMarkedForEdit(quint32 studyId);
    static int MarkForEdit(quint32 studyId, const CString& user);
    static int UnMarkForEdit(quint32 studyId);
};
