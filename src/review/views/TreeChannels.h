// The rows behind the review navigator's tree: one per channel (or result) listed, in tree order. The rows
// of one injection follow each other, and a run of rows from one vial makes one sample node, so a vial
// whose injections were not acquired one after the other shows as several samples.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <vector>

struct TreeChannel
{
    CString sampleName;
    CString vial;
    quint32 vialId = GetNULL_IDENT();
    int vialType = 0;
    int injectionNumber = 0;
    quint32 injectionId = GetNULL_IDENT();
    CString channelName;
    quint32 objectId = GetNULL_IDENT(); // the chromatogram, or the result in a result set's tree
    quint32 setId = 0;                  // the sample set of a sample set's tree
    HTREEITEM injectionNode = nullptr;
};

class TreeChannels : public std::vector<TreeChannel>
{
public:
    // Each query appends the rows it finds and answers 0, or the database's status with nothing added.
    // The set's name comes back in `name` (empty when it cannot be read).
    int QuerySampleSet(quint32 setId, CString& name);
    int QueryResultSet(quint32 resultSetId, CString& name);
    int QueryInjection(quint32 injectionId);

    // Whether the first (last) row is of the injection, in the set unless `setId` is 0; true without rows.
    bool IsFirstInjection(quint32 injectionId, quint32 setId) const;
    bool IsLastInjection(quint32 injectionId, quint32 setId) const;
    // The injection node of the first row of the injection; null when none.
    HTREEITEM FindInjectionNode(quint32 injectionId) const;
    // The injection node of the first row after (before) the injection's rows that is of another
    // injection; null when none.
    HTREEITEM FindNextInjectionNode(quint32 injectionId) const;
    HTREEITEM FindPreviousInjectionNode(quint32 injectionId) const;
};
