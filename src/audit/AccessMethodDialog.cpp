/*
 * Shows the stored versions of one method and runs the actions a user may take on them.
 * OnInitDialog fetches the method into m_method, and loadVersions fills m_versions, m_editHolder
 * and the table, whose rows point straight into m_versions. Selection changes and finished actions
 * lead to UpdateControls, which sets the buttons from the user's rights, the lock, the edit mark
 * and the selected rows. The handlers turn selected row numbers back into version ids through
 * m_versions, so table and vector must stay in step.
 */
#include "AccessMethodDialog.h"

#include "AuditTrailDialog.h"
#include "CompareMethodsWindow.h"
#include "MethodVersionsTable.h"
#include "TablePrintJob.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/ui/MPopupMenu.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/Method.h>
#include <model/data/ModelStatus.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <resources/common_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/tables_ids.h>
#include <views/TableControl.h>

BEGIN_MESSAGE_MAP(AccessMethodDialog, MDialog)
ON_BN_CLICKED(IDC_ACCESS_METHOD_LOCK, &AccessMethodDialog::OnLock)
ON_BN_CLICKED(IDC_ACCESS_METHOD_CLEAR_MARK, &AccessMethodDialog::OnClearEditMark)
ON_BN_CLICKED(IDC_ACCESS_METHOD_RESTORE, &AccessMethodDialog::OnRestore)
ON_BN_CLICKED(IDC_ACCESS_METHOD_AUDIT_TRAIL, &AccessMethodDialog::OnAuditTrail)
ON_BN_CLICKED(IDC_ACCESS_METHOD_COMPARE, &AccessMethodDialog::OnCompare)
ON_BN_CLICKED(IDC_ACCESS_METHOD_PROCESS, &AccessMethodDialog::OnProcess)
ON_BN_CLICKED(IDC_ACCESS_METHOD_PRINT, &AccessMethodDialog::OnPrint)
ON_NOTIFY(TableControl::TCN_SELCHANGED, IDC_ACCESS_METHOD_VERSIONS, &AccessMethodDialog::OnSelectionChanged)
END_MESSAGE_MAP()

namespace {

// Method kinds the processing server does not take from here.
constexpr int kUnprocessedKinds[] = {6, 14, 15};

CString kindText(int kind)
{
    // A kind without a case here is shown as its plain number, so the type field still says
    // something for it.
    switch (kind) {
    case Method::kInstrumentMethod:
        return Resources::string(IDS_METHOD_TYPE_INSTRUMENT);
    case Method::kProcessingMethod:
        return Resources::string(IDS_METHOD_TYPE_PROCESSING);
    case 3:
        return Resources::string(IDS_METHOD_TYPE_REPORT);
    case Method::kMethodSet:
        return Resources::string(IDS_METHOD_TYPE_METHOD_SET);
    case Method::kSampleSetMethod:
        return Resources::string(IDS_METHOD_TYPE_SAMPLE_SET);
    case Method::kWizardTemplate:
        return Resources::string(IDS_METHOD_TYPE_WIZARD_TEMPLATE);
    default:
        return CString(QString::number(kind));
    }
}

bool userHas(int right)
{
    // Without a current project context the answer is no, so the buttons that depend on a right
    // stay disabled.
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(right);
}

CString userName()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->UserName() : CString();
}

} // namespace

AccessMethodDialog::AccessMethodDialog(quint32 methodId, CWnd* parent, Process process, Busy busy)
    : MDialog(IDD_ACCESS_METHOD, parent), m_methodId(methodId), m_process(std::move(process)),
      m_busy(std::move(busy))
{
    // The versions list can only be created with the dialog's window once its window class is
    // registered, so this is done in the constructor.
    MethodVersionsTable::Register();
}

AccessMethodDialog::~AccessMethodDialog() = default;

TableControl* AccessMethodDialog::GetTable() const
{
    // Null when the control is missing or is not a TableControl; callers have to check.
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_ACCESS_METHOD_VERSIONS));
}

BOOL AccessMethodDialog::OnInitDialog()
{
    m_method = Method::FetchPoly(m_methodId);
    if (!m_method) {
        CString caption;
        GetWindowText(caption);
        MessageBox(Resources::string(IDS_ACCESS_METHOD_GONE), caption, MB_OK | MB_ICONWARNING);
        // The close is posted, not carried out here, because the dialog is still being set up.
        // m_method stays null until then, which is why the handlers that use it test it first.
        PostMessage(WM_CLOSE);
        return MDialog::OnInitDialog();
    }
    m_typeText = kindText(m_method->Kind());
    // The callback captures this dialog, which is the table's parent window and so outlasts it on
    // screen.
    if (auto* versions = dynamic_cast<MethodVersionsTable*>(GetTable()))
        versions->SetMenu([this](CPoint at) { ShowVersionsMenu(at); });
    if (TableControl* table = GetTable()) {
        table->Table().SetCols(MethodSummary::GetFieldDefs());
        table->Table().SetStyles(table->Table().GetStyle() | TableInteractor::TBS_MULTISELECT |
                                 TableInteractor::TBS_ROWSELECT);
    }
    // The type text, the version list and the edit holder must be in place before the base
    // OnInitDialog below, whose data exchange reaches the controls through DoDataExchange.
    loadVersions();
    // In this mode the audit trail, lock and edit mark controls are hidden. UpdateControls still
    // sets their enabled state, which has no visible effect.
    if (Environment::IsTolvane2()) {
        for (const int control :
             {IDC_ACCESS_METHOD_AUDIT_TRAIL, IDC_ACCESS_METHOD_LOCK, IDC_ACCESS_METHOD_LOCK_LABEL,
              IDC_ACCESS_METHOD_LOCK_TEXT, IDC_ACCESS_METHOD_CLEAR_MARK, IDC_ACCESS_METHOD_MARK_LABEL,
              IDC_ACCESS_METHOD_MARK_TEXT}) {
            if (CWnd* window = GetDlgItem(control))
                window->ShowWindow(SW_HIDE);
        }
    }
    const BOOL result = MDialog::OnInitDialog();
    UpdateControls();
    return result;
}

// Needs a fetched m_method. Reads the versions that share its name and kind, then who holds the
// edit mark. Refilling m_versions invalidates the row pointers the table was given earlier, so
// SetRows has to follow before the table is used again.
void AccessMethodDialog::loadVersions()
{
    Method::Summaries(m_method->GetName(), m_method->Kind(), m_versions);
    bool restricted = false;
    Method::GetAccess(m_method->GetName(), m_method->Kind(), userName(), restricted, m_editHolder);
    // With version ids 12, 15 and 19 and the dialog opened for 15, m_ownRow becomes 1. It stays 0
    // when no id matches.
    m_ownRow = 0;
    for (size_t row = 0; row < m_versions.size(); ++row) {
        if (m_versions[row].id == m_method->GetId())
            m_ownRow = int(row);
    }
    if (TableControl* table = GetTable()) {
        std::vector<void*> rows;
        for (MethodSummary& version : m_versions)
            rows.push_back(&version);
        table->SetRows(std::move(rows));
        table->Invalidate();
    }
}

void AccessMethodDialog::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // The exchange runs one way, from the method to the controls: nothing typed there is read
    // back. After a failed fetch there is nothing to show.
    if (!m_method || pDX->m_bSaveAndValidate)
        return;
    CString name = m_method->GetName();
    // An unlocked method gives an empty text, which also clears what the field showed before.
    CString lockText = m_method->IsLocked() ? m_method->GetLockText() : CString();
    DDX_Text(pDX, IDC_ACCESS_METHOD_NAME, name);
    DDX_Text(pDX, IDC_ACCESS_METHOD_TYPE, m_typeText);
    DDX_Text(pDX, IDC_ACCESS_METHOD_LOCK_TEXT, lockText);
    DDX_Text(pDX, IDC_ACCESS_METHOD_MARK_TEXT, m_editHolder);
}

// The numbers returned index m_versions. A missing table counts as no selection.
std::vector<int> AccessMethodDialog::selectedRows() const
{
    const TableControl* table = GetTable();
    return table != nullptr ? const_cast<TableControl*>(table)->Table().GetSelectedRows()
                            : std::vector<int>{};
}

void AccessMethodDialog::enable(int control, bool enabled)
{
    if (CWnd* window = GetDlgItem(control))
        window->EnableWindow(enabled ? TRUE : FALSE);
}

// Works out each button's state anew from the current data, so it can be called after any change.
// It has to be called again whenever the lock, the edit holder, the version list or the selection
// changes.
void AccessMethodDialog::UpdateControls()
{
    if (!m_method)
        return;
    const bool locked = m_method->IsLocked();
    const std::vector<int> selected = selectedRows();
    // Gives null for a row outside the list instead of reading past the vector.
    const auto versionAt = [this](int row) -> const MethodSummary* {
        return row >= 0 && row < int(m_versions.size()) ? &m_versions[size_t(row)] : nullptr;
    };
    const MethodSummary* first = selected.empty() ? nullptr : versionAt(selected.front());
    enable(IDC_ACCESS_METHOD_LOCK, !locked && userHas(Method::kLockRight));
    // There is only something to clear while somebody holds the edit mark. Clearing it empties
    // m_editHolder, which in turn lets Restore become available.
    enable(IDC_ACCESS_METHOD_CLEAR_MARK,
           !locked && !m_editHolder.IsEmpty() && userHas(Method::kClearEditMarkRight));
    enable(IDC_ACCESS_METHOD_PRINT, !m_versions.empty());
    // Process does not depend on the selection, because OnProcess falls back to the opened version
    // when no row is selected.
    enable(IDC_ACCESS_METHOD_PROCESS, std::find(std::begin(kUnprocessedKinds), std::end(kUnprocessedKinds),
                                                m_method->Kind()) == std::end(kUnprocessedKinds));
    enable(IDC_ACCESS_METHOD_RESTORE,
           !locked && m_editHolder.IsEmpty() && selected.size() == 1 && userHas(Method::kRestoreRight));
    const ProjectContext* context = ProjectContext::Current();
    enable(IDC_ACCESS_METHOD_AUDIT_TRAIL,
           selected.size() == 1 && context != nullptr && context->AuditTrail());
    // One selected version is compared with the opened one, so it must be a different one: with
    // the dialog opened for id 45, selecting 41 enables the button and selecting 45 does not. Two
    // or more rows are enough by themselves.
    enable(IDC_ACCESS_METHOD_COMPARE, selected.size() >= 2 || (selected.size() == 1 && first != nullptr &&
                                                               first->id != m_method->GetId()));
}

void AccessMethodDialog::OnSelectionChanged(NMHDR*, LRESULT*)
{
    UpdateControls();
}

void AccessMethodDialog::sayFailure(int rc)
{
    // A status without a text is shown as its number, so the message still names the failure.
    const QString reason = ModelStatusText(rc);
    AfxMessageBoxFormat(IDS_ACCESS_METHOD_FAILED, MB_OK | MB_ICONEXCLAMATION, 0,
                        CString(reason.isEmpty() ? QString::number(rc) : reason));
}

// Asks, checks the right once more, locks, then reloads. The reload also happens after a refusal,
// so the dialog shows the current edit holder. m_method is not fetched again: the lock state shown
// afterwards is read from the same object Lock was called on.
void AccessMethodDialog::OnLock()
{
    if (!m_method)
        return;
    if (MessageBox(Resources::format(IDS_ACCESS_METHOD_LOCK_ASK, m_method->GetName()),
                   Resources::string(IDS_ACCESS_METHOD_CAPTION), MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // The right was last looked up when the button was enabled. It is looked up again after the
    // question, and if it is gone the buttons are brought up to date instead.
    if (!userHas(Method::kLockRight)) {
        UpdateControls();
        return;
    }
    // The lock is refused while somebody edits the method: their changes would be shut out.
    const int rc = m_method->Lock(userName());
    // The holder is asked for now, because m_editHolder dates from the last load and may be empty
    // or name someone else.
    if (rc == METHOD_LOCKED) {
        CString holder;
        Method::EditHolder(m_method->GetName(), m_method->Kind(), holder);
        AfxMessageBoxFormat(IDS_ACCESS_METHOD_MARKED, MB_OK, 0, m_method->GetName(), holder);
    } else if (rc != 0) {
        sayFailure(rc);
    }
    loadVersions();
    UpdateData(FALSE);
    UpdateControls();
}

void AccessMethodDialog::OnClearEditMark()
{
    if (!m_method || !userHas(Method::kClearEditMarkRight))
        return;
    // On success only m_editHolder is emptied and the version list is left alone. On failure the
    // old holder stays displayed.
    const int rc = Method::ClearEditMark(m_method->GetName(), m_method->Kind(), userName());
    if (rc != 0)
        sayFailure(rc);
    else
        m_editHolder = CString();
    UpdateData(FALSE);
    UpdateControls();
}

// Works on exactly one selected version. Answering no leaves everything as it is; every other
// outcome past the rights check, a failure or a wrong selection included, ends in a reload.
void AccessMethodDialog::OnRestore()
{
    if (!m_method || !userHas(Method::kRestoreRight))
        return;
    const std::vector<int> selected = selectedRows();
    if (selected.size() == 1 && selected.front() < int(m_versions.size())) {
        // A copy, so the question and the restore use the same version whatever happens to
        // m_versions while the message box is open.
        const MethodSummary version = m_versions[size_t(selected.front())];
        const CString versionText =
            Resources::format(IDS_ACCESS_METHOD_VERSION, CString(QString::number(version.version)));
        if (MessageBox(Resources::format(IDS_ACCESS_METHOD_RESTORE_ASK, versionText, version.name),
                       Resources::string(IDS_ACCESS_METHOD_CAPTION), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        const int rc = Method::UnRemove(version.id, userName());
        if (rc != 0)
            sayFailure(rc);
        else if (Environment::IsTolvane2())
            AfxMessageBox(IDS_ACCESS_METHOD_RESTORED, MB_OK | MB_ICONINFORMATION);
    } else {
        MessageBox(Resources::string(IDS_ACCESS_METHOD_RESTORE_ONE),
                   Resources::string(IDS_ACCESS_METHOD_CAPTION), MB_OK | MB_ICONWARNING);
    }
    // Restoring can change the list, so row numbers from before this call must not be used after
    // it.
    loadVersions();
    // Row 0 is selected before UpdateControls reads the selection, so the buttons match what the
    // reloaded list shows.
    if (TableControl* table = GetTable(); table != nullptr && table->Table().NumRows() > 0)
        table->Table().SelectRow(nullptr, 0, true, TableInteractor::kProgramReason);
    UpdateControls();
}

void AccessMethodDialog::OnAuditTrail()
{
    const std::vector<int> selected = selectedRows();
    if (selected.empty() || selected.front() >= int(m_versions.size()))
        return;
    // The dialog keeps only a reference to the version. This owner is declared first and therefore
    // destroyed after the dialog.
    std::unique_ptr<Method> version = Method::FetchPoly(m_versions[size_t(selected.front())].id);
    if (!version)
        return;
    AuditTrailDialog dialog(*version, this);
    dialog.DoModal();
}

// One selected row is compared with the opened version, two or more with each other. Only the
// first two count: with rows 0, 2 and 5 selected, 0 and 2 are compared.
void AccessMethodDialog::OnCompare()
{
    if (!m_method)
        return;
    const std::vector<int> selected = selectedRows();
    // The opened version is the first side unless two selected rows replace it below.
    quint32 first = m_method->GetId();
    quint32 second = 0;
    if (selected.size() == 1 && selected.front() < int(m_versions.size())) {
        second = m_versions[size_t(selected.front())].id;
    } else if (selected.size() >= 2 && selected[1] < int(m_versions.size())) {
        first = m_versions[size_t(selected[0])].id;
        second = m_versions[size_t(selected[1])].id;
    } else {
        return;
    }
    CompareMethodsWindow::Run(first, second, this);
    SetForegroundWindow();
}

// Hands over the ids of the selected versions. The callback is optional, and without it nothing
// happens.
void AccessMethodDialog::OnProcess()
{
    if (!m_method || !m_process)
        return;
    std::vector<quint32> ids;
    for (const int row : selectedRows()) {
        if (row < int(m_versions.size()))
            ids.push_back(m_versions[size_t(row)].id);
    }
    // Reached from the button with no row selected: the opened version is sent, so the callback
    // does not get an empty list.
    if (ids.empty())
        ids.push_back(m_method->GetId());
    m_process(ids);
}

void AccessMethodDialog::OnPrint()
{
    TableControl* table = GetTable();
    if (!m_method || table == nullptr || table->Table().NumRows() == 0)
        return;
    CString head;
    // Without this label the printed title simply starts with an empty heading.
    if (CWnd* label = GetDlgItem(IDC_ACCESS_METHOD_HEAD))
        label->GetWindowText(head);
    TablePrintJob::Print(
        table->Table(),
        head + " " + Resources::string(IDS_ACCESS_METHOD_PRINT_TITLE) + " " + m_method->GetName(), this);
}

void AccessMethodDialog::ShowVersionsMenu(CPoint screenPoint)
{
    TableControl* table = GetTable();
    MPopupMenu menu;
    if (table == nullptr || !menu.LoadMenu(IDR_METHOD_VERSIONS_POPUP))
        return;
    // The command is taken out when nothing is selected, no callback was given or the opening
    // window is busy. The busy test is optional, and without one the window counts as idle.
    if (selectedRows().empty() || !m_process || (m_busy && m_busy()))
        menu.DeleteMenu(ID_ACCESS_METHOD_PROCESS_VERSIONS);
    // Runs after the deletion, which can leave a separator with nothing beside it.
    menu.Menu().RemoveRedundantSeparators();
    // The chosen command comes back as the return value and is carried out here. Closing the menu
    // without a choice falls to the default case.
    switch (menu.Track(screenPoint, this)) {
    case ID_ACCESS_METHOD_PROCESS_VERSIONS:
        OnProcess();
        break;
    case ID_TABLE_PROPERTIES:
        table->Table().ShowTblProps(this);
        break;
    default:
        break;
    }
}
