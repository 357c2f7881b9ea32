// The processing method for an entry made current: the acquisition method set of the data when the
// review follows it, the method of a calibration made on the entry's system and channel, a new default
// method when the kind of data changes, the method that made the entry's result, a question when the
// user's own method competes with the result's, or the current method kept.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethMS.h>
#include <model/data/ProcMethPDA.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewdoc_ids.h>

namespace {

// Decides which processing method should be current when the review moves from entry p to entry n,
// and installs it. SelectProcMethodForEntry gathers a candidate from the method set, calibrations,
// a new default or the entry's result, weighs the kinds held in the candidate's and the current
// method's flags, asks the user where they compete, and leaves the exchange to
// installChosenMethod. Helpers change the caller's candidate, old method and flags through
// references, since a method may be dropped on the way. An entry whose result was not made by the
// method that ends up current is set back to unprocessed.
constexpr int kNoKind = -1;

bool selectIsPdaData(const ChromDB* chrom)
{
    return chrom != nullptr && chrom->dataType == ChromDB::kPDA;
}

bool selectIsMsData(const ChromDB* chrom)
{
    return chrom != nullptr && chrom->dataType == ChromDB::kMS;
}

// A null method gives false, as dynamic_cast of null is null. selectKindNeedsSwitch relies on this
// when there is no candidate or no old method.
bool selectIsPdaMethod(const ProcMeth* method)
{
    return dynamic_cast<const ProcMethPDA*>(method) != nullptr;
}

bool selectIsMsMethod(const ProcMeth* method)
{
    return dynamic_cast<const ProcMethMS*>(method) != nullptr;
}

bool selectIsEditKind(int kind)
{
    return kind == PMModFlags::kClearedDefault || kind == PMModFlags::kOpened || kind == PMModFlags::kNew ||
           kind == PMModFlags::kWizard;
}

// Whether the candidate (or the lack of one) does not suit the entry's data kind as the old method did.
bool selectKindNeedsSwitch(const RvData* n, const RvData* p, const ProcMeth* candidate, const ProcMeth* old)
{
    const bool nPda = selectIsPdaData(n->m_pChrom), nMs = selectIsMsData(n->m_pChrom);
    const bool cPda = selectIsPdaMethod(candidate), cMs = selectIsMsMethod(candidate);
    const bool oPda = selectIsPdaMethod(old), oMs = selectIsMsMethod(old);
    // True when the candidate suits the entry's data and the old method did not, or when the old
    // method is for the other data kind and the candidate does not help. MS data with no candidate
    // and an old PDA method gives true through the last case.
    if ((nPda && cPda && !oPda) || (nMs && cMs && !oMs) || (nPda && !cPda && oMs) || (nMs && !cMs && oPda))
        return true;
    // Moving to an entry without m_pChrom, from one that had it or from none, rules out an old PDA
    // or MS method; the return below handles the opposite move, which rules out an old method that
    // is neither.
    if (n->m_pChrom == nullptr && (p == nullptr || p->m_pChrom != nullptr) && (oPda || oMs))
        return true;
    return n->m_pChrom != nullptr && (p == nullptr || p->m_pChrom == nullptr) && !oPda && !oMs;
}

} // namespace

// An empty string means that no acquisition method set is known, be it for a null entry, missing
// data or a null injection id. m_pChromDB is preferred to m_pChrom.
CString ReviewDoc::acqMethSetOf(RvData* entry)
{
    if (entry == nullptr)
        return CString();
    const ChromDB* chrom = entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom;
    if (chrom == nullptr || ModelDb::IsNull(chrom->injId))
        return CString();
    return injectionFacts(chrom->injId).acqMethSet;
}

const ReviewDoc::InjectionFacts& ReviewDoc::injectionFacts(quint32 injectionId)
{
    // Each injection is read once: the choice runs at every change of entry.
    auto known = m_injectionFacts.find(injectionId);
    if (known != m_injectionFacts.end())
        return known->second;
    InjectionFacts facts;
    InjectionDB injection;
    // A fetch that fails leaves the facts empty, and they are stored all the same, so the
    // injection is not read again at the next change of entry.
    if (injection.Fetch(injectionId) == 0) {
        facts.system = injection.systemName;
        facts.acqMethSet = injection.GetAcqMethSet();
    }
    return m_injectionFacts.emplace(injectionId, facts).first->second;
}

// Returns true when the entry held a processed result that another method made; the entry is then
// set back to unprocessed. Without a result or a current method it changes nothing.
bool ReviewDoc::inStepCheck(RvData* entry)
{
    if (entry->m_nProcessed == 0 || entry->m_pResult == nullptr || m_pProcMeth == nullptr ||
        resultMadeBy(entry->m_pResult, m_pProcMeth))
        return false;
    entry->m_nProcessed = 0;
    entry->m_bStale = 0;
    return true;
}

// Creates an untitled method with its flags and puts it in the cache, from which callers can at
// once look up the flags. Each call uses up a number: with the counter at 3, the name ends in 3
// and the next method gets 4.
ProcMeth* ReviewDoc::makeDefaultMethodFor(int processingType)
{
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(processingType);
    CString name = Resources::string(AFX_IDS_UNTITLED);
    name.AppendFormat(" %d", m_nUntitledCount++);
    method->SetName(name);
    method->SetComment(CString());
    addNewFlags(method.get(), PMModFlags::kNone);
    m_procMethCache.Add(method.get());
    return method.release();
}

// Returns true when the method set has settled the choice and the caller should stop. On false the
// caller goes on choosing, though the method set itself may have been replaced. oldMethod and
// curFlags are references because the old method can be dropped in here.
bool ReviewDoc::followAcquisitionMethodSet(int mode, RvData* n, RvData* p, ProcMeth*& oldMethod,
                                           PMModFlags*& curFlags, bool named)
{
    CString reference = m_pMethSet ? m_pMethSet->GetName() : CString();
    // The previous entry's set takes precedence over the open one. If both entries were acquired
    // with set A while the user has set B open, nothing changes and B stays.
    if (const CString previousSet = acqMethSetOf(p); !previousSet.IsEmpty())
        reference = previousSet;
    const CString newSetName = acqMethSetOf(n);
    if (newSetName.IsEmpty() || newSetName == reference)
        return false;
    std::unique_ptr<Method> stored = Method::FetchPoly(newSetName, Method::kMethodSet);
    // Both pointers hold the object for a moment; if it is a method set, stored lets go, otherwise
    // stored deletes it.
    std::unique_ptr<MethSet> set(dynamic_cast<MethSet*>(stored.get()));
    if (set)
        stored.release();
    if (m_bWarnOnce != 0 && !set && mode != PMModFlags::kCached &&
        (m_eLoadedClass == kLoadedChroms || m_eLoadedClass == kLoadedSampleSets ||
         m_eLoadedClass == kLoadedInjections)) {
        if (m_eLoadedClass == kLoadedChroms) {
            // For loaded chromatograms the name is put aside instead of shown, and the warning
            // stays armed; in the other cases the message appears and further ones are turned off.
            m_pendingAcqMethSetName = newSetName;
        } else {
            AfxMessageBox(Resources::format(IDS_ACQ_METHOD_SET_MISSING, newSetName), MB_OK);
            m_bWarnOnce = 0;
        }
    }
    m_bMethSetFresh = 0;
    // A set that could not be fetched, or a prompt that was not agreed to, leaves the open method
    // set in place.
    if (!set || !promptSaveMethodSet(set.get()))
        return false;
    m_pMethSet = std::move(set);
    if (!IsUntitledMethodName(m_pMethSet->GetName()))
        markMethSetForEdit();
    UpdateAllViews(nullptr, reviewhint::kMethodSet, static_cast<Method*>(m_pMethSet.get()));
    m_bMethSetModified = 0;
    m_bMethSetFollow = 1;
    // A result that names its method takes precedence over the method in the set, so here just the
    // set is exchanged.
    if (named)
        return false;
    ChooseMethodFromMethodSet(&oldMethod);
    // The flags pointer belonged to the dropped method and is given up with it.
    // ChooseMethodFromMethodSet has set oldMethod to null in that case.
    if (oldMethod == nullptr)
        curFlags = nullptr;
    return (m_pProcMeth != oldMethod || curFlags == nullptr) && n->m_pChrom != nullptr &&
           m_pProcMeth != nullptr;
}

// Yes stands for the result's method, No for keeping the current one. No is the default button, so
// pressing Enter changes nothing.
bool ReviewDoc::askForResultMethod(RvData* n, RvData* p)
{
    const CString channel = n->m_pResult != nullptr ? n->m_pResult->channel : CString();
    const CString previous = p != nullptr && p->m_pResult != nullptr ? p->m_pResult->channel : CString();
    const CString text = Resources::format(IDS_METHOD_CHOICE_CHANNEL, channel, previous) +
                         Resources::format(IDS_METHOD_CHOICE_QUESTION, channel) +
                         Resources::format(IDS_METHOD_CHOICE_NO, channel);
    const int answer = AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // The message box replaced the wait cursor of the caller, which is still at work; this brings
    // it back.
    CWinApp::DoWaitCursorStatic(0);
    return answer == IDYES;
}

// Returns true when a method was installed, by the method set or by installChosenMethod, and false
// when the selection leaves the current one in place. n must not be null, while p may be null when
// there is no previous entry.
bool ReviewDoc::SelectProcMethodForEntry(int mode, RvData* n, RvData* p)
{
    CWaitCursor wait;
    ProcMeth* candidate = nullptr;
    PMModFlags* candidateFlags = nullptr;
    // Set when the switch is already settled or the user has been asked, so that the question
    // further down is not put as well.
    bool needed = false;

    // Each consent query starts afresh: a refusal reverts the method the view would not let go.
    if (!ViewsAgree(reviewhint::kValidateMethodFields)) {
        RevertProcMethod();
        ViewsAgree(reviewhint::kValidateMethodFields);
    }

    // Read after the consent query, because RevertProcMethod puts a new method and new flags in
    // place of the old ones.
    PMModFlags* curFlags = m_pModFlags != nullptr ? m_pModFlags : m_modFlagsCache.GetFlags(m_pProcMeth);
    ProcMeth* oldMethod = m_pProcMeth;
    const bool fits = CurrentMethodFitsResult(n, p);
    // The comparison is between main entries. With an empty entry list an entry stands for itself,
    // and the previous one is also sought among the entries set aside.
    RvData* mainN = GetMainEntry(n, m_entries);
    if (mainN == nullptr && m_entries.GetSize() == 0)
        mainN = n;
    RvData* mainP = p != nullptr ? GetMainEntry(p, m_entries) : nullptr;
    if (mainP == nullptr && p != nullptr)
        mainP = GetMainEntry(p, m_entriesAside);
    if (mainP == nullptr && m_entries.GetSize() == 0)
        mainP = p;
    // Two entries under the same main entry share its method, so nothing needs choosing.
    if (mainN == mainP)
        return false;

    bool same = IsSameSystemAndChannel(mainN, mainP);
    bool kindChange = false;
    if (mainN != nullptr && mainP != nullptr) {
        const ChromDB* a = mainN->m_pChrom;
        const ChromDB* b = mainP->m_pChrom;
        // A change between PDA and MS, or between having m_pChrom and lacking it, overrides an
        // equal system and channel: the method may no longer suit the data.
        if ((a == nullptr) != (b == nullptr) || (selectIsPdaData(a) && selectIsMsData(b)) ||
            (selectIsMsData(a) && selectIsPdaData(b))) {
            same = false;
            kindChange = true;
        }
    }
    const bool resultsReview = m_eLoadedClass == kLoadedResults || m_eLoadedClass == kLoadedResultSets;
    const Result* result = n->m_pResult;
    const bool named = result != nullptr && !result->procMethName.IsEmpty();

    if (m_bMethSetFollow != 0 && m_nMethSetMode == 0 && !resultsReview &&
        followAcquisitionMethodSet(mode, n, p, oldMethod, curFlags, named))
        return true;

    // Calibrations are consulted when the result names no method and the system or channel has
    // changed.
    if (result != nullptr && result->procMethName.IsEmpty() && !same)
        candidateFromCalibrations(n, candidate, candidateFlags);

    if (fits && m_pProcMeth != nullptr) {
        // inStepCheck stands first in the condition so that its resetting of the entry happens
        // whatever the mode is.
        if (!inStepCheck(n) && mode == PMModFlags::kOfLoadedResults && curFlags != nullptr &&
            curFlags->m_nKind != PMModFlags::kOfLoadedResults)
            curFlags->m_nKind = PMModFlags::kOfLoadedResults;
        return false;
    }

    // A default method is made when the current one is of the wrong type for the data, for
    // instance a PDA method when MS data arrives. A candidate found through calibrations takes
    // precedence.
    if (candidate == nullptr && (n->m_pChromDB == nullptr || (kindChange && !named))) {
        ProcMeth* made = nullptr;
        if (selectIsPdaData(n->m_pChrom) && !selectIsPdaMethod(m_pProcMeth))
            made = makeDefaultMethodFor(Environment::IsTolvane2AutoTest() ? int(ProcMeth::kPdaType)
                                                                          : PreferredProcessingType());
        else if (selectIsMsData(n->m_pChrom) && !selectIsMsMethod(m_pProcMeth))
            made = makeDefaultMethodFor(ProcMeth::kMsType);
        else if (!selectIsPdaData(n->m_pChrom) && !selectIsMsData(n->m_pChrom) &&
                 (selectIsPdaMethod(m_pProcMeth) || selectIsMsMethod(m_pProcMeth)))
            made = makeDefaultMethodFor(PreferredProcessingType());
        if (made != nullptr) {
            candidate = made;
            candidateFlags = m_modFlagsCache.GetFlags(made);
            UpdateMethodSetNames(made->GetName(), m_pProcMeth != nullptr ? m_pProcMeth->GetName() : CString(),
                                 true);
        }
    }

    if (candidate == nullptr && named) {
        if (m_pProcMeth != nullptr)
            curFlags = m_pModFlags;
        candidateFlags = m_modFlagsCache.GetFlags(result->procMethId, result->procMethName);
        // With the same system and channel the candidate stays null, although its flags are kept
        // for the decision below. installChosenMethod then finds the method through the result's
        // name and id.
        if (candidateFlags != nullptr && !same)
            candidate = candidateFlags->m_pProcMeth;
        if (candidateFlags == curFlags && m_pProcMeth != nullptr)
            return false;
    }

    enum class Next
    {
        Keep,
        Switch,
        Ask
    };
    Next next = Next::Switch;
    // A candidate for a result that names no method skips this weighing and is switched to at
    // once.
    if (candidate == nullptr || named) {
        // k is the kind of the candidate's flags and c that of the current ones. The new and cur
        // variables below follow the same split: those ending in 5 are about kCached, those ending
        // in 4 about kOfLoadedResults.
        const int k = candidateFlags != nullptr ? candidateFlags->m_nKind : kNoKind;
        const int c = curFlags != nullptr ? curFlags->m_nKind : kNoKind;
        const bool resultHasMethodId = result != nullptr && !ModelDb::IsNull(result->procMethId);
        const bool new5 =
            k == PMModFlags::kCached || (candidateFlags == nullptr && mode == PMModFlags::kCached &&
                                         resultHasMethodId && n->m_bStoredResult == 0);
        const bool cur5 = c == PMModFlags::kCached && (p == nullptr || p->m_bStoredResult == 0);
        bool new4 = k == PMModFlags::kOfLoadedResults ||
                    (k == PMModFlags::kNone && m_eLoadedClass == kLoadedResultSets) ||
                    (candidateFlags == nullptr && mode == PMModFlags::kOfLoadedResults && resultHasMethodId &&
                     n->m_nProcessed != 0 && resultsReview);
        bool newEdit = selectIsEditKind(k);
        const bool cur4 = (c == PMModFlags::kOfLoadedResults &&
                           (p == nullptr || (p->m_nProcessed != 0 && resultsReview))) ||
                          (c == PMModFlags::kNone && p == nullptr && m_eLoadedClass == kLoadedResultSets);
        const bool curEdit = selectIsEditKind(c);
        // An entry that is not processed has no result in force to protect, so its method is
        // weighed like one the user edits.
        if (new4 && n->m_nProcessed == 0) {
            new4 = false;
            newEdit = true;
        }
        // The tests run in order and the first that applies decides. Take a current method opened
        // by the user, a result with the id of another method that is not cached, and mode not
        // kOfLoadedResults: cur4 and new4 are false and curEdit is true, so the answer is Ask on
        // the same system and channel and Switch otherwise.
        next = [&] {
            if (curFlags != nullptr && curFlags == candidateFlags) {
                needed = true;
                return Next::Switch;
            }
            if (m_pProcMeth != nullptr && curFlags != nullptr) {
                if (c == PMModFlags::kClearedDefault)
                    return Next::Switch;
            } else {
                if (p == nullptr || p->m_pResult == nullptr) {
                    needed = true;
                    return Next::Switch;
                }
                if (curFlags != nullptr && c == PMModFlags::kClearedDefault)
                    return Next::Switch;
            }
            if (k == PMModFlags::kClearedDefault && (!named || same))
                return Next::Keep;
            if ((cur4 && new4) || (cur5 && new5)) {
                needed = true;
                return Next::Switch;
            }
            if (!cur4 && !new4) {
                // A result of an older version of the current method.
                if (oldMethod != nullptr && result != nullptr &&
                    result->procMethName == oldMethod->GetName() && result->procMethId < oldMethod->GetId())
                    return same ? Next::Keep : Next::Switch;
                if (curEdit && !cur5 && resultHasMethodId)
                    return same ? Next::Ask : Next::Switch;
            }
            if (((curEdit && new4) || (newEdit && cur4)) && resultHasMethodId)
                return same ? Next::Ask : Next::Switch;
            return (cur5 && new4) || (cur4 && new5) ? Next::Switch : Next::Keep;
        }();
        if (next == Next::Ask) {
            needed = true;
            next = askForResultMethod(n, p) ? Next::Switch : Next::Keep;
        }
    }

    if (next == Next::Keep) {
        // Keeping is overruled when the method does not suit the entry's kind of data.
        if (!selectKindNeedsSwitch(n, p, candidate, oldMethod)) {
            inStepCheck(n);
            return false;
        }
        needed = true;
    }

    if (candidate != nullptr && selectKindNeedsSwitch(n, p, candidate, oldMethod))
        needed = true;
    // Asks before a processed result's cached method replaces a current method of another name,
    // unless the question was already put or the switch is settled. Answering No keeps the current
    // method.
    if (!resultsReview && !needed && candidate != nullptr && named && n->m_nProcessed != 0 &&
        candidate->GetId() == result->procMethId && candidate->GetName() == result->procMethName &&
        m_pProcMeth != nullptr && m_pProcMeth->GetName() != candidate->GetName() &&
        !askForResultMethod(n, p)) {
        inStepCheck(n);
        return false;
    }
    // Last consent before the exchange. A refusal here keeps the current method without reverting
    // it, unlike the one at the start.
    if (!ViewsAgree(reviewhint::kValidateMethodFields)) {
        inStepCheck(n);
        return false;
    }

    // Must be read before installChosenMethod, which may drop the old method and its flags.
    const bool curFlagsEdited =
        curFlags != nullptr && (curFlags->PartModified(1) || curFlags->PartModified(2) ||
                                curFlags->PartModified(3) || curFlags->PartModified(4));
    installChosenMethod(mode, n, p, candidate, oldMethod, resultsReview);

    RvData* current = m_pCurrentEntry;
    if (current != nullptr && current->m_nProcessed != 0 && current->m_pResult != nullptr &&
        !resultMadeBy(current->m_pResult, m_pProcMeth)) {
        // The result shown came from another method, so it no longer counts as processed. It is
        // marked unsaved just when the earlier method had edits, the entry has changes and the
        // result is of the standard kind.
        current->m_nProcessed = 0;
        current->m_bUnsaved =
            curFlagsEdited && current->HasChanges() && current->m_pResult->kind == Result::kStandard ? 1 : 0;
        current->m_bStale = 0;
    }
    return true;
}

// Looks first in the cached calibrations, then among the remembered ones that OpenProcMethod
// records when it drops a calibration. Both outputs stay untouched if neither yields a method.
void ReviewDoc::candidateFromCalibrations(RvData* n, ProcMeth*& candidate, PMModFlags*& candidateFlags)
{
    RvData* o = GetMainEntry(n, m_entries);
    if (o == nullptr)
        o = n;
    // Runs from the end of the cache, and the first calibration that fits decides. If it has no
    // method, the search moves on to the remembered items instead of trying further calibrations.
    for (int i = m_calibCache.GetSize() - 1; i >= 0; --i) {
        CalibPlus* entry = m_calibCache[i];
        if (!CalibrationFitsEntry(o, entry->GetCalib()))
            continue;
        candidate = entry->GetProcMeth();
        if (candidate != nullptr)
            return;
        break;
    }
    if (n->m_pChromDB == nullptr || o->m_pChromDB == nullptr)
        return;
    const CString system = systemNameOf(o->m_pChromDB);
    const std::vector<OldCalibs::Item>& old = m_calibCache.Old().Items();
    quint32 methodId = GetNULL_IDENT();
    // Also runs from the end, so the item added last wins when a system and channel occur more
    // than once. An item with a null id does not stop the search.
    for (auto it = old.rbegin(); it != old.rend() && ModelDb::IsNull(methodId); ++it)
        if (it->systemName == system && it->channel == o->m_pChromDB->channel)
            methodId = it->procMethId;
    if (ModelDb::IsNull(methodId))
        return;
    std::unique_ptr<Method> fetched = Method::FetchPoly(methodId);
    auto* method = dynamic_cast<ProcMeth*>(fetched.get());
    // Returning here lets fetched delete the object; ownership is given up only once the method is
    // known to be allowed.
    if (method == nullptr || !IsMethodAllowed(method))
        return;
    fetched.release();
    candidate = CacheProcMethod(method);
    candidateFlags = m_modFlagsCache.GetFlags(candidate);
    if (candidateFlags == nullptr) {
        candidate = CacheProcMethod(candidate);
        candidateFlags = m_modFlagsCache.GetFlags(candidate);
    }
    if (candidateFlags != nullptr)
        candidateFlags->m_nKind =
            n->m_bStoredResult != 0 ? PMModFlags::kOfLoadedResults : PMModFlags::kOpened;
}

// Takes the method from the first source that has one: the candidate, the cache by the result's
// name and id, or the store by id. If fetching fails, it goes back to the old method or makes a
// default one. mode is a local copy, so changing it affects just the kind given to the flags here.
void ReviewDoc::installChosenMethod(int mode, RvData* n, RvData* p, ProcMeth* candidate, ProcMeth* oldMethod,
                                    bool resultsReview)
{
    const Result* result = n->m_pResult;
    bool algorithmReset = false;
    if (candidate != nullptr) {
        m_pProcMeth = candidate;
    } else if (result != nullptr) {
        const bool anyId = mode == PMModFlags::kOfLoadedResults && n->m_bStoredResult != 0;
        if (ProcMeth* found =
                m_procMethCache.FindProcMethod(result->procMethName, result->procMethId, anyId)) {
            m_pProcMeth = found;
        } else if (!ModelDb::IsNull(result->procMethId)) {
            std::unique_ptr<Method> fetched = Method::FetchPoly(result->procMethId);
            auto* method = dynamic_cast<ProcMeth*>(fetched.get());
            // Cleared first, so that a failed fetch or a method that is not allowed ends in the
            // fallback below instead of passing for a successful choice.
            m_pProcMeth = nullptr;
            if (method != nullptr && IsMethodAllowed(method)) {
                fetched.release();
                m_pProcMeth = method;
                if (resultsReview)
                    mode = PMModFlags::kOfLoadedResults;
                algorithmReset = !CheckIntegrationAlgorithm(method, false);
            }
        }
    }
    if (m_pProcMeth == nullptr) {
        // The old method comes back with its own flags and nothing is dropped. The message is left
        // out when n is already the current entry.
        if (oldMethod != nullptr) {
            m_pProcMeth = oldMethod;
            m_pModFlags = m_modFlagsCache.GetFlags(oldMethod);
            if (n != m_pCurrentEntry)
                AfxMessageBox(IDS_PROC_METHOD_NOT_ALLOWED, MB_OK);
        } else {
            m_pProcMeth = makeDefaultMethodFor(PreferredProcessingType());
            m_pModFlags = m_modFlagsCache.GetFlags(m_pProcMeth);
        }
        return;
    }
    m_pProcMeth = CacheProcMethod(m_pProcMeth);
    m_pModFlags = m_modFlagsCache.GetFlags(m_pProcMeth);
    if (m_pModFlags != nullptr) {
        m_pProcMeth = CacheProcMethod(m_pProcMeth);
        m_pModFlags = m_modFlagsCache.GetFlags(m_pProcMeth);
    }
    if (m_pModFlags == nullptr)
        m_pModFlags = addNewFlags(m_pProcMeth, mode);
    // Applies to methods found in the cache as well as new ones, so a default method created with
    // kNone also takes the mode of this change.
    m_pModFlags->m_nKind = mode;
    if (algorithmReset)
        m_pModFlags->SetModified(2);
    // A stored result made by the method now current counts as processed again, but is marked
    // stale. It undoes the reset that inStepCheck gives an entry while another method is current.
    if (n->m_nProcessed == 0 && n->m_bStoredResult != 0 && resultMadeBy(result, m_pProcMeth)) {
        n->m_nProcessed = 1;
        n->m_bStale = 1;
    }
    m_curveName.Empty();
    RefreshMethodViews();
    // Kept for comparison, since dropping the old method can change the current calibration.
    const Calib* calibBefore = m_pCalib;
    const bool previousNamed =
        p != nullptr && p->m_pResult != nullptr && !p->m_pResult->procMethName.IsEmpty();
    // The curve belongs to the calibration, so it is cleared when the old method was dropped and
    // the calibration is now missing or a different one. If the same calibration is still current,
    // its curve stays.
    if (DumpProcMethod(oldMethod, false, previousNamed, false, true, false) &&
        (m_pCalib == nullptr || m_pCalib != calibBefore)) {
        m_pCurve = nullptr;
        m_bCurveChanged = 0;
        m_bCurveStale = 0;
        UpdateAllViews(nullptr, reviewhint::kCurve, static_cast<CalCurve*>(nullptr));
        UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    }
}
