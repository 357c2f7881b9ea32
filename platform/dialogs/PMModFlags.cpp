/*
 * Keeps one byte per method part and answers the questions asked before storing. SetModified sets
 * or clears the bytes, and Modified and PartModified read them. AskCopyCalibration turns the
 * user's answer into the save, saveAs and clearFits outputs, with the method copy of calibrations
 * as its return value.
 */
#include <algorithm>
#include <base/data/ProjectContext.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <iterator>
#include <model/data/Calib.h>
#include <model/data/ProcMeth.h>
#include <resources/calibsaveas_ids.h>
#include <resources/reviewsave_ids.h>

namespace {
constexpr int kCreateProcessingMethodsPrivilege = 40;
}

void PMModFlags::SetModified(int part)
{
    if (part == 0) {
        std::fill(std::begin(m_parts), std::end(m_parts), 0);
        return;
    }
    if (part < 1 || part > kParts)
        return;
    if (part == 3)
        m_bPending = 0;
    // Parts count from 1 and the array from 0: part 4 sets m_parts[3].
    m_parts[part - 1] = 1;
}

bool PMModFlags::Modified() const
{
    return std::any_of(std::begin(m_parts), std::end(m_parts), [](unsigned char p) { return p != 0; });
}

bool PMModFlags::LockedAndHasPriv()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->GetProject() != nullptr && context->AuditTrail() &&
           context->UserHasPrivilege(kCreateProcessingMethodsPrivilege);
}

bool PMModFlags::AskCopyCalibration(bool& save, bool& saveAs, bool& clearFits) const
{
    // saveAs is input and output: true on entry gives save false, and the early returns below
    // leave that pair standing.
    save = !saveAs;
    clearFits = false;
    if (m_pProcMeth == nullptr || !Calib::HasCalibrations(m_pProcMeth->GetId()))
        return false;
    if (!saveAs) {
        if (!PartModified(kCalibrationPart))
            return false;
        switch (AfxMessageBoxFormat(IDS_CLEAR_CALIBRATION_FITS_QUESTION, MB_YESNOCANCEL | MB_ICONQUESTION, 0,
                                    m_pProcMeth->GetName())) {
        case IDYES:
            clearFits = true;
            break;
        case IDNO:
            break;
        default:
            // saveAs is already false on this path, so clearing save turns both off.
            save = false;
        }
        return false;
    }
    switch (AfxMessageBoxFormat(IDS_COPY_CALIBRATIONS_QUESTION, MB_YESNOCANCEL | MB_ICONQUESTION, 0,
                                m_pProcMeth->GetName())) {
    case IDYES:
        return true;
    case IDNO:
        return false;
    default:
        // save was set false at the top, so clearing saveAs completes the cancel.
        saveAs = false;
        return false;
    }
}
