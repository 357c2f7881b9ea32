#include "ProjectViewfilterTableView.h"

#include "OwnTabState.h"
#include "TableRights.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/project_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>
#include <views/TableModel.h>

IMPLEMENT_DYNCREATE(ProjectViewfilterTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectViewfilterTableView, ProjectBaseTableView)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectViewfilterTableView::OnUpdateDelete)
ON_UPDATE_COMMAND_UI(ID_VIEW_VIEW_FILTERS, &ProjectViewfilterTableView::OnUpdateOwnTab)
END_MESSAGE_MAP()

namespace {

constexpr int kViewFilterTable = 19;
constexpr int kViewFilterCopyKind = 10;
// The filter's name, table type and owner.
constexpr int kFilterNameField = 30312;
constexpr int kFilterTypeField = 30313;
constexpr int kFilterOwnerField = 30314;
// The right to delete anyone's filters.
constexpr int kAnyFilterRight = 0;

struct ViewTypeText
{
    int viewType;
    kw::res::StringId text;
};
// The tables whose filters the type column names.
constexpr ViewTypeText kViewTypeTexts[] = {
    {2, IDS_TAB_CHANNELS},
    {3, IDS_TAB_METHODS},
    {5, IDS_TAB_RESULTS},
    {7, IDS_TAB_CURVES},
    {11, IDS_TAB_INJECTIONS},
    {12, IDS_TAB_SAMPLE_SETS},
    {13, IDS_TAB_RESULT_SETS},
    {19, IDS_TAB_VIEW_FILTERS},
    {20, IDS_TAB_PEAKS},
    {21, IDS_TAB_CUSTOM_FIELDS},
    {22, IDS_TAB_AUDIT_TRAIL},
    {34, IDS_TAB_SIGN_OFFS},
    {37, IDS_TAB_VALIDATION_RESULTS},
    {38, IDS_TAB_VALIDATION_STUDIES},
    {75, IDS_TAB_FRACTIONS},
};

} // namespace

ProjectViewfilterTableView::ProjectViewfilterTableView()
    : ProjectBaseTableView(kViewFilterTable, kViewFilterCopyKind)
{
}

CString ProjectViewfilterTableView::ViewTypeName(int viewType)
{
    for (const ViewTypeText& entry : kViewTypeTexts)
        if (entry.viewType == viewType)
            return Resources::string(entry.text);
    return CString();
}

void ProjectViewfilterTableView::OnInitialUpdate()
{
    Table().Model()->cellField = [this](int row, int fieldId) { return typeCell(row, fieldId); };
    Table().Model()->hasData = [this](int row, int fieldId) { return typeHasName(row, fieldId); };
    ProjectBaseTableView::OnInitialUpdate();
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    deleteAllowed = document != nullptr && document->dataSelectionMode == 0;
}

TableModel::CellField ProjectViewfilterTableView::typeCell(int row, int fieldId)
{
    const TableModel* model = Table().Model();
    const int col = fieldId == kFilterTypeField ? model->ColumnOf(fieldId) : -1;
    if (col < 0 || row < 0 || row >= Table().NumRows())
        return {};
    const FieldDef* stored = &model->Field(col);
    // The same number in the record, shown through the names of the tables.
    if (m_typeNames.offset != stored->offset || m_typeNames.enumDefs.empty()) {
        m_typeNames = *stored;
        m_typeNames.type = FieldTypeEnum;
        m_typeNames.readOnly = true;
        m_typeNames.enumDefs.clear();
        for (const ViewTypeText& entry : kViewTypeTexts)
            m_typeNames.enumDefs.emplace_back(entry.viewType, Resources::string(entry.text));
    }
    return {&m_typeNames, Table().GetRow(row)};
}

bool ProjectViewfilterTableView::typeHasName(int row, int fieldId) const
{
    if (fieldId != kFilterTypeField)
        return true;
    int type = 0;
    const void* record = const_cast<ProjectViewfilterTableView*>(this)->Table().GetRow(row);
    return record != nullptr && GetRowInteger(record, type) && !ViewTypeName(type).IsEmpty();
}

bool ProjectViewfilterTableView::mayDeleteFilterOf(const CString& owner) const
{
    const ProjectContext* context = ProjectContext::Current();
    return TableUserMay(kAnyFilterRight) || (context && owner.CompareNoCase(context->UserName()) == 0);
}

int ProjectViewfilterTableView::DeleteState()
{
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    if (document == nullptr || document->dataSelectionMode != 0)
        return CommandStates::Hidden;
    for (int row : Table().GetSelectedRows()) {
        CString owner;
        if (readField(Table().GetRow(row), kFilterOwnerField, owner) && mayDeleteFilterOf(owner))
            return CommandStates::Enabled;
    }
    return TableUserMay(kAnyFilterRight) ? CommandStates::Enabled : CommandStates::Hidden;
}

void ProjectViewfilterTableView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(DeleteState() == CommandStates::Enabled && HasSelectedRows(-1));
}

int ProjectViewfilterTableView::DeleteSelectedObjects(const void* row, int)
{
    CString owner;
    CString name;
    int type = 0;
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr || !readField(row, kFilterOwnerField, owner) || !GetRowInteger(row, type) ||
        !GetRowName(row, name))
        return kNotDeleted;
    m_lastFilterType = type;
    m_lastFilterName = name;
    if (!mayDeleteFilterOf(owner)) {
        AfxMessageBox(Resources::format(IDS_VIEW_FILTER_NOT_OWNED, name, owner), MB_OK);
        return kNotDeleted;
    }
    CString project;
    GetRowProjectName(row, project);
    int rc = 0;
    if (project.IsEmpty()) {
        // A row of the family's own filters.
        rc = ViewFilter::Remove(type, name, "CORLINTH");
        project = "CORLINTH";
    } else {
        document->SwitchToProject(project, 1);
        rc = ViewFilter::Remove(type, name);
        document->GoBackToCorlinth(1);
    }
    if (rc != 0)
        return kNotDeleted;
    const ViewFilterChange change{type, name, project};
    document->UpdateAllViews(this, projecthint::kViewFiltersChanged, change);
    CHintPayload<ViewFilterChange> own(change);
    OnUpdate(this, projecthint::kViewFiltersChanged.code, &own);
    RemoveDeletedRow(row);
    RequeryWhenShown();
    return kDeleted;
}

void ProjectViewfilterTableView::GetLastFilter(int& type, CString& name) const
{
    type = m_lastFilterType;
    name = m_lastFilterName;
}

void ProjectViewfilterTableView::DoubleClick(int, int)
{
    OpenSelectedObject();
}

void ProjectViewfilterTableView::OpenSelectedObject()
{
    const std::vector<int> rows = Table().GetSelectedRows();
    const void* row = rows.empty() ? nullptr : Table().GetRow(rows.front());
    CString name;
    CString owner;
    CString project;
    int type = 0;
    if (row == nullptr || !GetRowName(row, name) || !GetRowInteger(row, type))
        return;
    readField(row, kFilterOwnerField, owner);
    GetRowProjectName(row, project);
    OpenViewFilterEditor(type, name, owner, project.IsEmpty() ? CString("CORLINTH") : project);
}

void ProjectViewfilterTableView::OnUpdateOwnTab(CCmdUI* pCmdUI)
{
    UpdateOwnTab(*pCmdUI, GetDocument(), true);
}
