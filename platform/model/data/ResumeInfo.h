// What the sample table knows of the run its lines came from: a stored sample set opened to be resumed or
// run again, or the running set paused for editing. Lines that already ran are locked: they may be neither
// edited, moved nor removed, so that a resumed run continues exactly where the stored one stopped.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>

class SampleSetDB;

class ResumeInfo
{
public:
    enum State
    {
        kNone = 0,
        kStoredResumeOffered = 1,
        kStoredResumeNotOffered = 2,
        kRunningSetPaused = 3,
    };

    bool resumable = false;
    int state = kNone;
    int resumeLine = -1;
    int resumeInjection = -1;
    quint32 sampleSetId = GetNULL_IDENT();
    quint32 secondId = GetNULL_IDENT();
    CString sampleSetName;

    // Back to a table that holds a new method.
    void Reset() { *this = ResumeInfo(); }

    // From a stored set. `resume` non-zero offers resuming (state 1), 0 does not (state 2), and -1 takes
    // the set's own resumable flag. A set that would be offered for resuming but never ran a line counts as
    // a new method.
    void SetFromSampleSet(const SampleSetDB& set, int resume);

    // Whether the line at `index` already ran (or, paused, is about to).
    bool IsLineLocked(int index) const;

    // Whether lines may still be added.
    bool MayAddLines() const;
};
