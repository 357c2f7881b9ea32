// The modification flags of a processing method in use by the review: which parts of the method were
// changed since it was fetched or stored, whether it is stored at all, and how it came into the review.
// The flags point at their method; the flags cache owns the flags, the method cache the method.
#pragma once

#include <framework/core/CObject.h>

class ProcMeth;

class PMModFlags : public CObject
{
public:
    // How the method came into the review.
    enum Kind
    {
        kNone = 0,
        kClearedDefault = 1, // the default method of a cleared review
        kOpened = 2,         // opened by the user
        kNew = 3,            // a new method
        kOfLoadedResults = 4,
        kCached = 5, // taken into the cache
        kWizard = 6  // made by the processing-method wizard
    };
    static constexpr int kParts = 5;
    // The part holding how the method's calibrations are fitted.
    static constexpr int kCalibrationPart = 4;

    PMModFlags() = default;
    PMModFlags(const PMModFlags&) = default;
    PMModFlags& operator=(const PMModFlags&) = default;

    // Part 0 leaves the flags clean (all parts unmodified); parts 1 to 5 mark that part changed. Marking
    // part 3 clears the pending byte first.
    void SetModified(int part);
    bool Modified() const;
    bool PartModified(int part) const { return part >= 1 && part <= kParts && m_parts[part - 1] != 0; }

    // Whether processing methods are locked against edits in the review while the user may still store
    // them: in a project with an audit trail a user holding privilege 40 (create and store processing
    // methods) changes methods only in the processing-method window, and the save prompts let that user
    // store as privilege 40 allows. False without a current project.
    static bool LockedAndHasPriv();

    // Before the method is stored: whether its calibrations go with it. Asked only when it is stored under
    // a new name (`saveAs`) and its stored version has calibrations; Yes copies them, No stores without
    // them. Stored in place with its calibration part changed while its stored version has calibrations,
    // it asks instead whether their fits are cleared, to be made again under the changed settings
    // (`clearFits`). Afterwards `save` (in place) and `saveAs` tell how to store; both off when the user
    // cancelled.
    bool AskCopyCalibration(bool& save, bool& saveAs, bool& clearFits) const;

    ProcMeth* m_pProcMeth = nullptr;
    unsigned char m_bStored = 0;
    int m_nKind = kNone;
    unsigned char m_bPending = 0; // cleared before part 3 is marked

private:
    unsigned char m_parts[kParts] = {};
};
