/*
 * Carries project objects between projects as archive files, by clipboard, by drag or by a direct
 * copy to chosen projects. A copy or drag turns the selected rows into a CopySelection and puts it
 * in a data source that writes archives when a receiver asks. A paste takes archive paths from a
 * data object, while a copy to project writes its archives at once; both end in pasteArchives,
 * which finds the targets and gives ArchivePaste callbacks for entering projects, choosing names
 * and checking custom fields. The ProjectDoc holds the shared state: transferBusy keeps a second
 * transfer out and transferCancelled stops a running one. Entering a project changes the current
 * ProjectContext, so each such step is paired with EnterFocusedProject.
 */
#include "ArchiveFileName.h"
#include "ArchivePaste.h"
#include "CopyFromMessageFormView.h"
#include "CopyInProgress.h"
#include "CopySelection.h"
#include "CustomFieldMismatch.h"
#include "MethodNameChoice.h"
#include "ProjectBaseTableView.h"
#include "ProjectDropSource.h"
#include "ProjectOleDataSource.h"
#include "SelectMethodToBeCopied.h"

#include <algorithm>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/DropFiles.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/FractionDB.h>
#include <model/data/Method.h>
#include <model/data/Result.h>
#include <model/data/ViewFilter.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/copypaste_ids.h>
#include <resources/import_ids.h>
#include <resources/projecttree_ids.h>
#include <resources/viewas_ids.h>

namespace {

// The same right is checked at both ends: for taking objects out of a project and for storing them
// in one.
constexpr int kCopyPrivilege = 23;
constexpr int kCopyRefusalSeverity = 3;
constexpr int kPeakViewType = 20;
constexpr int kResultViewType = 5;
constexpr int kFractionViewType = 75;
constexpr int kInjectionViewType = 11;
// This format holds only the first entry of a selection and is the one a paste checks; the set
// format below holds them all.
constexpr const char* kCopyIdListFormat = "Clipboard ID List";
constexpr const char* kCopyIdListSetFormat = "Clipboard ID List Set";
// The object kinds an id list may name for its archives to be pasted.
constexpr int kPastableIdKinds[] = {3, 4, 17, 18, 19, 20, 21, 28};

CString copyPasteServiceNode()
{
    // Without a connection the node is an empty string.
    const SqlConnection* connection = SqlConnection::Current();
    return connection ? CString(connection->GetServiceNode()) : CString();
}

// Enters a project of the window for copying from or into it; refused (said) without the copy right.
bool enterCopyProject(ProjectDoc& document, const CString& project)
{
    // On success the project stays entered and the caller has to leave it; on refusal this
    // function has already gone back to the focused project.
    document.SwitchToProject(project, 0);
    // Read after the switch, because the right has to be the one held in the entered project.
    const ProjectContext* context = ProjectContext::Current();
    if (context != nullptr && context->UserHasPrivilege(kCopyPrivilege))
        return true;
    document.EnterFocusedProject();
    MsgBoard::General(kCopyRefusalSeverity, IDS_COPY_NO_RIGHT, {project});
    return false;
}

// Enters a project to store copies in: refused (in a box and on the message centre) when it is closed to
// storing, the user lacks the copy right there or may not work in it.
bool enterPasteTarget(ProjectDoc& document, const CString& project)
{
    document.SwitchToProject(project, 0);
    const ProjectContext* context = ProjectContext::Current();
    const CString user = context != nullptr ? context->UserName() : CString();
    // Leaves the target before the box opens, so that nothing running meanwhile finds it current.
    // It returns false in each case, so a check can return its result directly.
    const auto refuse = [&document](unsigned int id, const CString& text,
                                    std::initializer_list<CString> args) {
        document.EnterFocusedProject();
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        MsgBoard::General(kCopyRefusalSeverity, id, args);
        return false;
    };
    const auto closed = [&] {
        return refuse(IDS_COPY_TARGET_CLOSED, Resources::format(IDS_COPY_TARGET_CLOSED, project), {project});
    };
    const auto noAccess = [&] {
        return refuse(IDS_COPY_TARGET_NO_ACCESS, Resources::format(IDS_COPY_TARGET_NO_ACCESS, user, project),
                      {user, project});
    };
    // A project that could not be entered is closed (locked) or not the user's.
    if (context == nullptr || context->ProjectName().CompareNoCase(project) != 0)
        return ProjectBase::HaveIAccess(user, project, false) == 0 ? closed() : noAccess();
    if (context->storeBlocked())
        return closed();
    if (!context->UserHasPrivilege(kCopyPrivilege))
        return refuse(IDS_COPY_NO_RIGHT, Resources::format(IDS_COPY_NO_RIGHT, project), {project});
    // The last check, reached only when the project is open to storing and the copy right is held.
    return ProjectBase::MayWorkIn(user, project) ? true : noAccess();
}

// The projects a paste stores into: the one named, the project the window works in, or those the person
// chooses among the projects they may copy into. Empty when there is none or the person cancelled.
std::vector<CString> pasteTargets(CWnd* parent, ProjectDoc& document, const CString& target, bool ask,
                                  bool& cancelled)
{
    cancelled = false;
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr)
        return {};
    MultiProjectContext& multi = document.GetMultiProjectContext();
    const bool several = document.IsMultiProject() == 1;
    // A window on one project pastes into that project without asking; a context for which
    // IsCorlinth holds gives no target at all.
    if (!ask && !several)
        return context->IsCorlinth() ? std::vector<CString>{} : std::vector<CString>{context->ProjectName()};
    // A named target is taken as it stands, except the family project, which is no single project
    // and so leads on to the choice below.
    if (!ask && !target.IsEmpty() && target.CompareNoCase(ProjectDoc::kFamilyProject) != 0)
        return {target};
    // With several projects in the window and none named, a single focused one is the target.
    if (!ask && target.IsEmpty() && multi.IsSingleProjectFocused())
        return {multi.focusedProject};
    // The source project, when there is one, is offered with the others: the paste skips it.
    CString source;
    // Stays empty when several projects are shown without a single one in focus; the picker then
    // gets no source.
    if (!several)
        source = context->ProjectName();
    else if (multi.IsSingleProjectFocused())
        source = multi.focusedProject;
    document.EnterFocusedProject();
    // The context is fetched again, since returning to the focused project may have changed the
    // current one.
    const CString user =
        ProjectContext::Current() != nullptr ? ProjectContext::Current()->UserName() : CString();
    std::vector<CString> accessible;
    ProjectBase::FindProjectsOfPriv(user, kCopyPrivilege, accessible);
    std::vector<CString> chosen;
    // The flag tells a cancel from having no project to offer: pasteArchives shows its message
    // only for the latter.
    cancelled =
        document.PickProjects(parent, accessible, chosen, source.IsEmpty() ? nullptr : &source) != IDOK;
    return chosen;
}

void cacheCopyImage(COleDataSource& source, const char* format, const QByteArray& image)
{
    // An empty image is not offered at all, so a receiver asking for the format learns that it is
    // absent.
    if (!image.isEmpty())
        source.CacheGlobalData(RegisterClipboardFormat(format),
                               GlobalFromBytes(image.constData(), size_t(image.size())));
}

bool copyIdKindPastable(const COleDataObject& data)
{
    const CLIPFORMAT format = RegisterClipboardFormat(kCopyIdListFormat);
    // Data without an id list, such as files dragged in from a file manager, passes here and is
    // judged later by its file names.
    if (!data.IsDataAvailable(format))
        return true;
    HGLOBAL block = data.GetGlobalData(format);
    ClipBoardIds ids;
    bool read = false;
    if (block != nullptr) {
        const void* bytes = GlobalLock(block);
        read = CopySelection::ReadEntry(
            QByteArray(static_cast<const char*>(bytes), qsizetype(GlobalSize(block))), ids);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    // A list that could not be read refuses the paste, and its kind is not looked at.
    return read && std::find(std::begin(kPastableIdKinds), std::end(kPastableIdKinds), ids.kind) !=
                       std::end(kPastableIdKinds);
}

CString archiveMethodText(const ArchiveCollection::methinfo& entry)
{
    return Resources::format(IDS_COPY_METHOD_OF_TYPE, CString(QString::number(entry.type)));
}

bool containsName(const std::vector<CString>& names, const CString& wanted)
{
    return std::any_of(names.begin(), names.end(), [&](const CString& name) {
        // Names that differ only in case are the same name, so "Assay" in the archive meets
        // "ASSAY" in the target.
        return name.toQString().compare(wanted.toQString(), Qt::CaseInsensitive) == 0;
    });
}

bool targetHasMethod(const ArchiveCollection::methinfo& entry)
{
    std::vector<CString> names;
    // If the names cannot be read, the method counts as not being in the target.
    return Method::Names(entry.type, names) == 0 && containsName(names, entry.name);
}

bool targetHasViewFilter(const ArchiveCollection::viewinfo& entry)
{
    std::vector<CString> names;
    return ViewFilter::Names(entry.type, names) == 0 && containsName(names, entry.name);
}

// Asks whether the archive's object `what` replaces the target's object of the same name.
int askToReplace(CWnd* parent, const CString& what, const CString& name, bool more)
{
    CString text = what + Resources::string(IDS_DELETE_COLUMN_SEPARATOR) + name;
    if (more)
        text += Resources::string(IDS_DELETE_MORE_FOLLOW);
    SelectMethodToBeCopied question(parent, text, 1);
    // The dialog's result code goes back unchanged; MethodNameChoice gives it its meaning.
    return int(question.DoModal());
}

// The view filters of an archive that holds no methods, chosen as the methods are.
bool chooseArchiveViewFilters(CWnd* parent, MethodNameChoice& choice, ArchiveCollection& archive)
{
    std::vector<ArchiveCollection::viewinfo> filters;
    archive.GetCollectedViewFilterNames(filters);
    // Nothing to choose is no refusal: the paste goes on.
    if (filters.empty())
        return true;
    const bool more = filters.size() > 1;
    choice.viewFilterExists = targetHasViewFilter;
    // Captured by value, because the choice object outlives this call: one serves the whole paste,
    // and its callbacks are set again for each archive.
    choice.askViewFilter = [parent, more](const ArchiveCollection::viewinfo& entry) {
        return askToReplace(
            parent, Resources::format(IDS_COPY_VIEW_FILTER_OF_TYPE, CString(QString::number(entry.type))),
            entry.name, more);
    };
    std::vector<ArchiveCollection::viewinfo> allowed;
    // False travels up through chooseNames to ArchivePaste, and the archive's allowed names stay
    // unset.
    if (!choice.ChooseViewFilters(filters, allowed))
        return false;
    archive.SetViewFilterNamesAllowed(allowed);
    return true;
}

// The methods of the archive that go into the current target (or, without methods, its view filters): for a
// name the target has, the person is asked, and the answers for all hold while `choice` stays with this
// target. A deep copy (an audited target) takes every method as the archive carries it, unasked: the
// copied objects keep the methods they were made with.
bool chooseArchiveMethods(CWnd* parent, MethodNameChoice& choice, ArchiveCollection& archive, bool deepCopy)
{
    std::vector<ArchiveCollection::methinfo> methods;
    archive.GetCollectedMethodNames(methods);
    // View filters get their turn only when the archive has no methods; an archive with both is
    // asked about its methods alone.
    if (methods.empty())
        return chooseArchiveViewFilters(parent, choice, archive);
    if (deepCopy) {
        // The full list is still set as allowed, so the store takes each method without a
        // question.
        archive.SetMethodNamesAllowed(methods);
        return true;
    }
    const bool more = methods.size() > 1;
    choice.exists = targetHasMethod;
    choice.ask = [parent, more](const ArchiveCollection::methinfo& entry) {
        return askToReplace(parent, archiveMethodText(entry), entry.name, more);
    };
    choice.warn = [](int id, const ArchiveCollection::methinfo* entry) {
        // Without an entry the message stands alone; with one, its text takes the method's name
        // and type.
        if (entry == nullptr)
            AfxMessageBox(kw::res::StringId(uint32_t(id)), MB_ICONINFORMATION);
        else
            AfxMessageBox(
                Resources::format(kw::res::StringId(uint32_t(id)), entry->name, archiveMethodText(*entry)),
                MB_ICONINFORMATION);
    };
    // A method another user is editing in the target is not replaced: the person is told why.
    choice.lockedInTarget = [parent](const ArchiveCollection::methinfo& entry) {
        const ProjectContext* context = ProjectContext::Current();
        bool restricted = false;
        CString holder;
        // A failed access query or an empty holder means that nobody is known to be editing the
        // method, so it may be replaced.
        if (context == nullptr ||
            Method::GetAccess(entry.name, entry.type, context->UserName(), restricted, holder) != 0 ||
            holder.IsEmpty())
            return false;
        // Only the wording depends on this: type 2 with flag 0 gets the new version message, type
        // 3 or a nonzero flag the plain one. Both report the method as locked.
        const bool versioned = (entry.type == 1 || entry.type == 2 || entry.type == 5) && entry.flag == 0;
        parent->MessageBox(
            Resources::format(versioned ? IDS_COPY_METHOD_LOCKED_NEW_VERSION : IDS_COPY_METHOD_LOCKED,
                              entry.name, archiveMethodText(entry)),
            Resources::string(IDS_COPY_METHOD_CAPTION), MB_ICONWARNING);
        return true;
    };
    std::vector<ArchiveCollection::methinfo> allowed;
    if (!choice.Choose(methods, allowed))
        return false;
    archive.SetMethodNamesAllowed(allowed);
    return true;
}

// The object a row of this view type hands on, read in the row's project: a peak's result, a fraction's
// injection, else the row's own object. -1 when it is not found.
int copiedObjectId(ProjectDoc& document, int viewType, const CString& project, int rowId)
{
    // Other view types hand on the row's own id, with no change of project.
    if (viewType != kPeakViewType && viewType != kFractionViewType)
        return rowId;
    document.SwitchToProject(project, 0);
    // Starts as the null id, so a peak lookup that fills in nothing ends as -1 below.
    quint32 object = GetNULL_IDENT();
    if (viewType == kPeakViewType)
        Result::GetPeakOfResultEx(quint32(rowId), object);
    else if (FractionDB::GetInjId(quint32(rowId), object) != 0)
        object = GetNULL_IDENT();
    document.EnterFocusedProject();
    // The null id and an all-ones id both become -1, which the caller treats as not found.
    return object == GetNULL_IDENT() || int(object) == -1 ? -1 : int(object);
}

// The view type whose objects a table's rows hand on.
int copiedViewType(int viewType)
{
    // A peak table (20) gives results (5) and a fraction table (75) gives injections (11). This
    // has to stay in step with copiedObjectId, or an item would carry the id of one kind of object
    // under the name of another.
    return viewType == kPeakViewType       ? kResultViewType
           : viewType == kFractionViewType ? kInjectionViewType
                                           : viewType;
}

// Writes the archives of copied objects, entering each object's project and coming back.
ArchiveRender makeRender(ProjectDoc& document, std::function<void(const CString&)> progress)
{
    ArchiveRender render;
    render.serviceNode = copyPasteServiceNode();
    // The callbacks hold the document by reference, so it must outlive the render, which for
    // clipboard data may run long after the copy command.
    render.enterProject = [&document](const CString& project) { return enterCopyProject(document, project); };
    render.leaveProject = [&document] { document.EnterFocusedProject(); };
    render.progress = std::move(progress);
    render.warn = [](int id, const CString& path) {
        AfxMessageBox(Resources::format(kw::res::StringId(uint32_t(id)), path), MB_ICONWARNING);
    };
    return render;
}

// The data of a copy or drag: the objects, written as archives when a receiver asks, and the id lists.
std::unique_ptr<ProjectOleDataSource> makeDataSource(ProjectDoc& document, int copyKind,
                                                     const CopySelection& selection,
                                                     std::function<void(const CString&)> progress)
{
    auto source = std::make_unique<ProjectOleDataSource>();
    source->items = selection.Items();
    source->document = &document;
    source->copyKind = copyKind;
    source->render = makeRender(document, std::move(progress));
    source->OfferArchives();
    // The id lists are cached at once, unlike the archives, so a receiver can check the kind of
    // objects without having any archive written.
    cacheCopyImage(*source, kCopyIdListFormat, selection.FirstEntryImage());
    cacheCopyImage(*source, kCopyIdListSetFormat, selection.SetImage());
    return source;
}

// Whether the paste goes on with an archive whose custom fields may differ from the target's: the person
// sees the differences and decides, unless they already accepted them for this target.
bool customFieldsMayGo(ProjectDoc& document, const ArchiveCollection& archive)
{
    // Kept on the document as well as tested here; zero means there are no custom fields and so
    // nothing to compare.
    document.archiveCustomFields = archive.AreThereCustomFields();
    if (document.archiveCustomFields == 0 || document.customFieldsAccepted != 0)
        return true;
    CustomFieldComparison comparison;
    // Fields the target's list cannot be read for are left to the store, which copies by name.
    if (comparison.Load(archive) != 0 || !CustomFieldMismatch::Differ(comparison.mask, comparison.kinds))
        return true;
    // The person's answer decides whether this archive is stored.
    return CopyFromMessageFormView::Ask(document, comparison);
}

// Stores archives into the paste's targets, asking what the person wants on the way, and refreshes the
// window afterwards.
void pasteArchives(ProjectBaseTableView& view, ProjectDoc& document,
                   const std::vector<ArchivePaste::File>& files, int mode, const CString& target, bool ask)
{
    ArchivePaste paste;
    paste.serviceNode = copyPasteServiceNode();
    paste.mode = mode;
    bool cancelled = false;
    const std::vector<CString> targets = pasteTargets(&view, document, target, ask, cancelled);
    if (targets.empty()) {
        // With no target the archives will not be stored, but files made for a move still have to
        // be cleared away.
        for (const ArchivePaste::File& file : files)
            paste.DeleteAfterMove(file.path);
        document.EnterFocusedProject();
        if (!cancelled)
            AfxMessageBox(IDS_IMPORT_NO_PROJECT, MB_OK);
        return;
    }
    paste.enterTarget = [&document, &paste](const CString& project) {
        // enterPasteTarget has already told the person why and returned to the focused project.
        if (!enterPasteTarget(document, project))
            return false;
        // Read while the target is current. The context cannot be null here, because
        // enterPasteTarget succeeds only with one.
        paste.deepCopy = ProjectContext::Current()->deepCopy();
        return true;
    };
    paste.leaveTarget = [&document] { document.EnterFocusedProject(); };
    MethodNameChoice methodChoice;
    // Answers belong to one target: a "replace all" given for the first project, or custom fields
    // accepted there, must not carry over to the second.
    paste.startTarget = [&methodChoice, &document] {
        methodChoice.StartTarget();
        document.customFieldsAccepted = 0;
    };
    paste.chooseNames = [&view, &methodChoice, &paste](ArchiveCollection& archive) {
        // deepCopy is read when the callback runs, so it has the value of the target entered last.
        return chooseArchiveMethods(&view, methodChoice, archive, paste.deepCopy);
    };
    paste.checkCustomFields = [&document](ArchiveCollection& archive) {
        return customFieldsMayGo(document, archive);
    };
    paste.warn = [](int id, const CString& path, bool okCancel) {
        // With only an OK button the answer is of no use to the caller; with Cancel offered, true
        // means go on.
        return AfxMessageBox(Resources::format(kw::res::StringId(uint32_t(id)), path),
                             MB_ICONWARNING | (okCancel ? MB_OKCANCEL : MB_OK)) == IDOK;
    };
    paste.cancelled = [&document] { return document.transferCancelled != 0; };
    // While this is set, a paste, drag or copy to project started from the window returns early.
    document.transferBusy = 1;
    const bool sampleSets = paste.Run(files, targets);
    document.transferBusy = 0;
    // Back in the window's own project before the views are refreshed, so they read from there.
    document.EnterFocusedProject();
    if (sampleSets)
        AfxMessageBox(IDS_COPY_SAMPLE_SETS_STORED, MB_OK);
    // As in MFC, the view named as sender is left out of the update, so this table is refreshed by
    // its own call below.
    document.UpdateAllViews(&view, projecthint::kProjectChanged.code);
    view.RunOrStop();
}

} // namespace

// Fills the selection from the selected rows and returns whether it has any items. Rows without
// data or a project name are skipped, so the result can be smaller than the selection on screen.
bool ProjectBaseTableView::CollectClipboardIds(CopySelection& selection)
{
    selection.Clear();
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr)
        return false;
    const CString node = copyPasteServiceNode();
    // All items carry the kind that is handed on, not the table's own: rows of a peak table go out
    // as results.
    const int copiedType = copiedViewType(GetViewType());
    for (int index : Table().GetSelectedRows()) {
        const void* row = Table().GetRow(index);
        CString project;
        if (row == nullptr || !GetRowProjectName(row, project) || project.IsEmpty())
            continue;
        CopyItemInfo item;
        item.objectKind = copiedType;
        item.copyKind = GetCopyKind();
        item.project = project;
        GetRowName(row, item.name);
        GetRowInteger(row, item.subType);
        const int rowId = GetRowObjectId(row);
        // A row with no id of its own is still recorded, without one. This differs from the check
        // further down, where a peak or fraction whose object cannot be found is dropped.
        if (rowId < 0) {
            selection.AddWithoutId(item);
            continue;
        }
        // May switch projects and back for each row, since rows of one table can belong to
        // different projects.
        const int id = copiedObjectId(*document, GetViewType(), project, rowId);
        if (id < 0)
            continue;
        item.id = IDENT(id);
        selection.Add(project, ViewFilterTypeToDbClass(copiedType), node, item);
    }
    return !selection.Items().empty();
}

std::function<void(const CString&)> ProjectBaseTableView::copyProgress()
{
    // The clipboard may render after this table has gone: then no progress shows.
    return [view = Guard(this)](const CString& path) {
        if (auto* table = static_cast<ProjectBaseTableView*>(view.get()); table != nullptr)
            table->ShowCopyProgress(path);
    };
}

void ProjectBaseTableView::CopySelectionToClipboard()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr || CopyState() != 1)
        return;
    CopySelection selection;
    if (!CollectClipboardIds(selection))
        return;
    std::unique_ptr<ProjectOleDataSource> source =
        makeDataSource(*document, GetCopyKind(), selection, copyProgress());
    document->renderArchives = 1;
    // The data source must live on after this method to write archives on demand, so ownership is
    // given up here.
    source.release()->PutOnClipboard();
}

void ProjectBaseTableView::BeginDragSelection()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    const ProjectContext* context = ProjectContext::Current();
    // A drag also needs the copy right in the current project and no transfer under way.
    if (document == nullptr || document->transferBusy != 0 || context == nullptr ||
        !context->UserHasPrivilege(kCopyPrivilege) || CopyState() != 1)
        return;
    CopySelection selection;
    if (!CollectClipboardIds(selection))
        return;
    std::unique_ptr<ProjectOleDataSource> source =
        makeDataSource(*document, GetCopyKind(), selection, copyProgress());
    ProjectDropSource dropSource(*document);
    m_dragging = true;
    // Runs until the drop or the cancel, so the source can stay owned here and is freed on return,
    // unlike one put on the clipboard.
    source->DoDragDrop(DROPEFFECT_MOVE, nullptr, &dropSource);
    m_dragging = false;
    // Whatever the drag left set is cleared, as it would block the next transfer.
    document->transferBusy = 0;
}

void ProjectBaseTableView::OnCopyToProject()
{
    CopySelectionToProject();
}

void ProjectBaseTableView::CopySelectionToProject()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr || ProjectContext::Current() == nullptr || document->transferBusy != 0 ||
        CopyToProjectCommandState() != 1)
        return;
    CopySelection selection;
    if (!CollectClipboardIds(selection))
        return;
    // A cancel left over from an earlier transfer would otherwise stop this one at once.
    document->transferCancelled = 0;
    document->transferBusy = 1;
    ArchiveRender render = makeRender(*document, copyProgress());
    render.forCopyToProject = true;
    // Polled by the writer; OnCopyProgressCancel sets the flag while the archives are being
    // written.
    render.cancelled = [document] { return document->transferCancelled != 0; };
    ArchiveRender::Files files;
    const int written = render.Write(selection.Items(), true, files);
    // An empty path hides the progress box.
    render.progress(CString());
    // Released before pasteArchives, which marks its own part of the work as busy.
    document->transferBusy = 0;
    if (files.paths.empty()) {
        // A failed archive has been reported by the writer already.
        SetForegroundWindow();
        if (written != 0 && document->transferCancelled == 0)
            AfxMessageBox(Resources::format(IDS_COPY_ARCHIVE_FAILED, selection.Items().front().name),
                          MB_ICONWARNING);
        return;
    }
    // Cancelled after some archives were written: no paste will follow to clear them away, so they
    // are deleted here.
    if (document->transferCancelled != 0) {
        ArchiveRender::Delete(files);
        return;
    }
    std::vector<ArchivePaste::File> archives;
    for (const CString& path : files.paths)
        archives.push_back({path, ArchiveFileName::Origin(path, true)});
    // The archives exist only for this copy, so they are pasted as a move. No target is named, and
    // the person is asked for the projects even in a window on one project.
    pasteArchives(*this, *document, archives, ArchivePaste::kMove, CString(), true);
}

void ProjectBaseTableView::ShowCopyProgress(const CString& path)
{
    // An empty path is the signal that writing is over; a box that was never made needs no hiding.
    if (path.IsEmpty()) {
        if (m_copyProgress != nullptr && m_copyProgress->m_hWnd != nullptr)
            m_copyProgress->ShowWindow(SW_HIDE);
        return;
    }
    // Made on first use and kept for later copies.
    if (m_copyProgress == nullptr)
        m_copyProgress = std::make_unique<CopyInProgress>(this);
    // If the box cannot be made, the copy goes on without showing progress.
    if (m_copyProgress->CreateHidden())
        m_copyProgress->ShowFile(path);
}

void ProjectBaseTableView::OnCopyProgressCancel()
{
    // Only raises a flag; the archive writer and the paste stop when they next look at it.
    if (auto* document = dynamic_cast<ProjectDoc*>(GetDocument()); document != nullptr)
        document->transferCancelled = 1;
}

void ProjectBaseTableView::OnEditPaste()
{
    COleDataObject data;
    if (data.AttachClipboard())
        PasteFromDataObject(&data, 1);
}

// Returns 0 when the paste is refused or the data cannot be used, and 1 otherwise, even if there
// was no file to store.
int ProjectBaseTableView::PasteFromDataObject(COleDataObject* data, int mode, const CString& target)
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr || data == nullptr || ProjectContext::Current() == nullptr ||
        document->transferBusy != 0)
        return 0;
    if (!copyIdKindPastable(*data)) {
        AfxMessageBox(IDS_COPY_NOT_PASTABLE, MB_OK);
        return 0;
    }
    // The program's own format wins over plain dropped files when both are present, and it also
    // decides how the origin is read from each file name.
    const bool copyToProject = data->IsDataAvailable(ProjectOleDataSource::CopyToProjectFormat());
    const CLIPFORMAT format = copyToProject ? ProjectOleDataSource::CopyToProjectFormat() : CF_HDROP;
    if (!data->IsDataAvailable(format))
        return 1;
    HGLOBAL block = data->GetGlobalData(format);
    // A block smaller than the DROPFILES header cannot hold a file list and must not reach
    // ReadDropFiles.
    if (block == nullptr || GlobalSize(block) < sizeof(DROPFILES)) {
        GlobalFree(block);
        AfxMessageBox(IDS_COPY_NOT_PASTABLE, MB_OK);
        return 0;
    }
    // The paths are copied out, so the block can be freed before the long paste starts.
    const std::vector<CString> paths = ReadDropFiles(block);
    GlobalFree(block);
    std::vector<ArchivePaste::File> files;
    for (const CString& path : paths) {
        if (ArchiveFileName::IsPastable(path)) {
            files.push_back({path, ArchiveFileName::Origin(path, copyToProject)});
            continue;
        }
        // OK skips just this file, Cancel stops looking at the rest, and files already accepted
        // are pasted either way. With a good, a bad and a good file, OK pastes the first and
        // third, Cancel only the first.
        if (AfxMessageBox(Resources::format(IDS_COPY_NOT_AN_ARCHIVE, path), MB_ICONWARNING | MB_OKCANCEL) !=
            IDOK)
            break;
    }
    // Without asking, pasteTargets takes the named, current or focused project and opens the
    // picker only when none of these settles it.
    if (!files.empty())
        pasteArchives(*this, *document, files, mode, target, false);
    return 1;
}
