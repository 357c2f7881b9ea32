// The commands around the current calibration: recalculating an edited curve (22691), clearing (22626) and
// reverting (22706) the calibration, quantitating a standard without calibrating (22690), and the LC
// curves kept in step with the method's components.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/VialDB.h>

namespace {

// Asked for by the update handlers of recalculating and clearing; those of reverting and
// quantitating a standard do not test it.
constexpr int kCurvesPrivilege = 116;

// Empties every curve (points and fit); the curves of the components stay.
void emptyCalibCurves(Calib& calib)
{
    for (CalCurve& curve : calib.curves) {
        curve.points.clear();
        curve.coefficients.clear();
        curve.manualCoefficients = 0;
    }
}

// A curve counts when it has points or when manualCoefficients is 1. A curve with just a name and
// a retention time does not, so a calibration emptied by emptyCalibCurves reads as having no
// content.
bool calibHasContent(const Calib* calib)
{
    if (calib == nullptr)
        return false;
    for (const CalCurve& curve : calib->curves)
        if (!curve.points.empty() || curve.manualCoefficients == 1)
            return true;
    return false;
}

} // namespace

// Matches curves to components by name: curves without a component go, matching ones keep their
// points, and new components get an empty curve. With components A and C and curves A and B, B is
// erased, C is appended and the result is true. False means either that nothing changed or that
// there was no LC method or calibration to compare.
bool ReviewDoc::SyncCalCurvesToComponents()
{
    if (m_pCalib == nullptr || m_pProcMeth == nullptr || !m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)))
        return false;
    ProcMethParams params;
    // A method that cannot be decoded ends the work before any curve is touched; an empty
    // component list would otherwise erase them all.
    if (ProcMethParams::Decode(*m_pProcMeth, params) != 0)
        return false;
    const auto isComponent = [&params](const CString& name) {
        for (const Component& c : params.components)
            if (c.name == name)
                return true;
        return false;
    };
    bool changed = false;
    // Curves move in memory as others are removed or appended: the current curve is found again by name.
    const CString currentName = m_pCurve != nullptr ? m_pCurve->name : CString();
    std::vector<CalCurve>& curves = m_pCalib->curves;
    // The index moves on only past a kept curve, because erase shifts the next one into the same
    // place.
    for (std::size_t i = 0; i < curves.size();) {
        if (isComponent(curves[i].name)) {
            ++i;
            continue;
        }
        // Must come before the erase, while m_pCurve still points at a living element.
        if (m_pCurve != nullptr && curves[i].name == currentName)
            dropCurrentCurve();
        curves.erase(curves.begin() + std::ptrdiff_t(i));
        changed = true;
    }
    for (const Component& component : params.components) {
        // Looking in the calibration itself also covers a component name that occurs twice: the
        // second finds the curve just appended for the first.
        if (component.name.IsEmpty() || m_pCalib->Find(component.name) != nullptr)
            continue;
        CalCurve added;
        added.name = component.name;
        added.retentionTime = component.retentionTime;
        curves.push_back(std::move(added));
        changed = true;
    }
    if (m_pCurve != nullptr)
        m_pCurve = m_pCalib->Find(currentName);
    // For an entry with m_bSampleType30 set, the curves still change and the result is still true,
    // but neither the document nor the cache entry is marked as modified.
    if (changed && !(m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pVial != nullptr &&
                     m_pCurrentEntry->m_bSampleType30 != 0)) {
        m_bCalibModified = 1;
        if (CalibPlus* entry = m_calibCache.GetEntry(m_pCalib))
            entry->m_bModified = true;
    }
    return changed;
}

void ReviewDoc::SelectCalCurveByName(const CString& name)
{
    // Remembered even when the selection below does not take place.
    m_curveName = name;
    // An open calibration window chooses its curve itself: it fits pending point edits first and keeps a
    // curve chosen by reference.
    const CRuntimeClass* form = CRuntimeClass::FromName("CalibFormView");
    if (m_pCalib == nullptr || name.IsEmpty() || m_pProcMeth == nullptr ||
        !m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)) || (form != nullptr && FindViewOfClass(form) != nullptr))
        return;
    CalCurve* curve = m_pCalib->Find(name);
    if (curve == nullptr)
        return;
    // Choosing the same curve again keeps its stale mark, so edits waiting for a recalculation are
    // not forgotten.
    if (curve != m_pCurve)
        m_bCurveStale = 0;
    m_pCurve = curve;
    m_bCurveChanged = 0;
}

// Recalculates only when the curve is stale and the views agree to the commit hint. The views are
// asked first, so one that objects stops the recalculation before it begins.
void ReviewDoc::ApplyCurveEdits()
{
    if (m_bCurveStale == 0 || !ViewsAgree(reviewhint::kCommitCalibrationPoints))
        return;
    RecalculateCalCurve(true);
    UpdateAllViews(nullptr, reviewhint::kCurve, m_pCurve);
}

void ReviewDoc::ClearCalibration()
{
    if (m_pCalib == nullptr)
        return;
    // The id, the modified state and the spared state are read before the curves are emptied,
    // because the steps below overwrite the id and the flag.
    const quint32 previousId = m_pCalib->id;
    const bool unchanged = m_bCalibModified == 0 && m_bCurveStale == 0;
    const bool spared = calibrationSpared();
    emptyCalibCurves(*m_pCalib);
    if (!spared)
        m_bCalibModified = 1;
    if (CalibPlus* entry = m_calibCache.GetEntry(m_pCalib)) {
        entry->m_bModified = m_bCalibModified != 0;
        // Keeps the stored id for RevertCalibration, as the calibration loses its own below.
        // Clearing id 42 saves 42 here; clearing again finds a null id and leaves the 42 in place.
        if (!ModelDb::IsNull(previousId))
            entry->m_storedId = previousId;
    }
    m_pCalib->id = GetNULL_IDENT();
    dropCurrentCurve();
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    // Skipped when the calibration is spared, or when it had neither a stored id nor changes. An
    // unchanged calibration with id 42 still has its quantitations invalidated.
    if (!(unchanged && ModelDb::IsNull(previousId)) && !spared)
        invalidateQuantitations(previousId, false);
}

// Brings back the stored calibration, found by its own id or, after a clear, by the id kept in the
// cache entry. If there is none or the fetch yields nothing, the curves are emptied instead.
// Either way the modified marks are reset.
void ReviewDoc::RevertCalibration()
{
    if (m_pCalib == nullptr)
        dropCurrentCurve();
    CalibPlus* entry = m_calibCache.GetEntry(m_pCalib);
    if (m_pCalib == nullptr || entry == nullptr)
        return;
    const quint32 storedId = !ModelDb::IsNull(m_pCalib->id) ? m_pCalib->id : entry->m_storedId;
    std::unique_ptr<Calib> stored = ModelDb::IsNull(storedId) ? nullptr : Calib::FetchPoly(storedId);
    if (stored) {
        m_pCurve = nullptr; // it pointed into the calibration going now
        entry->SetCalib(std::move(stored));
        // The entry now owns the fetched calibration, so the document's pointer has to be read
        // from it again.
        m_pCalib = entry->GetCalib();
    } else {
        emptyCalibCurves(*m_pCalib);
        m_pCalib->id = GetNULL_IDENT();
    }
    m_bCalibModified = 0;
    entry->m_bModified = false;
    dropCurrentCurve();
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    entry->SetProcMeth(m_pProcMeth);
}

void ReviewDoc::OnQuantitateStandard()
{
    if (m_bBusy == 0)
        Quantitate();
}

void ReviewDoc::OnUpdateQuantitateStandard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && entryMayBeCalibrated(m_pCurrentEntry, true, true));
}

void ReviewDoc::OnRecalculateCurve()
{
    // The busy test is repeated in each command handler, so it holds even if the command arrives
    // without its update handler having run.
    if (m_bBusy == 0)
        ApplyCurveEdits();
}

void ReviewDoc::OnUpdateRecalculateCurve(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && procMethPrivilege(kCurvesPrivilege) && m_pCurve != nullptr &&
                   m_pCalib != nullptr && m_pProcMeth != nullptr && m_bCurveStale != 0);
}

void ReviewDoc::OnClearCalibration()
{
    if (m_bBusy == 0)
        ClearCalibration();
}

void ReviewDoc::OnUpdateClearCalibration(CCmdUI* pCmdUI)
{
    // Unavailable again once the calibration has been cleared, since calibHasContent then finds
    // neither points nor manual coefficients.
    pCmdUI->Enable(m_bBusy == 0 && procMethPrivilege(kCurvesPrivilege) && calibHasContent(m_pCalib));
}

void ReviewDoc::OnRevertCalibration()
{
    if (m_bBusy == 0)
        RevertCalibration();
}

void ReviewDoc::OnUpdateRevertCalibration(CCmdUI* pCmdUI)
{
    // A stale curve alone is enough to offer the revert, even if the calibration is not marked as
    // modified. Changes reported by m_pModFlags block it, while a null m_pModFlags counts as no
    // changes.
    const bool pending = (m_pCalib != nullptr && m_bCalibModified != 0) || m_bCurveStale != 0;
    const bool methodClean =
        m_pModFlags == nullptr || (!m_pModFlags->Modified() && !m_pModFlags->PartModified(5));
    pCmdUI->Enable(m_bBusy == 0 && pending && methodClean);
}
