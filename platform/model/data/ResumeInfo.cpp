/*
 * Takes over a stored set's resume position and derives from it which lines are locked.
 */
#include "ResumeInfo.h"

#include <model/data/SampleSetDB.h>

void ResumeInfo::SetFromSampleSet(const SampleSetDB& set, int resume)
{
    resumable = set.resumable;
    resumeLine = set.resumeLine;
    resumeInjection = set.resumeInjection;
    sampleSetId = set.id;
    secondId = set.followingId;
    sampleSetName = set.name;
    const bool offered = resume == -1 ? set.resumable : resume != 0;
    state = offered ? kStoredResumeOffered : kStoredResumeNotOffered;
    // Position 0, 0 means nothing ran yet, so the set's id and name are dropped too.
    if (state == kStoredResumeOffered && resumeLine == 0 && resumeInjection == 0)
        Reset();
}

bool ResumeInfo::IsLineLocked(int index) const
{
    switch (state) {
    case kStoredResumeOffered:
    case kStoredResumeNotOffered:
        if (!resumable)
            return true;
        return index < resumeLine || (index == resumeLine && resumeInjection != 0);
    case kRunningSetPaused:
        return index < resumeLine;
    default:
        return false;
    }
}

bool ResumeInfo::MayAddLines() const
{
    return !((state == kStoredResumeOffered || state == kStoredResumeNotOffered) && !resumable);
}
