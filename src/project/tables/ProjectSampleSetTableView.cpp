#include "ProjectSampleSetTableView.h"

#include "RowArray.h"

#include <base/data/AuditorBase.h>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ChromDB.h>
#include <model/data/SampleSetDB.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectOptions.h>
#include <resources/objtables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectSampleSetTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectSampleSetTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_CHANNELS, &ProjectSampleSetTableView::OnViewAsChannels)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectSampleSetTableView::OnViewAsInjections)
ON_COMMAND(ID_PROJECT_LOCK, &ProjectSampleSetTableView::OnLock)
ON_COMMAND(ID_PROJECT_UNLOCK, &ProjectSampleSetTableView::OnUnlock)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectSampleSetTableView::OnDeleteSampleSets)
ON_UPDATE_COMMAND_UI(ID_PROJECT_LOCK, &ProjectSampleSetTableView::OnUpdateLock)
ON_UPDATE_COMMAND_UI(ID_PROJECT_UNLOCK, &ProjectSampleSetTableView::OnUpdateUnlock)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectSampleSetTableView::OnUpdateDelete)
END_MESSAGE_MAP()

namespace {

constexpr int kSampleSetTable = 12;
constexpr int kChannelTable = 2;
constexpr int kInjectionTable = 11;
constexpr int kProcessOnlySet = 2;
constexpr int kRemoveSampleSets = 26;
constexpr int kRemoveProcessOnlySets = 134;
constexpr int kLockPrivilege = 59;
constexpr int kUnlockPrivilege = 60;
constexpr int kWarning = 2;
constexpr int kError = 3;

bool sampleSetUserMay(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

bool inValidationProject()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && !context->IsCorlinth() && context->HasOption(ProjectOption::Validation);
}

} // namespace

ProjectSampleSetTableView::ProjectSampleSetTableView() : ProjectBaseTableView(kSampleSetTable, 4) {}

ProjectDoc* ProjectSampleSetTableView::sampleSetDocument() const
{
    return dynamic_cast<ProjectDoc*>(GetDocument());
}

void ProjectSampleSetTableView::OnInitialUpdate()
{
    ProjectBaseTableView::OnInitialUpdate();
    const ProjectDoc* document = sampleSetDocument();
    deleteAllowed = document != nullptr && document->dataSelectionMode == 0;
}

bool ProjectSampleSetTableView::viewAsSkippingProcessOnly(int targetType, const char* key,
                                                          kw::res::StringId none,
                                                          const std::function<void(IDENT, Ids&)>& map)
{
    ProjectDoc* document = sampleSetDocument();
    if (document == nullptr)
        return false;
    Ids skipped;
    const bool found = ViewAsById([&](IDENT id, Ids& out) {
        if (SampleSetDB::GetType(id) == kProcessOnlySet)
            skipped.Add(id);
        else
            map(id, out);
    });
    if (!skipped.empty())
        AfxMessageBox(IDS_VIEWAS_PROCESS_ONLY_SKIPPED, MB_OK);
    if (!found) {
        if (skipped.empty())
            AfxMessageBox(none, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    document->viewAsSourceType = kSampleSetTable;
    document->viewAsKey = key;
    ShowViewType(targetType);
    return true;
}

void ProjectSampleSetTableView::OnViewAsChannels()
{
    viewAsSkippingProcessOnly(kChannelTable, "CHROMATOGRAM.ID", IDS_VIEWAS_NO_CHANNELS,
                              [](IDENT id, Ids& out) { ChromDB::GetSampleSetOfChroms(id, out); });
}

void ProjectSampleSetTableView::OnViewAsInjections()
{
    viewAsSkippingProcessOnly(kInjectionTable, "INJECTION.ID", IDS_VIEWAS_NO_INJECTIONS,
                              [](IDENT id, Ids& out) { SampleSetDB::GetInjIds(id, out); });
}

int ProjectSampleSetTableView::LockState(int privilege)
{
    const CommandStates::Inputs in = commandInputs();
    if (!(in.HasPrivilege(privilege) || in.schemaLevel) || !in.SelectionOff())
        return CommandStates::Hidden;
    return in.rowsSelected ? CommandStates::Enabled : CommandStates::Disabled;
}

int ProjectSampleSetTableView::DeleteState()
{
    const CommandStates::Inputs in = commandInputs();
    if (!(in.HasPrivilege(kRemoveSampleSets) || in.schemaLevel) || !in.SelectionOff() ||
        inValidationProject())
        return CommandStates::Hidden;
    return in.rowsSelected ? CommandStates::Enabled : CommandStates::Disabled;
}

void ProjectSampleSetTableView::OnUpdateLock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LockState(kLockPrivilege) == CommandStates::Enabled);
}

void ProjectSampleSetTableView::OnUpdateUnlock(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LockState(kUnlockPrivilege) == CommandStates::Enabled);
}

void ProjectSampleSetTableView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(DeleteState() == CommandStates::Enabled);
}

void ProjectSampleSetTableView::OnLock()
{
    lockSelection(true);
}

void ProjectSampleSetTableView::OnUnlock()
{
    lockSelection(false);
}

void ProjectSampleSetTableView::lockSelection(bool lock)
{
    ProjectDoc* document = sampleSetDocument();
    if (document == nullptr || !CollectSelectedIds(false))
        return;
    if (AfxMessageBox(lock ? IDS_LOCK_QUESTION : IDS_UNLOCK_QUESTION, MB_OKCANCEL) != IDOK)
        return;
    const ClipBoardIdsSet entries = document->selectedIds;
    if (lock) {
        bool processOnly = false;
        for (const ClipBoardIds& entry : entries) {
            if (entry.project.IsEmpty())
                continue;
            document->SwitchToProject(entry.project, 1);
            for (IDENT setId : entry.ids) {
                Ids injections;
                SampleSetDB::GetInjIds(setId, injections);
                for (IDENT injection : injections)
                    processOnly = processOnly || SampleSetDB::IsProcessOnlySampleSet(injection);
            }
            document->GoBackToCorlinth(1);
            if (processOnly)
                break;
        }
        if (processOnly)
            AfxMessageBox(IDS_LOCK_PROCESS_ONLY, MB_OK);
    }
    const int privilege = lock ? kLockPrivilege : kUnlockPrivilege;
    for (const ClipBoardIds& entry : entries) {
        if (entry.project.IsEmpty())
            continue;
        document->SwitchToProject(entry.project, 1);
        // The edition only hides the menu items; the command itself asks for the right in every project.
        if (!sampleSetUserMay(privilege)) {
            document->GoBackToCorlinth(1);
            MsgBoard::General(kError, lock ? IDS_LOCK_NO_RIGHT : IDS_UNLOCK_NO_RIGHT, {entry.project});
            continue;
        }
        for (IDENT setId : entry.ids) {
            if (SampleSetDB::IsLocked(setId) == lock)
                continue;
            if ((lock ? SampleSetDB::LockChannel(setId) : SampleSetDB::UnlockChannel(setId)) == 0)
                document->UpdateAllViews(this, projecthint::kLocks.code);
        }
        document->GoBackToCorlinth(1);
    }
}

void ProjectSampleSetTableView::OnDeleteSampleSets()
{
    if (Table().GetSelectedRows().empty())
        return;
    m_notDeleted = false;
    for (int beep = 0; beep < 3; ++beep)
        MessageBeep(MB_ICONEXCLAMATION);
    if (AfxMessageBox(IDS_DELETE_SAMPLE_SETS_QUESTION, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    OnDeleteRows();
    if (m_notDeleted)
        AfxMessageBox(IDS_DELETE_SOME_KEPT, MB_OK);
    m_notDeleted = false;
}

int ProjectSampleSetTableView::HasRemovePrivilege(const void*)
{
    const ProjectDoc* document = sampleSetDocument();
    return sampleSetUserMay(kRemoveSampleSets) || (document != nullptr && document->IsCorlinth()) ? 1 : 0;
}

int ProjectSampleSetTableView::DeleteSelectedObjects(const void* row, int ask)
{
    ProjectDoc* document = sampleSetDocument();
    const int id = GetRowObjectId(row);
    if (document == nullptr || id == -1)
        return kNotDeleted;
    CString project;
    GetRowProjectName(row, project);
    document->SwitchToProject(project, 1);
    const IDENT setId = IDENT(id);
    if (!SampleSetDB::IsRemoved(setId) && document->viewAsSourceType != 0) {
        CString name;
        GetRowName(row, name);
        AfxMessageBoxFormat(IDS_DELETE_WHILE_VIEW_AS, MB_OK, 0, name);
        document->GoBackToCorlinth(1);
        return kNotDeleted;
    }
    if (inValidationProject()) {
        document->GoBackToCorlinth(1);
        MsgBoard::General(kWarning, IDS_DELETE_REFUSED, {project});
        return kDeleteRefused;
    }
    if ((document->IsCorlinth() && !sampleSetUserMay(kRemoveSampleSets)) ||
        (SampleSetDB::GetType(setId) == kProcessOnlySet && !sampleSetUserMay(kRemoveProcessOnlySets))) {
        document->GoBackToCorlinth(1);
        MsgBoard::General(kError, IDS_DELETE_SAMPLE_SETS_NO_RIGHT, {project});
        return kNotDeleted;
    }
    const int rc = SampleSetDB::Remove(setId, ask);
    document->GoBackToCorlinth(1);
    if (rc != 0)
        return kNotDeleted;
    document->deletedType = kSampleSetTable;
    document->UpdateAllViews(this, projecthint::kObjectsDeleted.code);
    document->deletedType = 0;
    RemoveDeletedRow(row);
    return kDeleted;
}
