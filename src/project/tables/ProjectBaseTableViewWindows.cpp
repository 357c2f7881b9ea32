// The project table opens the windows beside the project window: the sample table (a stored sample set,
// a sample-set method, or the selected channels' or injections' samples), the ad hoc sample table of the
// selected objects, and the sample-set wizard; each document has one window of a kind at a time. The
// checks that refuse sample sets of type 2 before a report or an export are here too.
#include "ProjectBaseTableView.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <dialogs/AdhocSampleTableView.h>
#include <dialogs/CNoCloseFramePlus.h>
#include <dialogs/CSampleSetWizard.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <model/data/ChromDB.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetWizardTemplate.h>
#include <project/NameSampleSet.h>
#include <project/ProjectDoc.h>
#include <resources/vfedit_ids.h>
#include <resources/viewas_ids.h>
#include <resources/wizard_ids.h>

// Empty until other code installs it. When it is set and returns true, OpenInSampleTable refuses
// to open a window; when it is empty that check is skipped.
std::function<bool()> ProjectBaseTableView::reviewSampleTableOpen;

namespace {

constexpr const char* kSampleTableWindowTitle = "SampleSet";
constexpr int kSampleTableWidthDlu = 300;
constexpr int kSampleTableHeightDlu = 200;
constexpr DWORD kSampleTableStyle = 0x80CF0000;
constexpr int kAdhocFrameKind = 6;
constexpr int kMethodsKind = 3;
constexpr int kChannelsKind = 2;
constexpr int kInjectionsKind = 11;
constexpr int kSampleSetsKind = 12;
constexpr int kImportedSetsMode = 3;
constexpr int kImportedInjectionsMode = 4;
constexpr int kLiveSampleSetType = 2;
constexpr int kWizardTemplateKind = 6;
constexpr int kWizardTemplateMode = 1;

// A window counts as open while its view is still one of the document's: a closed window's view has left
// the document.
bool documentShows(ProjectDoc& document, const CView* view)
{
    // The pointer is compared with the document's views and never dereferenced, so the value
    // remembered from a window that has since closed can be passed.
    if (view == nullptr)
        return false;
    for (POSITION position = document.GetFirstViewPosition(); position != nullptr;)
        if (document.GetNextView(position) == view)
            return true;
    return false;
}

// Modes 0 and 2 give 1, mode 1 gives 2, and everything else, the imported modes 3 and 4 included,
// gives 3.
int modeWordOf(int mode)
{
    switch (mode) {
    case 0:
    case 2:
        return 1;
    case 1:
        return 2;
    default:
        return 3;
    }
}

// Makes the popup frame with the view of `viewClass` for the document; nullptr when it could not.
template <class View>
View* makeSampleTableWindow(ProjectDoc& document, CNoCloseFramePlus*& frameOut, int kind)
{
    CWnd* main = AfxGetMainWnd();
    CRect rect(0, 0, kSampleTableWidthDlu, kSampleTableHeightDlu);
    if (main != nullptr)
        AfxMapDialogRect(*main, rect);
    CCreateContext creation;
    creation.m_pNewViewClass = RUNTIME_CLASS(View);
    creation.m_pCurrentDoc = &document;
    auto* frame = new CNoCloseFramePlus;
    frame->kind = kind;
    const CWnd::Guard guard(frame);
    if (!frame->Create(nullptr, kSampleTableWindowTitle, kSampleTableStyle, rect, main, 0, 0, &creation)) {
        // After a failed Create the frame object may already be gone. The guard is tested first,
        // and m_hWnd is read only when the guard still holds.
        if (guard && frame->m_hWnd == nullptr)
            delete frame; // never became a window, so nothing else deletes it
        return nullptr;
    }
    frameOut = frame;
    // The view made from the creation context is the frame's child with this standard id. If it is
    // absent or of another class, nullptr is returned although frameOut has already been set, so
    // callers must test the view and not the frame.
    auto* view = dynamic_cast<View*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    if (view == nullptr)
        frame->DestroyWindow();
    return view;
}

// The injections of channels, each once, in the order first met.
Ids injectionsOfChannels(const Ids& channels)
{
    Ids injections;
    for (IDENT channel : channels) {
        const IDENT injection = ChromDB::GetInjId(channel);
        // Channels without an injection are left out. Channels 7, 8 and 9 with injections 40, 41
        // and 40 give 40, 41.
        if (injection != GetNULL_IDENT() &&
            std::find(injections.begin(), injections.end(), injection) == injections.end())
            injections.push_back(injection);
    }
    return injections;
}

CString sampleSetName(IDENT setId)
{
    CString name;
    SampleSetDB::GetName(setId, name);
    return name;
}

} // namespace

// Refuses first, then fills the document's selectedIds, then makes the window and loads it
// according to `kind`. The frame stays hidden until its contents are in place. The refusal that
// follows the collecting of ids leaves selectedIds already changed.
void ProjectBaseTableView::OpenInSampleTable(Ids ids, const CString& name, int mode, int kind)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    if (documentShows(*document, document->sampleTableView)) {
        AfxMessageBox(IDS_WINDOW_ALREADY_OPEN, MB_OK | MB_ICONERROR);
        return;
    }
    if (reviewSampleTableOpen && reviewSampleTableOpen()) {
        AfxMessageBox(IDS_REVIEW_SAMPLE_TABLE_OPEN, MB_OK | MB_ICONERROR);
        return;
    }
    if (kind != kMethodsKind) {
        if (document->IsMultiProject() == 0)
            document->selectedIds.clear();
        if (mode == kImportedSetsMode || mode == kImportedInjectionsMode) {
            document->selectedIds.clear();
            ClipBoardIds entry;
            entry.kind = ViewFilter::ViewFilterTypeToDbClass(m_viewType);
            if (const ProjectContext* context = ProjectContext::Current())
                entry.project = context->ProjectName();
            entry.ids = ids;
            document->selectedIds.push_back(entry);
        } else {
            CollectSelectedIds(false);
        }
        // A window of several projects opens the objects of one project only.
        if (document->IsMultiProject() != 0 && document->selectedIds.size() != 1) {
            AfxMessageBox(IDS_WINDOW_ALREADY_OPEN, MB_OK | MB_ICONERROR);
            return;
        }
    }
    document->viewAsSets.DeleteAll();
    CNoCloseFramePlus* frame = nullptr;
    auto* view = makeSampleTableWindow<CSampleTableView>(*document, frame, 0);
    if (view == nullptr)
        return;
    document->sampleTableView = view;
    // FALSE sends the initial update without showing the frame; ShowWindow at the end does that.
    frame->InitialUpdateFrame(document, FALSE);
    view->hosted = true;
    view->SetMode(mode);
    view->modeWord = modeWordOf(mode);
    view->ready = true;
    // Because one branch is a temporary, the conditional yields a copy, whose life the reference
    // extends. A later change to selectedIds therefore does not reach firstEntry.
    const Ids& firstEntry = document->selectedIds.empty() ? Ids() : document->selectedIds.front().ids;
    switch (kind) {
    case 0:
    case kMethodsKind:
        if (!name.IsEmpty())
            view->OpenSampleSetMethod(name);
        else
            view->NewSampleSetMethod();
        break;
    case kChannelsKind:
        if (!ids.empty())
            view->OpenSampleSet(injectionsOfChannels(firstEntry));
        break;
    case kInjectionsKind:
        if (!ids.empty())
            view->OpenSampleSet(firstEntry);
        break;
    // Only the first set of the entry is opened: with 12 and 15 in it, the table shows 12.
    case kSampleSetsKind:
        if (!firstEntry.empty())
            view->OpenSampleSet(firstEntry.front(), name);
        break;
    default:
        break;
    }
    frame->SetActiveView(view, TRUE);
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOW);
}

// `kind` comes before `mode` here, the reverse of OpenInSampleTable. Both are ints, so the
// compiler will not notice a swap.
void ProjectBaseTableView::OpenInSampleTableById(quint32 id, const CString& name, int kind, int mode)
{
    OpenInSampleTable(Ids{IDENT(id)}, name, mode, kind);
}

// The table's view type serves as the kind: a table of type 2 loads through the channels branch,
// 11 through injections and 12 through sample sets.
void ProjectBaseTableView::OpenSelectionInSampleTable()
{
    Ids ids;
    GetSelectedIds(ids);
    OpenInSampleTable(ids, CString(), 2, m_viewType);
}

void ProjectBaseTableView::OpenSampleSetInSampleTable()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    quint32 id = 0;
    CString name;
    const std::vector<int> selected = Table().GetSelectedRows();
    // Any other number of selected rows leaves the id 0 and the name empty. A row id of -1 also
    // becomes 0, since a plain cast to quint32 would give 4294967295.
    if (selected.size() == 1)
        if (const void* row = Table().GetRow(selected.front()); row != nullptr) {
            const int rowId = GetRowObjectId(row);
            id = rowId == -1 ? 0 : quint32(rowId);
            if (!GetRowName(row, name))
                name.Empty();
        }
    // A removed set opens whatever the view-as source is. A set that is not removed opens only
    // while viewAsSourceType is 0; otherwise the message names it.
    if (SampleSetDB::IsRemoved(id) || document->viewAsSourceType == 0) {
        OpenInSampleTable(Ids{IDENT(id)}, name, 0, kSampleSetsKind);
        return;
    }
    AfxMessageBoxFormat(IDS_SAMPLE_SET_LIVE, MB_OK, 0, name);
}

// The first argument is ignored. An empty method name makes OpenInSampleTable start a new
// sample-set method.
void ProjectBaseTableView::OpenMethodInSampleTable(const CString&, const CString& method)
{
    OpenInSampleTable(Ids(), method, 1, kMethodsKind);
}

// Follows the same course as OpenInSampleTable, with its own view pointer and without the review
// check. The selection is collected for every kind, and methods are merely exempt from the
// one-project rule. A kind outside the three branches below shows the window with nothing loaded.
void ProjectBaseTableView::OpenInAdhocSampleTable(Ids ids, const CString& name, int kind)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    if (documentShows(*document, document->adhocSampleTableView)) {
        AfxMessageBox(IDS_WINDOW_ALREADY_OPEN, MB_OK | MB_ICONERROR);
        return;
    }
    CollectSelectedIds(false);
    if (document->IsMultiProject() != 0 && document->selectedIds.size() != 1 && kind != kMethodsKind) {
        AfxMessageBox(IDS_WINDOW_ALREADY_OPEN, MB_OK | MB_ICONERROR);
        return;
    }
    document->viewAsSets.DeleteAll();
    CNoCloseFramePlus* frame = nullptr;
    auto* view = makeSampleTableWindow<AdhocSampleTableView>(*document, frame, kAdhocFrameKind);
    if (view == nullptr)
        return;
    document->adhocSampleTableView = view;
    frame->InitialUpdateFrame(document, FALSE);
    view->hosted = true;
    view->ready = true;
    view->modeWord = kAdhocFrameKind;
    view->SetMode(0);
    const Ids& firstEntry = document->selectedIds.empty() ? Ids() : document->selectedIds.front().ids;
    if (kind == kChannelsKind && !ids.empty())
        view->CreateAdhocSSetFromInjs(injectionsOfChannels(firstEntry), name);
    else if (kind == kInjectionsKind && !ids.empty())
        view->CreateAdhocSSetFromInjs(firstEntry, name);
    else if (kind == kSampleSetsKind)
        view->CreateAdhocSSetFromSets(firstEntry, name);
    frame->SetActiveView(view, TRUE);
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOW);
}

void ProjectBaseTableView::MakeAdhocSampleSet()
{
    Ids ids;
    GetSelectedIds(ids);
    // The ids are read before the dialog opens. Only the name decides what follows: an empty one
    // opens nothing.
    NameSampleSet dialog(nullptr);
    dialog.DoModal();
    if (!dialog.GetName().IsEmpty())
        OpenInAdhocSampleTable(ids, dialog.GetName(), m_viewType);
}

void ProjectBaseTableView::RunSampleSetWizard(const CString& project, const CString& templateName)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    // Must stay paired with GoBackToCorlinth at the end; an early return between the two would
    // leave the document in the other project.
    document->SwitchToProject(project, 0);
    // The project window has no system to make lines for: its wizard edits a template of the project,
    // the named one or a new one, and Finish stores it.
    if (templateName.IsEmpty()) {
        CSampleSetWizard wizard(nullptr, kWizardTemplateMode);
        wizard.DoModal();
    } else {
        const MethodDlg methods(IDS_EDIT_WIZARD_TEMPLATE_TITLE, this);
        std::unique_ptr<Method> opened = methods.Open(kWizardTemplateKind, templateName);
        // A template that did not open, or a method of another class, fails the cast: no wizard
        // appears, and the document still goes back.
        if (const auto* stored = dynamic_cast<const SampleSetWizardTemplate*>(opened.get())) {
            CSampleSetWizard wizard(nullptr, kWizardTemplateMode);
            wizard.SetTemplate(*stored);
            wizard.DoModal();
        }
    }
    document->GoBackToCorlinth(0);
}

// True means the entry must not be used. False means that it passed, but also that there is no
// document or no such entry. The loop stops at the first refused set, so later ones are not named.
bool ProjectBaseTableView::CheckSampleSetEntry(int entry, UINT message)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || entry < 0 || entry >= int(document->selectedIds.size()))
        return false;
    bool refused = false;
    for (IDENT id : document->selectedIds[size_t(entry)].ids) {
        // The reverse of the test in OpenSampleSetInSampleTable. The loop does not leave here yet,
        // so a set that is also of type 2 brings both messages before true is returned.
        if (!SampleSetDB::IsRemoved(id) && document->viewAsSourceType != 0) {
            AfxMessageBoxFormat(IDS_SAMPLE_SET_LIVE, MB_OK, 0, sampleSetName(id));
            refused = true;
        }
        if (SampleSetDB::GetType(id) == kLiveSampleSetType) {
            AfxMessageBoxFormat(kw::res::StringId(message), MB_OK, 0, sampleSetName(id));
            return true;
        }
        if (refused)
            return true;
    }
    return false;
}

namespace {

// One message naming the type-2 sample sets of the entry's objects, once per object; true: do not use
// the entry.
bool refuseLiveSampleSets(const Ids& ids, UINT message, bool okOnly, IDENT (*sampleSetOf)(IDENT))
{
    CString names;
    for (IDENT id : ids) {
        // Objects without a sample set are passed over. Two results of type-2 set A and one of
        // type-2 set B give "A,A,B", with no space after the comma.
        const IDENT set = sampleSetOf(id);
        if (set == GetNULL_IDENT() || SampleSetDB::GetType(set) != kLiveSampleSetType)
            continue;
        if (!names.IsEmpty())
            names += ",";
        names += sampleSetName(set);
    }
    if (names.IsEmpty())
        return false;
    // With okOnly the message is final and the entry is refused. Otherwise the person decides: Yes
    // gives false, so the entry is used, and No gives true.
    if (okOnly) {
        AfxMessageBoxFormat(kw::res::StringId(message), MB_OK, 0, names);
        return true;
    }
    return AfxMessageBoxFormat(kw::res::StringId(message), MB_YESNO, 0, names) == IDNO;
}

IDENT sampleSetOfResultSet(IDENT id)
{
    return ResultSet::GetSampleSetId(id);
}

IDENT sampleSetOfResult(IDENT id)
{
    return Result::GetSampleSetId(id);
}

} // namespace

// As in CheckSampleSetEntry, a missing document or an entry out of range gives false, the same
// answer as an entry with nothing to refuse.
bool ProjectBaseTableView::CheckResultSetEntry(int entry, UINT message, bool okOnly)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || entry < 0 || entry >= int(document->selectedIds.size()))
        return false;
    return refuseLiveSampleSets(document->selectedIds[size_t(entry)].ids, message, okOnly,
                                sampleSetOfResultSet);
}

bool ProjectBaseTableView::CheckResultEntry(int entry, UINT message, bool okOnly)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || entry < 0 || entry >= int(document->selectedIds.size()))
        return false;
    return refuseLiveSampleSets(document->selectedIds[size_t(entry)].ids, message, okOnly, sampleSetOfResult);
}
