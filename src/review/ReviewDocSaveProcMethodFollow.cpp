// What follows a stored processing method: the loaded results it made take its new name and id, the cached
// calibrations its id, and the edit mark of the name it left is released; entries a changed method makes
// stale become unprocessed.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/PMModFlags.h>

namespace {

bool madeByFormerMethod(const Result* result, const CString& oldName, quint32 oldId)
{
    return result != nullptr && (oldName.IsEmpty() || result->procMethName == oldName) &&
           result->procMethId == oldId;
}

void clearEntryProcessing(RvData* entry)
{
    entry->m_nProcessed = 0;
    entry->m_bStale = 0;
    entry->m_bUnsaved = 0;
}

} // namespace

void ReviewDoc::restampLoadedResults(const CString& oldName, quint32 oldId, quint32 replacedCalibId)
{
    const auto restamp = [&](Result* result) {
        result->procMethName = m_pProcMeth->GetName();
        result->procMethId = m_pProcMeth->GetId();
        // Only results quantitated with the calibration the copy replaced follow it: results of other
        // systems, channels or calibrations keep theirs.
        if (m_pCalib != nullptr && !ModelDb::IsNull(replacedCalibId) && result->calibId == replacedCalibId)
            LinkResultToCalibration(result, m_pCalib, m_pProcMeth);
    };
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        RvData* entry = m_entries[i];
        Result* result = entry->m_pResult;
        if (!madeByFormerMethod(result, oldName, oldId))
            continue;
        if (entry->m_nProcessed != 0 && entry->HasChanges()) {
            restamp(result);
        } else if (entry == m_pCurrentEntry) {
            entry->m_nProcessed = 0;
            restamp(result);
            entry->m_bStale = 0;
        }
    }
    for (int i = 0; i < m_entriesAside.GetSize(); ++i) {
        RvData* entry = m_entriesAside[i];
        if (entry->m_nProcessed != 0 && entry->HasChanges() &&
            madeByFormerMethod(entry->m_pResult, oldName, oldId))
            restamp(entry->m_pResult);
    }
}

bool ReviewDoc::clearCachedCalibrationFits(CalibPlus* entry, bool forCalibration)
{
    Calib* calib = entry->GetCalib();
    dropCurrentCurve();
    if (calib != m_pCalib && m_bCalibModified == 0 && m_bCurveStale == 0) {
        if (forCalibration)
            return true;
        m_calibCache.DumpCalib(entry);
        return false;
    }
    if (calib->ClearPoly(*m_pProcMeth) != 0)
        return true;
    // Without its fits the calibration is a new version, to be stored in place of the one it was.
    entry->m_bModified = !calibrationSpared();
    if (!ModelDb::IsNull(calib->id))
        entry->m_storedId = calib->id;
    calib->id = GetNULL_IDENT();
    if (calib == m_pCalib) {
        m_bCalibModified = entry->m_bModified ? 1 : 0;
        UpdateAllViews(nullptr, reviewhint::kCalibration, m_pCalib);
    }
    return true;
}

void ReviewDoc::followMethodInCalibCache(bool copied, bool forCalibration, bool renamed, bool clearFits)
{
    for (int i = 0; i < m_calibCache.GetSize();) {
        CalibPlus* entry = m_calibCache[i];
        if (entry->GetProcMeth() != m_pProcMeth) {
            ++i;
            continue;
        }
        Calib* calib = entry->GetCalib();
        calib->procMethId = m_pProcMeth->GetId();
        calib->procMethName = m_pProcMeth->GetName();
        // Under a new name without copies the calibration is the new method's and not stored yet: its
        // store must not supersede the one the former method keeps.
        if (renamed && !copied && !ModelDb::IsNull(calib->id)) {
            calib->originId = calib->id;
            entry->m_storedId = calib->id;
            calib->id = GetNULL_IDENT();
        }
        if (clearFits) {
            if (clearCachedCalibrationFits(entry, forCalibration))
                ++i;
        } else if (calib == m_pCalib) {
            // The stored calibration belongs to the former version: the current one is to be stored anew.
            if (!copied && !forCalibration && m_bCalibModified == 0 && m_bCurveStale == 0 &&
                !calibrationSpared()) {
                m_bCalibModified = 1;
                entry->m_bModified = true;
            }
            ++i;
        } else if (!forCalibration && m_bCalibModified == 0 && m_bCurveStale == 0 && !entry->m_bModified) {
            // A calibration with unsaved changes of its own stays until they are saved or dropped.
            m_calibCache.DumpCalib(entry);
        } else {
            ++i;
        }
    }
}

void ReviewDoc::releaseReplacedEditMark(ProcMeth& method, const CString& oldName)
{
    const CString user = procMethUser();
    const CString newName = method.GetName();
    // The mark is the name's: the copy of the former name the review still holds gives it up; without
    // one, the stored method gives up the mark it held under its former name. Marks on other methods stay.
    ProcMeth* replaced = nullptr;
    for (int i = 0; i < m_procMethCache.GetSize() && replaced == nullptr; ++i)
        if (m_procMethCache[i] != &method && m_procMethCache[i]->GetName() == oldName)
            replaced = m_procMethCache[i];
    if (replaced != nullptr) {
        if (replaced->IsMarkedForEditBy(user))
            replaced->UnMarkForEdit(1);
    } else if (!oldName.IsEmpty() && !IsUntitledMethodName(oldName)) {
        method.SetName(oldName);
        if (method.IsMarkedForEditBy(user))
            method.UnMarkForEdit(1);
        method.SetName(newName);
    }
    // The method goes on being edited under its new name.
    method.MarkForEdit(user);
}

void ReviewDoc::releaseOlderNamesakes(ProcMeth& method)
{
    ProcMeth* older = nullptr;
    for (int i = 0; i < m_procMethCache.GetSize(); ++i)
        if (m_procMethCache[i] != &method && m_procMethCache[i]->GetName() == method.GetName())
            older = m_procMethCache[i];
    if (older == nullptr)
        return;
    DumpProcMethod(older, false, false, false, false, true);
    // Dropping the older copy gave up the name's mark, which the stored method holds too.
    method.MarkForEdit(procMethUser());
}

void ReviewDoc::MarkEntriesOfMethod(PMModFlags* flags, bool onlyUnchanged)
{
    if (flags == nullptr || flags->m_pProcMeth == nullptr)
        return;
    const ProcMeth* method = flags->m_pProcMeth;
    const auto concerned = [&](const RvData* entry) {
        return entry->m_nProcessed != 0 && !(onlyUnchanged && entry->HasChanges()) &&
               resultMadeBy(entry->m_pResult, method);
    };
    bool tellCurrent = false;
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        RvData* entry = m_entries[i];
        if (!concerned(entry))
            continue;
        if (entry == m_pCurrentEntry && (m_pProcMeth == nullptr || method->GetId() != m_pProcMeth->GetId()))
            tellCurrent = true;
        if (flags->PartModified(1) || (flags->PartModified(3) && entry->m_nQuantitated != 0) ||
            (flags->PartModified(2) && entry->HasChanges()))
            clearEntryProcessing(entry);
    }
    for (int i = 0; i < m_entriesAside.GetSize(); ++i)
        if (concerned(m_entriesAside[i]))
            clearEntryProcessing(m_entriesAside[i]);
    if (tellCurrent)
        UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);
}
