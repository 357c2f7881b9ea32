// The current calibration kept in step with the current entry and method, the current curve refitted after
// its points were edited, the fit of every curve cleared, and quantitations that a changed calibration
// made stale.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>

namespace {

// Gives the database server's time, or this computer's clock when the query fails. The clock is
// read again after a failure, so nothing the failed call left in the variable is used.
QDateTime calibServerDate()
{
    const ProjectContext* context = ProjectContext::Current();
    QDateTime now = QDateTime::currentDateTime();
    SqlCursor cursor(false, context != nullptr ? context->Connection() : nullptr);
    if (cursor.SqlDate(now) != 0)
        now = QDateTime::currentDateTime();
    return now;
}

} // namespace

// True for a current entry that has a vial and the m_bSampleType30 mark, under an LC method. While
// it holds, changes to curves neither set the modified flag nor invalidate quantitations.
bool ReviewDoc::calibrationSpared() const
{
    return m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pVial != nullptr &&
           m_pCurrentEntry->m_bSampleType30 != 0 && m_pProcMeth != nullptr &&
           m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC));
}

// Forgets the current curve along with its changed and stale flags, so a pending refit is lost.
// Callers that must keep edited points run RecalculateCalCurve before this.
void ReviewDoc::dropCurrentCurve()
{
    m_pCurve = nullptr;
    m_bCurveChanged = 0;
    m_bCurveStale = 0;
    UpdateAllViews(nullptr, reviewhint::kCurve, static_cast<CalCurve*>(nullptr));
}

// The flag follows the calibration into its cache entry.
void ReviewDoc::noteCalibrationModified()
{
    // For a spared calibration the flag keeps its value, and that value is still copied to the
    // cache entry.
    if (!calibrationSpared())
        m_bCalibModified = 1;
    if (CalibPlus* entry = m_calibCache.GetEntry(m_pCalib))
        entry->m_bModified = m_bCalibModified != 0;
}

void ReviewDoc::stampCalibration()
{
    if (m_pCalib != nullptr)
        m_pCalib->created = calibServerDate();
}

// The calibration of the current method for the entry's channel: cached, else the newest stored one, else a
// new empty one that the first standard fills.
Calib* ReviewDoc::calibrationForEntry(RvData* entry)
{
    if (m_pProcMeth == nullptr || entry == nullptr || entry->m_pChromDB == nullptr)
        return nullptr;
    if (Calib* calib = m_calibCache.GetCalib(m_pProcMeth, entry->m_pChromDB))
        return calib;
    auto fresh = std::make_unique<Calib>();
    fresh->procMethId = m_pProcMeth->GetId();
    fresh->procMethName = m_pProcMeth->GetName();
    fresh->systemName = systemNameOf(entry->m_pChromDB);
    fresh->channel = entry->m_pChromDB->channel;
    // Gives a GPC calibration its single curve; for other methods it does nothing and the curve
    // list starts empty.
    addGpcCurve(*fresh);
    // The cache takes ownership. The returned pointer is borrowed and must not be used after the
    // cache is dumped.
    return m_calibCache.Add(std::move(fresh), m_pProcMeth)->GetCalib();
}

int ReviewDoc::SelectCalibrationForEntry(bool methodChanged)
{
    // The calibration still matches the method when both name and id agree. A missing calibration
    // or method counts as unchanged; methodChanged overrides all of this.
    const bool unchanged =
        !methodChanged &&
        (m_pCalib == nullptr || m_pProcMeth == nullptr ||
         (m_pCalib->procMethName == m_pProcMeth->GetName() && m_pCalib->procMethId == m_pProcMeth->GetId()));
    RvData* entry = m_pCurrentEntry;
    // An entry with a result is represented by its family's main entry, whose channel and
    // calibration id decide.
    if (entry != nullptr && entry->m_pResult != nullptr)
        if (RvData* main = GetMainEntry(entry, m_entries))
            entry = main;
    const bool fits = CalibrationFitsEntry(entry, m_pCalib);
    const quint32 resultCalib =
        entry != nullptr && entry->m_pResult != nullptr ? entry->m_pResult->calibId : GetNULL_IDENT();
    const bool agrees = ModelDb::IsNull(resultCalib) || m_pCalib == nullptr || resultCalib == m_pCalib->id;
    // A modified or stale calibration is kept over an older one named by the result. With result
    // id 40 and current id 57 holding changes, 57 stays; without changes, or with result id 60,
    // the selection is made anew.
    if (fits && unchanged && m_pCalib != nullptr &&
        (agrees || (resultCalib < m_pCalib->id && (m_bCalibModified != 0 || m_bCurveStale != 0))))
        return 0;
    // Fits pending points while m_pCurve and m_pCalib still point to the calibration being left.
    if (m_bCurveStale != 0)
        RecalculateCalCurve(true);
    if (entry != nullptr && entry->m_pChromDB != nullptr && entry->m_pResult != nullptr) {
        m_pCalib = nullptr;
        const PMModFlags* flags = m_pModFlags;
        // The calibration the result names is taken only when the result is stored and processed
        // and the method is unmodified since it came with loaded results. Otherwise, or when that
        // lookup gives null, the cache is asked by method and chromatogram.
        if (!ModelDb::IsNull(resultCalib) && entry->m_nProcessed != 0 && entry->m_bStoredResult != 0 &&
            flags != nullptr && !flags->Modified() && flags->m_nKind == PMModFlags::kOfLoadedResults)
            m_pCalib = m_calibCache.GetCalibById(m_pProcMeth, resultCalib);
        // Only a calibration that exists is selected: an empty one made here would count as the entry's
        // calibration when the next entry's method is chosen. Calibrating or quantitating makes it.
        if (m_pCalib == nullptr && m_pProcMeth != nullptr)
            m_pCalib = m_calibCache.GetCalib(m_pProcMeth, entry->m_pChromDB);
        dropCurrentCurve();
        if (m_pCalib == nullptr)
            m_bCalibModified = 0;
        else if (const CalibPlus* cached = m_calibCache.GetEntry(m_pCalib))
            m_bCalibModified = cached->m_bModified ? 1 : 0;
    } else {
        dropCurrentCurve();
        m_pCalib = nullptr;
        m_bCalibModified = 0;
    }
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    return 0;
}

// Refits the current curve and, when invalidate is set, makes results based on the calibration
// stale. If a view refuses validation it returns with m_bCurveStale still set, so the refit
// remains pending.
void ReviewDoc::RecalculateCalCurve(bool invalidate)
{
    if (m_pCurve == nullptr || m_pCalib == nullptr || m_pProcMeth == nullptr)
        return;
    if (!ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    const quint32 previousId = m_pCalib->id;
    // Fitted on a copy, which replaces the curve only when the status is 0.
    CalCurve refitted = *m_pCurve;
    const int status = Proc::CalculateCurve(refitted, *m_pProcMeth);
    // Cleared before the status is looked at, so a failed fit isn't retried and its message isn't
    // repeated at the next stale check.
    m_bCurveStale = 0;
    if (status != 0) {
        // The curve keeps its last fit; the user sees why the edited points gave none.
        AfxMessageBox(Resources::format(IDS_CALCULATE_CURVE_FAILED, CString(ProcStatusText(status)), status),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    *m_pCurve = std::move(refitted);
    noteCalibrationModified();
    stampCalibration();
    // A null id means no result can name this calibration, so there is nothing to search for.
    if (invalidate && !ModelDb::IsNull(previousId) && !calibrationSpared())
        invalidateQuantitations(previousId, true);
}

// Runs change on each curve of the current calibration, going on after a failure. False means no
// curve was touched, because something was missing or a view refused; true is returned even when
// some curves failed.
bool ReviewDoc::changeEveryCurve(bool strict, const std::function<int(CalCurve&)>& change)
{
    if (m_pCalib == nullptr || m_pProcMeth == nullptr || !ViewsAgree(reviewhint::kValidateMethodFields))
        return false;
    CWaitCursor wait;
    const quint32 previousId = m_pCalib->id;
    int failure = 0;
    for (CalCurve& curve : m_pCalib->curves) {
        const int status = change(curve);
        // Only the first failure is shown: statuses 0, 7, 3 give one message with 7.
        if (failure == 0)
            failure = status;
        UpdateAllViews(nullptr, reviewhint::kCurve, m_pCurve);
        wait.Restore();
    }
    m_bCurveStale = 0;
    noteCalibrationModified();
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    if (failure != 0)
        AfxMessageBox(Resources::format(IDS_CALCULATE_CURVE_FAILED, CString(ProcStatusText(failure)), failure),
                      MB_OK | MB_ICONEXCLAMATION);
    if (!ModelDb::IsNull(previousId) && !calibrationSpared())
        invalidateQuantitations(previousId, strict);
    return true;
}

// Empties the fits but leaves the curves themselves in place. Passing false for strict means
// results of standards lose their quantitation too, not just those of unknowns.
void ReviewDoc::ClearCalibrationCurves()
{
    const auto* gpc = dynamic_cast<const ProcMethGPC*>(m_pProcMeth);
    changeEveryCurve(false, [gpc](CalCurve& curve) {
        curve.coefficients.clear();
        curve.manualCoefficients = 0;
        if (gpc != nullptr)
            curve.fitType = gpc->fitType;
        return 0;
    });
}

void ReviewDoc::invalidateQuantitations(quint32 calibId, bool strict)
{
    // Entries set aside can hold results of the same calibration, so both lists are searched.
    for (RvDatas* list : {&m_entries, &m_entriesAside})
        for (int i = 0; i < list->GetSize(); ++i) {
            RvData* entry = (*list)[i];
            const Result* result = entry->m_pResult;
            // Skipped are entries without a result, already unprocessed, or based on another
            // calibration, and stored results without changes, which stay as they were saved.
            if (result == nullptr || entry->m_nProcessed == 0 ||
                (!entry->HasChanges() && entry->m_bStoredResult != 0) || result->calibId != calibId)
                continue;
            // In strict mode only unknowns are affected; standards and entries marked
            // m_bSampleType30 keep their state.
            if (strict && (result->kind != Result::kUnknown || entry->m_bSampleType30 != 0))
                continue;
            // m_bStale makes entryMayBeCalibrated accept the entry again, and MarkEntryQuantitated
            // clears it after the next successful run.
            entry->m_nProcessed = 0;
            entry->m_bStale = 1;
            entry->m_bUnsaved = 0;
        }
}
