// The review's processing-method cache: a method enters it with one flags object and this user's edit
// mark, and leaves it with its calibrations after the save questions, never while entries that another
// method cannot stand in for still show what it made.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultSub.h>
#include <resources/Resources.h>
#include <resources/procmeth_ids.h>

namespace {

// This privilege and the next are tested together: a changed calibration is offered for saving, or
// held back from dropping, only for a user who has both.
constexpr int kPrivilegeSaveCalibration = 34;
constexpr int kPrivilegeStoreCalibration = 103;

// A calibration whose curves exist but hold no points is as empty as a null one; a single point in
// one curve makes it non-empty.
bool procMethCalibEmpty(const Calib* calib)
{
    if (calib == nullptr)
        return true;
    for (const CalCurve& curve : calib->curves)
        if (!curve.points.empty())
            return false;
    return true;
}

} // namespace

CString ReviewDoc::procMethUser()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->UserName() : CString();
}

// Without a current project no privilege is granted, so code that depends on one takes its
// unprivileged path.
bool ReviewDoc::procMethPrivilege(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

// Name and id must both agree. A result made by "A" with id 10 does not belong to "A" with id 12,
// although the names are equal.
bool ReviewDoc::resultMadeBy(const Result* result, const Method* method)
{
    return result != nullptr && method != nullptr && result->procMethName == method->GetName() &&
           result->procMethId == method->GetId();
}

// Parts are numbered from 1 up to and including kParts. Missing flags count as unmodified.
bool ReviewDoc::anyPartModified(const PMModFlags* flags)
{
    if (flags == nullptr)
        return false;
    for (int part = 1; part <= PMModFlags::kParts; ++part)
        if (flags->PartModified(part))
            return true;
    return false;
}

// Looks at the current calibration only, which is why offerCalibrationSaves points m_pCalib at
// each calibration before asking.
bool ReviewDoc::IsCalibrationEmpty() const
{
    return procMethCalibEmpty(m_pCalib);
}

bool ReviewDoc::IsMethodAllowed(const ProcMeth* method)
{
    return method != nullptr;
}

// Only an entry with an LS result can be refused, and only for a method that decodes with
// integration algorithm 2. A method that cannot be decoded passes without a message.
bool ReviewDoc::CheckMethodFitsEntry(const Result* result, const ProcMeth* method)
{
    if (result == nullptr || method == nullptr || result->GetLsResult() == nullptr)
        return true;
    ProcMethParams params;
    if (ProcMethParams::Decode(*method, params) != 0 || params.intAlgorithm != 2)
        return true;
    CMessageBoxWnd box(Resources::format(IDS_METHOD_DOES_NOT_FIT, method->GetName()),
                       Resources::string(IDS_METHOD_DOES_NOT_FIT_CAPTION), MB_OK | MB_ICONEXCLAMATION, 0,
                       nullptr);
    box.DoModal();
    return false;
}

// Tries the line's own channel, then the two channels of a GPC channel set, then the source
// channels of a derived one. If a line names set S with concentration channel C, and C is derived
// from A and B, then C, A and B all match. The viscometer channel's derivation is looked up only
// when the concentration channel has none.
bool ReviewDoc::LineMatchesChannel(const CString& channel, const MethSetLine& line, const MethSet& set)
{
    if (line.channel == channel)
        return true;
    const Chan2DDerived* derived = nullptr;
    if (const GpcChannelSet* channelSet = set.gpcChannelSets.Find(line.channel)) {
        if (channelSet->concentrationChannel == channel || channelSet->viscometerChannel == channel)
            return true;
        derived = set.derivedChannels.Find(channelSet->concentrationChannel);
        if (derived == nullptr)
            derived = set.derivedChannels.Find(channelSet->viscometerChannel);
    } else {
        derived = set.derivedChannels.Find(line.channel);
    }
    return derived != nullptr && (derived->firstChannel == channel || derived->secondChannel == channel);
}

// Takes the processed, stale and unsaved marks off the current entry when its result came from
// another method. The result itself stays attached.
void ReviewDoc::checkCurrentEntryAgainstMethod()
{
    RvData* entry = m_pCurrentEntry;
    if (entry == nullptr || entry->m_nProcessed == 0 || entry->m_pResult == nullptr ||
        m_pProcMeth == nullptr || resultMadeBy(entry->m_pResult, m_pProcMeth))
        return;
    entry->m_nProcessed = 0;
    entry->m_bStale = 0;
    entry->m_bUnsaved = 0;
}

// Only lets go of the pointers and tells the views; the calibration object is not deleted here.
// dropCalibrationsOf calls this before dumping the current calibration, so that neither the
// document nor a view is left holding it.
void ReviewDoc::clearCurrentCalibration()
{
    m_pCalib = nullptr;
    m_pCurve = nullptr;
    m_bCurveChanged = 0;
    m_bCurveStale = 0;
    UpdateAllViews(nullptr, reviewhint::kCurve, static_cast<CalCurve*>(nullptr));
}

// The new object is handed to the flags cache, so callers use the returned pointer but do not
// delete it. A method with a null id starts as not stored, and each starts as unmodified.
PMModFlags* ReviewDoc::addNewFlags(ProcMeth* method, int kind)
{
    auto* flags = new PMModFlags;
    flags->m_pProcMeth = method;
    flags->m_nKind = kind;
    flags->m_bStored = ModelDb::IsNull(method->GetId()) ? 0 : 1;
    flags->SetModified(0);
    m_modFlagsCache.AddFlags(flags);
    return flags;
}

// After this call the pointer must not be used again: a cached method leaves through its cache,
// any other is deleted here and so must have come from new.
void ReviewDoc::dropProcMethCopy(ProcMeth* method)
{
    // The flags are looked up by the method's pointer, so they go while the method still exists.
    m_modFlagsCache.Dump(method);
    int index = -1;
    if (m_procMethCache.FindKey(method, &index))
        m_procMethCache.DeleteAt(index);
    else
        delete method;
}

// Chooses the message by comparing ids when another user holds the method. With 12 in the cache
// and 10 arriving, the text is the one for a newer version; with 8 in the cache, the one for an
// older. Equal ids give no message.
void ReviewDoc::markProcMethForEdit(ProcMeth& method, bool namesakeFound, quint32 namesakeId)
{
    const int answer = method.MarkForEdit(procMethUser());
    CString text;
    if (answer == Method::kHeldByOther && !namesakeFound)
        text = Resources::format(IDS_PROC_METHOD_HELD, method.GetName(), method.GetEditHolder());
    else if (answer == Method::kHeldByOther && namesakeId > method.GetId())
        text = Resources::format(IDS_PROC_METHOD_NEWER_HELD, method.GetName());
    else if (answer == Method::kHeldByOther && namesakeId < method.GetId())
        text = Resources::format(IDS_PROC_METHOD_OLDER_HELD, method.GetName());
    else if (answer == Method::kMarkRefused)
        text = Resources::format(IDS_PROC_METHOD_NOT_MARKED, method.GetName());
    if (!text.IsEmpty())
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The save callback takes no method, so the document's m_pProcMeth must already be the method
// asked about. DumpProcMethod swaps it in for that reason.
bool ReviewDoc::promptSaveProcMeth(ProcMeth* method, bool modified)
{
    const bool answered =
        MethodDlg(IDS_PROC_METHOD_DIALOG_TITLE).SaveModified(method->GetName(), modified, [this] {
            return SaveProcMethodCallback();
        });
    CWinApp::DoWaitCursorStatic(0);
    return answered;
}

// Callers must go on with the returned pointer. When the cache already holds the method, the
// argument may be deleted and the cached object returned and made current. For a method with no
// relative in the cache, m_pProcMeth is left for the caller to set.
ProcMeth* ReviewDoc::CacheProcMethod(ProcMeth* method)
{
    if (method == nullptr)
        return nullptr;
    CWaitCursor wait;
    const CString user = procMethUser();
    PMModFlags* flags = m_modFlagsCache.GetFlags(method->GetId(), method->GetName());
    ProcMeth* twin = nullptr;
    for (int i = 0; i < m_procMethCache.GetSize() && twin == nullptr; ++i) {
        ProcMeth* cached = m_procMethCache[i];
        // Null ids are left out of the comparison, since two methods that were never stored would
        // otherwise pass for one.
        if (cached == method || (!ModelDb::IsNull(method->GetId()) && cached->GetId() == method->GetId()))
            twin = cached;
    }
    bool namesakeFound = false;
    quint32 namesakeId = GetNULL_IDENT();
    if (twin != nullptr) {
        flags = m_modFlagsCache.GetFlags(twin);
        if (twin->GetEditState() == Method::kNotMarked)
            method->MarkForEdit(user);
        // Two objects of one stored method have to agree on the edit mark. A new mark is tried
        // only when the cached twin has none, and is then shared.
        twin->ShareEditMark(*method);
    } else if (!IsUntitledMethodName(method->GetName())) {
        // Untitled methods skip this search, as an equal name does not relate them. The loop does
        // not stop at a match, so with namesakes 5 and 9 cached in that order, id 9 and its flags
        // are the ones kept.
        for (int i = 0; i < m_procMethCache.GetSize(); ++i) {
            ProcMeth* namesake = m_procMethCache[i];
            if (namesake->GetName() != method->GetName())
                continue;
            namesakeFound = true;
            namesakeId = namesake->GetId();
            flags = m_modFlagsCache.GetFlags(namesake);
            if (namesake->GetEditState() == Method::kNotMarked)
                method->MarkForEdit(user);
            if (method->GetEditState() == Method::kMarkedByMe)
                method->ShareEditMark(*namesake);
            // With results or result sets loaded, a namesake whose flags are of the
            // cleared-default kind gives up this user's mark.
            if (flags != nullptr && flags->m_nKind == PMModFlags::kClearedDefault &&
                (m_eLoadedClass == kLoadedResults || m_eLoadedClass == kLoadedResultSets) &&
                namesake->GetEditState() == Method::kMarkedByMe)
                namesake->UnMarkForEdit(1);
        }
    }
    // New flags are made only when neither id and name, nor twin, nor namesake led to existing
    // ones, so that one method does not get two sets.
    if (flags == nullptr)
        flags = addNewFlags(method, PMModFlags::kCached);
    if (twin == nullptr) {
        // A twin means the method is already represented, so only a method without one is added.
        // Marking may show a message, hence the wait cursor is restored after it.
        m_procMethCache.Add(method);
        markProcMethForEdit(*method, namesakeFound, namesakeId);
        wait.Restore();
    }
    if (PMModFlags* own = m_modFlagsCache.GetFlags(method))
        m_pModFlags = own;
    if (twin == nullptr && !namesakeFound)
        return method;

    m_pModFlags = flags;
    PMModFlags* found = m_modFlagsCache.GetFlags(method->GetId(), method->GetName());
    // No flags for this id and name means that only an older or newer namesake was known. The undo
    // steps are dropped before the method starts with flags of its own.
    if (found == nullptr) {
        EmptyUndoRedo();
        m_pModFlags = addNewFlags(method, PMModFlags::kCached);
        return method;
    }
    m_pModFlags = found;
    // From here the cached object is the current method, and the arriving one is either that same
    // object or a spare copy.
    m_pProcMeth = found->m_pProcMeth;
    if (m_pProcMeth == method)
        return method;
    // A fresh copy of a cached method: the cached one, with the user's edits, stays.
    const bool reverted = anyPartModified(found) && promptSaveProcMeth(m_pProcMeth, true);
    // The copy may have been added to the cache above or may still be loose; dropProcMethCopy
    // handles both. It goes before the revert, and nothing below may touch it.
    dropProcMethCopy(method);
    if (reverted) {
        RevertProcMethod();
        // The revert may leave a method that no longer matches the entry's result by name and id,
        // so the entry's marks are tested again.
        checkCurrentEntryAgainstMethod();
    }
    return m_pProcMeth;
}

void ReviewDoc::resetEntryState(RvData* entry)
{
    entry->m_nProcessed = 0;
    entry->m_bStale = 0;
    entry->m_bUnsaved = 0;
    entry->m_nIntegrated = 0;
    entry->m_nManualInt = 0;
    entry->m_nQuantitated = 0;
    entry->m_bStoredResult = 0;
}

// More than a query: it also changes the marks of the entries made by the method. In the main list
// an entry counts as use when its system and channel differ from those of main; in the aside list,
// when they are the same. The aside argument carries that expected answer.
bool ReviewDoc::procMethInUse(ProcMeth* method, RvDatas& list, RvData* main, bool aside, const DumpFlags& how)
{
    bool inUse = false;
    for (int i = 0; i < list.GetSize(); ++i) {
        RvData* entry = list[i];
        if (entry->m_nProcessed == 0 || !resultMadeBy(entry->m_pResult, method))
            continue;
        // When the method is being replaced, an entry with changes loses its state and does not
        // count as use.
        if (how.replaced && entry->HasChanges()) {
            resetEntryState(entry);
            continue;
        }
        RvData* holder = entry;
        // A sub-result is judged by its main entry, which also takes the changed marks. Without a
        // main entry it is passed over.
        if (dynamic_cast<const ResultSub*>(entry->m_pResult) != nullptr) {
            holder = GetMainEntry(entry, list);
            if (holder == nullptr)
                continue;
        }
        if (how.superseded && how.keepModifiedCalibrations && !how.modified) {
            // Clearing this mark also keeps the holder from counting as use in the test below.
            holder->m_nProcessed = 0;
            holder->m_bUnsaved = holder->HasChanges() && holder->m_pResult != nullptr &&
                                 holder->m_pResult->kind == Result::kStandard;
            holder->m_bStale = 0;
        } else {
            holder->m_bUnsaved = 0;
        }
        // There is no early return at the first hit, because the remaining entries still need
        // their marks set.
        if (holder->m_nProcessed != 0 && IsSameSystemAndChannel(main, holder) == aside)
            inUse = true;
    }
    return inUse;
}

// Asks about each changed calibration of the method. skipMethodPrompt is only ever set to true
// here, and DumpProcMethod then keeps the method in the cache.
void ReviewDoc::offerCalibrationSaves(ProcMeth* method, const DumpFlags& how, bool& skipMethodPrompt)
{
    const bool privileged =
        procMethPrivilege(kPrivilegeSaveCalibration) && procMethPrivilege(kPrivilegeStoreCalibration);
    Calib* const previous = m_pCalib;
    for (int i = 0; i < m_calibCache.GetSize(); ++i) {
        CalibPlus* entry = m_calibCache[i];
        if (entry->GetProcMeth() != method)
            continue;
        Calib* calib = entry->GetCalib();
        // The method may just have been saved under a new id, so the calibration takes its id and
        // name before any question.
        calib->procMethId = method->GetId();
        calib->procMethName = method->GetName();
        m_pCalib = calib;
        // A stale curve counts as a change too, but only for the calibration that was current on
        // entry, since m_bCurveStale describes that one.
        const bool modified = entry->m_bModified || (calib == previous && m_bCurveStale != 0);
        if (IsCalibrationEmpty() || !modified || !privileged)
            continue;
        // With no question allowed, an unsaved calibration is reason enough to keep its method.
        if (!how.offerCalibrationSave) {
            skipMethodPrompt = true;
            continue;
        }
        const bool markedLC = m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pVial != nullptr &&
                              m_pCurrentEntry->m_bSampleType30 != 0 &&
                              dynamic_cast<const ProcMethGPC*>(method) == nullptr;
        // These two cases pass without a question and do not hold the method back.
        if (markedLC || IsCalibrationOnlyFromEntry(m_pCurrentEntry))
            continue;
        // Storing the calibration comes with the review's saving; a No keeps the method from being asked.
        if (AfxMessageBox(IDS_SAVE_MODIFIED_CALIBRATION, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            skipMethodPrompt = true;
        CWinApp::DoWaitCursorStatic(0);
    }
    // The loop leaves m_pCalib on the last calibration it visited, so the current one is put back.
    m_pCalib = previous;
}

// The index moves on only when an entry stays. A dumped entry leaves the list and the next one
// takes its place, so advancing then would skip it.
void ReviewDoc::dropCalibrationsOf(ProcMeth* method, RvData* main, bool namedInSet, const DumpFlags& how)
{
    const bool privileged =
        procMethPrivilege(kPrivilegeSaveCalibration) && procMethPrivilege(kPrivilegeStoreCalibration);
    Calib* const remembered = m_pCalib;
    for (int i = 0; i < m_calibCache.GetSize();) {
        CalibPlus* entry = m_calibCache[i];
        if (entry->GetProcMeth() != method) {
            ++i;
            continue;
        }
        Calib* calib = entry->GetCalib();
        const bool current = calib == remembered;
        // For the current calibration the document holds the live modified mark, so it is copied
        // to the entry before the decision.
        if (current)
            entry->m_bModified = m_bCalibModified != 0;
        const bool modified = entry->m_bModified || (current && m_bCurveStale != 0);
        // A changed, non-empty calibration survives if the caller asked for that and the user has
        // both privileges, unless the method is being replaced.
        if (!how.replaced && !procMethCalibEmpty(calib) && how.keepModifiedCalibrations && modified &&
            privileged) {
            ++i;
            continue;
        }
        if (current)
            clearCurrentCalibration();
        // A method that was never stored but is named in the method set keeps its calibrations,
        // even though the current one has just been taken from the views.
        if (ModelDb::IsNull(method->GetId()) && namedInSet && !how.replaced) {
            ++i;
            continue;
        }
        // System, channel and method id are noted before the dump, while the calibration can still
        // be read. This is done only for an ordinary removal with a processed main entry.
        if (!how.replaced && !how.superseded && main != nullptr && main->m_nProcessed != 0)
            m_calibCache.Old().Remember(calib->systemName, calib->channel, method->GetId());
        m_calibCache.DumpCalib(entry, false);
    }
}

// Returns true only when the method has really left the cache. The order matters: use by entries,
// the save question, the calibrations, then the method. The method must outlast its calibrations,
// because their cache entries point to it.
bool ReviewDoc::DumpProcMethod(ProcMeth* method, bool offerCalibrationSave, bool keepMethod, bool superseded,
                               bool keepModifiedCalibrations, bool replaced)
{
    if (method == nullptr)
        return false;
    // Caching can return another object and change m_pProcMeth, so the test against the current
    // method has to come afterwards.
    if (!m_modFlagsCache.Find(method))
        method = CacheProcMethod(method);
    if (method == m_pProcMeth)
        return false;
    CWaitCursor wait;
    DumpFlags how{offerCalibrationSave, superseded, keepModifiedCalibrations, replaced, false};
    const bool untitled = IsUntitledMethodName(method->GetName());
    PMModFlags* flags = m_modFlagsCache.GetFlags(method);
    how.modified = anyPartModified(flags);
    RvData* main = GetMainEntry(m_pCurrentEntry, m_entries);
    if (main == nullptr)
        main = m_pCurrentEntry;

    bool inUse = procMethInUse(method, m_entries, main, false, how);
    // The call stands to the left of the || so that it runs even when the first list already
    // reported use; its changes to the aside entries are needed either way.
    inUse = procMethInUse(method, m_entriesAside, main, true, how) || inUse;
    if (inUse && !superseded && !replaced)
        return false;

    if (!superseded && !replaced) {
        // The method is current for its question, so that the views and the save see it.
        ProcMeth* const current = m_pProcMeth;
        PMModFlags* const currentFlags = m_pModFlags;
        const quint32 idBefore = method->GetId();
        m_pProcMeth = method;
        m_pModFlags = flags;
        promptSaveProcMeth(method, how.modified);
        m_pProcMeth = current;
        m_pModFlags = currentFlags;
        wait.Restore();
        // Saving is recognised by a new id. A modified method that had id 40 and still has it was
        // not saved and stays; if it now has 41, the removal goes on.
        if (how.modified && method->GetId() == idBefore)
            return false;
        // Once the method is saved, its calibrations are offered as well, even if the caller did
        // not ask for it.
        if (how.modified)
            how.offerCalibrationSave = true;
    }

    bool namedInSet = false;
    if (m_pMethSet)
        for (const MethSetLine& line : m_pMethSet->lines)
            namedInSet = namedInSet || line.procMethName == method->GetName();

    bool skipMethodPrompt = false;
    if (superseded && keepModifiedCalibrations) {
        for (int i = 0; i < m_calibCache.GetSize(); ++i) {
            CalibPlus* entry = m_calibCache[i];
            if (entry->GetProcMeth() != method || m_pProcMeth == nullptr)
                continue;
            // The calibrations move to the current method before the drop below, which then finds
            // none under the old one. Id and name inside the calibration must follow the entry's
            // pointer.
            entry->SetProcMeth(m_pProcMeth);
            entry->GetCalib()->procMethId = m_pProcMeth->GetId();
            entry->GetCalib()->procMethName = m_pProcMeth->GetName();
        }
    } else if (!superseded && !replaced) {
        offerCalibrationSaves(method, how, skipMethodPrompt);
    }
    dropCalibrationsOf(method, main, namedInSet, how);
    m_pCurve = nullptr;
    m_bCurveChanged = 0;
    m_bCurveStale = 0;
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    wait.Restore();

    bool removed = false;
    // The method stays if a calibration is still unsaved, if the caller wants it kept, or if it is
    // untitled and named in the method set without being superseded.
    if (!skipMethodPrompt && !keepMethod && !(untitled && namedInSet && !superseded)) {
        if (untitled)
            UpdateAllViews(nullptr, reviewhint::kUntitledMethodDropped, method->GetName());
        if (method->IsMarkedForEditBy(procMethUser()))
            method->UnMarkForEdit(1);
        // Calibrations that survived the drop still point to the method, so it is removed only
        // when no entry refers to it.
        if (!m_calibCache.Entries().Find(method)) {
            dropProcMethCopy(method);
            removed = true;
        }
    }
    // Restores the rule that the current method is in the cache and has flags. A method added back
    // this way starts as unmodified.
    if (m_pProcMeth != nullptr && !m_procMethCache.FindKey(m_pProcMeth)) {
        m_procMethCache.Add(m_pProcMeth);
        PMModFlags* own = m_modFlagsCache.GetFlags(m_pProcMeth);
        if (own == nullptr)
            own = addNewFlags(m_pProcMeth, PMModFlags::kCached);
        own->m_bStored = ModelDb::IsNull(m_pProcMeth->GetId()) ? 0 : 1;
        own->SetModified(0);
        m_pModFlags = own;
    }
    return removed;
}

void ReviewDoc::RefreshMethodViews()
{
    if (m_pProcMeth == nullptr)
        return;
    // The null method comes first so that views let go of the old one. Parameters and flags
    // follow, and the method itself is sent once they are in place.
    UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(nullptr));
    ProcMethParams decoded;
    UpdateAllViews(nullptr, reviewhint::kIntegrationParameters, GetCurrentIntParam(decoded));
    PMModFlags* flags = m_modFlagsCache.GetFlags(m_pProcMeth);
    if (flags == nullptr) {
        // Caching may put another object in place of the current method, so the flags are fetched
        // again for whatever it returned.
        m_pProcMeth = CacheProcMethod(m_pProcMeth);
        flags = m_modFlagsCache.GetFlags(m_pProcMeth);
    }
    m_pModFlags = flags;
    UpdateAllViews(nullptr, reviewhint::kModificationFlags, m_pModFlags);
    UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(m_pProcMeth));
    // The rate stays 1.0 when the entry has no chromatogram. If it has both kinds, the interval of
    // m_pChromDB is taken.
    double rate = 1.0;
    if (m_pCurrentEntry != nullptr) {
        const ChromDB* chrom =
            m_pCurrentEntry->m_pChromDB != nullptr ? m_pCurrentEntry->m_pChromDB : m_pCurrentEntry->m_pChrom;
        if (chrom != nullptr)
            rate = chrom->sampleInterval;
    }
    CHintPayload<double> ratePayload(rate);
    UpdateAllViews(nullptr, reviewhint::kRate, ratePayload);
    if (!m_curveName.IsEmpty()) {
        UpdateAllViews(nullptr, reviewhint::kComponentSelected, m_curveName);
        UpdateAllViews(nullptr, reviewhint::kSelectCurveByName, m_curveName);
    }
}
