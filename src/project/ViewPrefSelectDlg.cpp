/*
 * Lists the project tables with a tick each and keeps the select-all and clear-all boxes in step
 * with the ticks. OnInitDialog builds the entries from the project's options and the user's
 * rights, and showRows hands the table control pointers to those same entries. The columns from
 * Fields find their values by offset within ViewSelection, so the entries, the columns and the
 * rows have to agree. The two boxes set all ticks at once, and OnTableChanging unchecks a box that
 * a single edit makes untrue.
 */
#include "ViewPrefSelectDlg.h"

#include "ProjectDoc.h"
#include "ProjectOptions.h"

#include <base/data/FieldDefs.h>
#include <base/data/ProjectContext.h>
#include <cstddef>
#include <framework/ui/windows/CButton.h>
#include <resources/Resources.h>
#include <resources/project_ids.h>
#include <resources/viewfilter_ids.h>
#include <views/TableControl.h>

BEGIN_MESSAGE_MAP(ViewPrefSelectDlg, MDialog)
ON_BN_CLICKED(IDC_VIEW_PREF_SELECT_ALL, &ViewPrefSelectDlg::OnSelectAll)
ON_BN_CLICKED(IDC_VIEW_PREF_CLEAR_ALL, &ViewPrefSelectDlg::OnClearAll)
ON_NOTIFY(TableControl::TCN_CELLCHANGING, IDC_VIEW_PREF_TABLE, &ViewPrefSelectDlg::OnTableChanging)
END_MESSAGE_MAP()

namespace {

constexpr int kViewPrefNameWidth = 30;
constexpr int kPrivilegeAuditTrailTable = 62;

struct OfferedTable
{
    kw::res::StringId name;
    int viewType;
};

constexpr OfferedTable kValidationTables[] = {{IDS_VIEW_PREF_VALIDATION_STUDIES, 38},
                                              {IDS_VIEW_PREF_VALIDATION_RESULTS, 37}};
// The order here is the order of the rows. The second value is the view type, not a position:
// sample sets come first but have type 12.
constexpr OfferedTable kOfferedTables[] = {
    {IDS_TAB_SAMPLE_SETS, 12},    {IDS_TAB_INJECTIONS, 11},      {IDS_TAB_CHANNELS, 2},
    {IDS_TAB_METHODS, 3},         {IDS_TAB_RESULT_SETS, 13},     {IDS_TAB_RESULTS, 5},
    {IDS_TAB_PEAKS, 20},          {IDS_TAB_FRACTIONS, 75},       {IDS_TAB_SIGN_OFFS, 34},
    {IDS_VIEW_PREF_LC_CURVES, 7}, {IDS_VIEW_PREF_MWD_CURVES, 9}, {IDS_VIEW_PREF_LS_CALIBRATIONS, 33},
    {IDS_TAB_VIEW_FILTERS, 19},   {IDS_TAB_CUSTOM_FIELDS, 21}};
constexpr OfferedTable kAuditTrailTable = {IDS_TAB_AUDIT_TRAIL, 22};

} // namespace

ViewPrefSelectDlg::ViewPrefSelectDlg(int mode, CWnd* parent, const ProjectDoc* document)
    : MDialog(IDD_VIEW_PREF_SELECT, parent), m_mode(mode), m_document(document)
{
    // A control class named in a dialog template must be registered before the dialog window is
    // created.
    TableControl::Register();
}

// Builds the list from its two arguments alone, without a dialog. With both true it has 2 + 14 + 1
// = 17 entries.
std::vector<ViewSelection> ViewPrefSelectDlg::Offered(bool validationFirst, bool auditTrail)
{
    std::vector<ViewSelection> entries;
    const auto offer = [&](const OfferedTable& table) {
        entries.push_back({0, Resources::string(table.name), table.viewType});
    };
    if (validationFirst)
        for (const OfferedTable& table : kValidationTables)
            offer(table);
    for (const OfferedTable& table : kOfferedTables)
        offer(table);
    if (auditTrail)
        offer(kAuditTrailTable);
    return entries;
}

// Built once on first use and shared by later calls. The string id of a column also serves as its
// field id, which OnTableChanging compares and looks up.
const FieldDefs& ViewPrefSelectDlg::Fields()
{
    static const FieldDefs fields = [] {
        FieldDefs defs;
        // The offset leads to an int, which is why ticked is not a bool.
        defs.Append(FieldBool(IDS_VIEW_PREF_CHOSEN, 0, int(offsetof(ViewSelection, ticked))));
        FieldCString name(IDS_VIEW_PREF_TABLE, kViewPrefNameWidth, int(offsetof(ViewSelection, name)));
        name.readOnly = true;
        defs.Append(name);
        return defs;
    }();
    return fields;
}

// Null while the dialog has no such control or it is of another class; both users of the result
// test for that.
TableControl* ViewPrefSelectDlg::GetTable() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_VIEW_PREF_TABLE));
}

BOOL ViewPrefSelectDlg::OnInitDialog()
{
    if (m_mode == kResetMode)
        SetWindowText(Resources::string(IDS_VIEW_PREF_RESET_TITLE));
    const ProjectContext* context = ProjectContext::Current();
    // The family level is taken from the document for the validation tables, but from the context
    // for the audit trail.
    const bool family = m_document != nullptr && m_document->IsCorlinth();
    const bool validation = context != nullptr && context->HasOption(ProjectOption::Validation);
    const bool auditTrail = context != nullptr && context->UserHasPrivilege(kPrivilegeAuditTrailTable) &&
                            (context->AuditTrail() || context->IsCorlinth());
    // The entries must be complete before showRows takes their addresses.
    m_entries = Offered(validation || family, auditTrail);
    if (TableControl* table = GetTable())
        table->Table().SetCols(Fields());
    showRows();
    return MDialog::OnInitDialog();
}

// The rows point into m_entries, so adding or removing entries while the table shows them would
// leave it with dangling pointers.
void ViewPrefSelectDlg::showRows()
{
    TableControl* table = GetTable();
    if (table == nullptr)
        return;
    std::vector<void*> rows;
    for (ViewSelection& entry : m_entries)
        rows.push_back(&entry);
    table->SetRows(rows);
    table->Invalidate();
}

void ViewPrefSelectDlg::tickAll(int ticked, UINT otherBox)
{
    for (ViewSelection& entry : m_entries)
        entry.ticked = ticked;
    // Setting a check this way sends no click, so the other box's handler does not run and undo
    // the ticks.
    CheckDlgButton(otherBox, BST_UNCHECKED);
    showRows();
}

void ViewPrefSelectDlg::OnSelectAll()
{
    // Unchecking the box leaves the ticks as they are; only checking it sets them.
    if (IsDlgButtonChecked(IDC_VIEW_PREF_SELECT_ALL))
        tickAll(1, IDC_VIEW_PREF_CLEAR_ALL);
}

void ViewPrefSelectDlg::OnClearAll()
{
    if (IsDlgButtonChecked(IDC_VIEW_PREF_CLEAR_ALL))
        tickAll(0, IDC_VIEW_PREF_SELECT_ALL);
}

void ViewPrefSelectDlg::OnTableChanging(NMHDR* header, LRESULT*)
{
    const auto* change = reinterpret_cast<const NMTABLE*>(header);
    // Only a valid row of the tick column matters; a missing text means there is no new value to
    // judge.
    if (change->fieldId != IDS_VIEW_PREF_CHOSEN || change->text == nullptr || change->row < 0 ||
        change->row >= int(m_entries.size()))
        return;
    // The new text is parsed into a scratch entry, so m_entries still holds the old tick for the
    // comparison and is not changed here.
    ViewSelection edited;
    CString message;
    // A result other than 0 means the text was not accepted, so the boxes stay as they are.
    if (Fields().GetDef(IDS_VIEW_PREF_CHOSEN)->Set(&edited, *change->text, false, message) != 0)
        return;
    const int before = m_entries[change->row].ticked;
    // Only a real change counts: from 1 to 0 not all are ticked any more, from 0 to 1 not all are
    // clear. An edit from 1 to 1 touches neither box.
    if (before != 0 && edited.ticked == 0)
        CheckDlgButton(IDC_VIEW_PREF_SELECT_ALL, BST_UNCHECKED);
    else if (before == 0 && edited.ticked != 0)
        CheckDlgButton(IDC_VIEW_PREF_CLEAR_ALL, BST_UNCHECKED);
}
