// Opening stored data in review: the kind-change and join-or-replace questions, the loaded ids, and the
// method set and processing method every load leaves ready.
#include "AcquisitionState.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/MethSet.h>
#include <model/data/Method.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/views/TreeDBar.h>

namespace {

// Takes stored ids of one kind into the review. LoadReviewData cuts the request down, mayLoad
// settles with the user what becomes of data already open, and loadNew appends the ids and hands
// the new ones to the loader of their kind, or selects the first id when none is new. They share
// m_eLoadedClass and m_loadedIds, so mayLoad has to set the kind before loadNew reads it.
// m_bMethSetPrepared lets ResetMethodSetAndMethod run ahead of the first entries.
constexpr int kPrivilegeMakeProcMeth = 40;
constexpr int kPrivilegeUseProcMeth = 42;
constexpr int kPrivilegeUseCalibration = 103;

// These are the kinds loadNew has a branch for; a kind added here needs a branch there too, or its
// ids would be listed as loaded with nothing shown.
bool isReviewable(short kind)
{
    return kind == ReviewDoc::kLoadedChroms || kind == ReviewDoc::kLoadedResults ||
           kind == ReviewDoc::kLoadedSampleSets || kind == ReviewDoc::kLoadedInjections ||
           kind == ReviewDoc::kLoadedResultSets;
}

bool isAcquired(quint32 chromId)
{
    ChromDB row;
    return row.Fetch(chromId) == 0 && AcquisitionState::IsAcquired(row);
}

// Asks in a box owned by the main window; the caption is a string of its own.
int ask(kw::res::StringId caption, kw::res::StringId text, UINT type)
{
    CMessageBoxWnd box(Resources::string(text), Resources::string(caption), type | MB_ICONQUESTION, 0,
                       AfxGetMainWnd());
    const auto answer = box.DoModal();
    // A box that could not be shown gives -1; taken as Cancel, it cannot pass for a Yes that would
    // replace loaded data.
    return answer == -1 ? static_cast<int>(IDCANCEL) : static_cast<int>(answer);
}

bool holdsSameIds(const Ids& loaded, const Ids& fresh)
{
    return loaded.size() == fresh.size() && std::all_of(fresh.begin(), fresh.end(), [&](quint32 id) {
               return std::find(loaded.begin(), loaded.end(), id) != loaded.end();
           });
}

} // namespace

void ReviewDoc::LoadReviewData(short kind, Ids& ids)
{
    if (m_bBusy)
        return;
    CWaitCursor wait;
    // A refused kind is reported but does not end the call: the method set and method are still
    // made ready below. kLoadedNothing gets the same without a message.
    if (kind != kLoadedNothing && !isReviewable(kind))
        AfxMessageBox(IDS_LOAD_KIND_REFUSED, MB_OK | MB_ICONEXCLAMATION);
    if (isReviewable(kind)) {
        Ids fresh = ids;
        if ((kind == kLoadedSampleSets || kind == kLoadedResultSets) && fresh.size() > 1) {
            AfxMessageBox(kind == kLoadedSampleSets ? IDS_LOAD_ONE_SAMPLE_SET : IDS_LOAD_ONE_RESULT_SET,
                          MB_OK | MB_ICONINFORMATION);
            fresh.resize(1);
        }
        if (mayLoad(kind, fresh))
            loadNew(fresh);
        // Posted, not sent, so it waits in the queue until messages are next handled. It goes out
        // even when the user declined the load.
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, ID_REVIEW_ARRANGE, 0);
    }
    if (!m_bMethSetPrepared)
        ResetMethodSetAndMethod();
    if (m_pProcMeth == nullptr)
        makeUntitledProcMeth();
    // A user who may use stored processing methods but not make them starts from a stored one.
    const ProjectContext* context = ProjectContext::Current();
    if (kind != kLoadedResults && kind != kLoadedResultSets && context != nullptr &&
        !context->UserHasPrivilege(kPrivilegeMakeProcMeth) &&
        context->UserHasPrivilege(kPrivilegeUseProcMeth) &&
        context->UserHasPrivilege(kPrivilegeUseCalibration) && IsUntitledMethodName(m_pProcMeth->GetName()))
        OpenProcMethod(true);
}

bool ReviewDoc::mayLoad(short kind, const Ids& fresh)
{
    if (!m_loadedIds.empty() && m_eLoadedClass != kind) {
        const CString question = Resources::format(IDS_LOAD_KIND_CHANGE, Resources::string(IDS_LOADED_DATA));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        // A cancelled save question keeps the loaded ids, which must not take ids of another kind.
        if (PromptSaveChanges(false) == 0)
            return false;
        ClearReview(false);
    }
    m_eLoadedClass = kind;
    if (m_loadedIds.empty())
        return true;
    // Yes clears the review and loads the same ids afresh. No still returns true: loadNew then
    // finds nothing new and just selects the first of them.
    if (holdsSameIds(m_loadedIds, fresh)) {
        if (ask(IDS_LOAD_SAME_TITLE, IDS_LOAD_SAME, MB_YESNO) == IDYES)
            replaceLoaded(kind);
        return true;
    }
    if (kind == kLoadedSampleSets || kind == kLoadedResultSets) {
        if (ask(IDS_LOAD_SET_TITLE, IDS_LOAD_SET, MB_YESNO) != IDYES)
            return false;
        replaceLoaded(kind);
        return true;
    }
    // Yes replaces, No joins the new ids to the loaded ones, Cancel drops the request.
    const int answer = ask(IDS_LOAD_JOIN_TITLE, IDS_LOAD_JOIN, MB_YESNOCANCEL);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        replaceLoaded(kind);
    return true;
}

void ReviewDoc::replaceLoaded(short kind)
{
    ClearReview(false);
    m_eLoadedClass = kind; // clearing forgets the kind; the new objects are of the same one
}

void ReviewDoc::loadNew(const Ids& fresh)
{
    if (!m_bMethSetPrepared)
        ResetMethodSetAndMethod();
    const size_t oldEnd = m_loadedIds.size();
    const Ids before(m_loadedIds.begin(), m_loadedIds.end());
    m_loadedIds.Append(fresh);
    // Counts on the first copy of an id keeping its place, so whatever stands at oldEnd or later
    // is new. With 4, 7 loaded and 7, 9 asked for, the list becomes 4, 7, 9, oldEnd is 2 and 9
    // alone is left to load.
    m_loadedIds.RemoveDuplicates();
    Ids toLoad;
    // No step in the loop head: erasing an id moves the next one to i, so i advances only when an
    // id is kept.
    for (size_t i = oldEnd; i < m_loadedIds.size();) {
        PumpMessages(1);
        const quint32 id = m_loadedIds[i];
        // A chromatogram not acquired yet is taken off the loaded list as well, so a later request
        // for it counts as new.
        if (m_eLoadedClass == kLoadedChroms && !isAcquired(id)) {
            m_loadedIds.erase(m_loadedIds.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        toLoad.Add(id);
        ++i;
    }
    if (!toLoad.empty()) {
        if (toLoad.size() < 10)
            PumpMessages(10);
        if (m_eLoadedClass == kLoadedChroms || m_eLoadedClass == kLoadedResults)
            ShowNavigator(false);
        if (m_eLoadedClass == kLoadedChroms)
            LoadChromatograms(toLoad, true);
        else if (m_eLoadedClass == kLoadedResults)
            LoadResults(toLoad, true);
        else if (m_eLoadedClass == kLoadedSampleSets)
            ShowSampleSetInNavigator(toLoad);
        else if (m_eLoadedClass == kLoadedInjections)
            ShowInjectionsInNavigator(toLoad);
        else if (m_eLoadedClass == kLoadedResultSets)
            ShowResultSetInNavigator(toLoad);
        return;
    }
    // Nothing new is left to load: the ids were there already or were dropped as not acquired. The
    // first one is brought up instead, and front() needs a list that is not empty.
    if (fresh.empty())
        return;
    if (m_eLoadedClass == kLoadedSampleSets || m_eLoadedClass == kLoadedInjections ||
        m_eLoadedClass == kLoadedResultSets) {
        ShowNavigator(true);
        if (TreeDBar* navigator = GetNavigatorBar()) {
            if (m_eLoadedClass == kLoadedSampleSets)
                navigator->SelectFirstInjectionOfSampleSet(fresh.front());
            else if (m_eLoadedClass == kLoadedResultSets)
                navigator->SelectFirstInjectionOfResultSet(fresh.front());
            else
                navigator->SelectInjection(fresh.front());
        }
        return;
    }
    int index = -1;
    const bool found =
        (m_eLoadedClass == kLoadedChroms && m_entries.FindByChromDBId(fresh.front(), &index)) ||
        (m_eLoadedClass == kLoadedResults && m_entries.FindByResultId(fresh.front(), &index));
    if (!found)
        return;
    RvData* previous = m_pCurrentEntry;
    m_pCurrentEntry = m_entries[index];
    UpdateAllViews(nullptr, reviewhint::kCurrentEntry, previous);
}

void ReviewDoc::ResetMethodSetAndMethod()
{
    // Marked before the work, so a load started from the view updates below does not prepare
    // everything a second time.
    m_bMethSetPrepared = 1;
    CWaitCursor wait;
    m_pMethSet.reset();
    if (m_nMethSetMode == 1) {
        std::unique_ptr<Method> named = Method::FetchPoly(m_methSetName, Method::kMethodSet);
        // Ownership moves only once the cast has succeeded; a method of another class stays with
        // named and is freed, and the untitled set below steps in.
        if (auto* set = dynamic_cast<MethSet*>(named.get())) {
            named.release();
            m_pMethSet.reset(set);
            m_bMethSetFresh = 0;
            m_bMethSetFollow = 0;
        }
    }
    if (!m_pMethSet) {
        m_pMethSet = std::make_unique<MethSet>();
        m_pMethSet->SetName(Resources::string(AFX_IDS_UNTITLED));
        m_bMethSetFresh = 1;
        m_bMethSetFollow = 1;
    } else if (!IsUntitledMethodName(m_pMethSet->GetName())) {
        markMethSetForEdit();
    }
    UpdateAllViews(nullptr, reviewhint::kMethodSet, static_cast<Method*>(m_pMethSet.get()));
    // Cleared after the update, so nothing the views do in it leaves the new set marked as
    // changed.
    m_bMethSetModified = 0;

    CString defaultName = Resources::string(AFX_IDS_UNTITLED);
    // With the counter at 3 the name ends in " 3" and the counter goes to 4; the number is spent
    // even if a stored method is used.
    defaultName.AppendFormat(" %d", m_nUntitledCount++);
    std::unique_ptr<ProcMeth> method = methodOfNamedSet(defaultName);
    if (method && !IsMethodAllowed(method.get()))
        method.reset();
    if (!method) {
        const ProjectContext* context = ProjectContext::Current();
        int type = PreferredProcessingType();
        // A GPC preference stands; otherwise the project's default type wins, with 0 meaning it
        // has none.
        if (type != ProcMeth::kGpcType && context != nullptr && context->GetDefaultDataProcType() != 0)
            type = context->GetDefaultDataProcType();
        method = ProcMeth::Make(type);
        method->SetName(defaultName);
    } else if (IsUntitledMethodName(method->GetName())) {
        method->MakeNewFromTemplate(method->GetName());
    } else {
        markProcMethForEdit(*method, false, GetNULL_IDENT());
    }
    m_pModFlags = addNewFlags(method.get(), PMModFlags::kClearedDefault);
    // The cache takes the method over on the next line; m_pProcMeth is a plain pointer to it, read
    // before the release empties method.
    m_pProcMeth = method.get();
    m_procMethCache.Add(method.release());
    // A stored algorithm the project no longer offers was reset: the method differs from what is stored.
    if (!CheckIntegrationAlgorithm(m_pProcMeth, false)) {
        m_pModFlags->SetModified(2);
        UpdateAllViews(nullptr, reviewhint::kMethodMarkedModified, m_pModFlags);
    }
    RefreshMethodViews();
}

std::unique_ptr<ProcMeth> ReviewDoc::methodOfNamedSet(const CString& defaultName) const
{
    // Only the method set the option names brings a method of its own; the set of the data does not.
    if (m_bMethSetFresh != 0 || m_methSetName.IsEmpty() || m_pMethSet->GetName() != m_methSetName)
        return nullptr;
    CString name;
    // Only the first line is asked: if it names no method, the set's default is next, even if
    // later lines name one.
    if (!m_pMethSet->lines.empty() && !m_pMethSet->lines.front().procMethName.IsEmpty())
        name = m_pMethSet->lines.front().procMethName;
    else if (!m_pMethSet->defaultProcMethName.IsEmpty())
        name = m_pMethSet->defaultProcMethName;
    const bool fromTemplate = name.IsEmpty();
    if (fromTemplate)
        name = Resources::string(IDS_TEMPLATE_METHOD_SET);
    std::unique_ptr<Method> stored = Method::FetchPoly(name, Method::kProcessingMethod);
    if (dynamic_cast<ProcMeth*>(stored.get()) == nullptr)
        return nullptr;
    std::unique_ptr<ProcMeth> method(static_cast<ProcMeth*>(stored.release()));
    // The stored default method is a template: the review works on an untitled copy of it.
    if (fromTemplate)
        method->SetName(defaultName);
    return method;
}

void ReviewDoc::markMethSetForEdit()
{
    // Neither failure stops anything: the set stays in use and the user is merely told.
    const int answer = m_pMethSet->MarkForEdit(procMethUser());
    if (answer == Method::kHeldByOther)
        AfxMessageBox(
            Resources::format(IDS_METHOD_SET_HELD, m_pMethSet->GetName(), m_pMethSet->GetEditHolder()),
            MB_OK);
    else if (answer == Method::kMarkRefused)
        AfxMessageBox(Resources::format(IDS_METHOD_SET_NOT_MARKED, m_pMethSet->GetName()), MB_OK);
}

void ReviewDoc::makeUntitledProcMeth()
{
    // This must leave m_pProcMeth filled, as the name is set through it. The counter is the one
    // ResetMethodSetAndMethod uses, so the two do not hand out the same number.
    makeDefaultProcMeth(PreferredProcessingType());
    CString name = Resources::string(AFX_IDS_UNTITLED);
    name.AppendFormat(" %d", m_nUntitledCount++);
    m_pProcMeth->SetName(name);
}
