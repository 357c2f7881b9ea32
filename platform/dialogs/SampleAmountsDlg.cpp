/*
 * Edits the amounts of several sample set lines in one grid, on copies that reach the lines only
 * on OK. The constructor gathers the component names and builds one Row per line; showColumns
 * describes the Row members to the grid by offset and hands it the row addresses. When the names
 * above the table change, applyComponents moves the typed amounts to their new slots. OnOK commits
 * an open cell, applies the names once more and writes the rows back by index.
 */
#include "SampleAmountsDlg.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstddef>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/SampleSetLine.h>
#include <resources/Resources.h>
#include <resources/sampletable_ids.h>
#include <views/TableControl.h>

BEGIN_MESSAGE_MAP(SampleAmountsDlg, CDialog)
ON_BN_CLICKED(IDC_AMOUNT_SHOW_COMPONENTS, &SampleAmountsDlg::OnShowComponents)
END_MESSAGE_MAP()

namespace {

constexpr int kVialColumn = 28768;
constexpr int kFunctionColumn = 30222;
// Ids of the component columns: no string of the resources has one, so each heading is its name.
constexpr int kFirstComponentColumn = 0x7E000000;

// The sample table's column `id` over a row of this table. The columns that only tell the lines apart
// are narrower here (`width` characters, 0 as there), leaving room for the amounts.
FieldDef rowColumn(const FieldDefs& lineColumns, int id, std::size_t offset, int width = 0)
{
    // The copied definition keeps how the sample table shows the field, while the offset is
    // replaced to point into Row.
    const FieldDef* line = lineColumns.GetDef(id);
    FieldDef column = line != nullptr ? *line : FieldDef();
    column.id = id;
    column.offset = int(offset);
    // A given width also makes the column read-only: vial, sample name and function pass 8, 18 and
    // 10, whereas sample amount and dilution pass nothing and can be edited.
    column.readOnly = width > 0;
    column.hidden = false;
    if (width > 0)
        column.width = width;
    return column;
}

// Points the column at one slot of Row::amounts: index 2 lies two doubles past the start of the
// array. The index must stay below kMostComponents.
FieldDef componentColumn(int index, const CString& name)
{
    FieldDef column(kFirstComponentColumn + index, FieldTypeDouble,
                    int(offsetof(SampleAmountsDlg::Row, amounts) + std::size_t(index) * sizeof(double)), 0, 4,
                    0.0, 1e9, true, 0, 0, CString(), CString());
    column.title = name;
    return column;
}

} // namespace

SampleAmountsDlg::SampleAmountsDlg(CWnd* parent, const FieldDefs& lineColumns,
                                   std::vector<SampleSetLine*> lines)
    : CDialog(IDD_SAMPLE_SET_AMOUNTS, parent), m_lineColumns(lineColumns), m_lines(std::move(lines))
{
    TableControl::Register();
    // Collects the distinct names in order of first appearance. A name's position here is its slot
    // in each row's amounts, so the list may not outgrow that array.
    for (const SampleSetLine* line : m_lines) {
        for (const auto& [name, amount] : line->componentAmounts) {
            if (std::find(m_components.begin(), m_components.end(), name) == m_components.end() &&
                int(m_components.size()) < kMostComponents)
                m_components.push_back(name);
        }
    }
    // Builds one row per line in the same order; OnOK relies on m_rows[i] belonging to m_lines[i].
    for (const SampleSetLine* line : m_lines) {
        Row row;
        row.vial = line->platePosition;
        row.sampleName = line->sampleName;
        row.function = line->function;
        row.sampleAmount = line->sampleAmount;
        row.dilution = line->dilution;
        // Slots start as unset, not as the zeros of Row's initializer, so a component without an
        // amount can be told apart when the rows are written back.
        row.amounts.fill(FieldDef::kUnsetDouble);
        for (const auto& [name, amount] : line->componentAmounts) {
            const auto at = std::find(m_components.begin(), m_components.end(), name);
            if (at != m_components.end())
                row.amounts[std::size_t(at - m_components.begin())] = amount;
        }
        m_rows.push_back(row);
    }
}

SampleAmountsDlg::~SampleAmountsDlg() = default;

// Keeps the typed order and the first of any repeats: "A, B;; A" gives A and B, since the empty
// part between the semicolons is dropped.
std::vector<CString> SampleAmountsDlg::ParseComponents(const CString& text)
{
    std::vector<CString> names;
    for (const QString& part : text.toQString().split(QRegularExpression(QStringLiteral("[,;]")))) {
        const CString name(part.trimmed());
        if (!name.IsEmpty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

TableControl* SampleAmountsDlg::table() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_AMOUNT_TABLE));
}

BOOL SampleAmountsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString names;
    // The separator is left out before the first name: A and B show as "A, B", which
    // ParseComponents splits into the same two.
    for (const CString& name : m_components)
        names += (names.IsEmpty() ? CString() : CString(", ")) + name;
    SetDlgItemText(IDC_AMOUNT_COMPONENTS, names);
    showColumns();
    return TRUE;
}

void SampleAmountsDlg::showColumns()
{
    TableControl* grid = table();
    if (grid == nullptr)
        return;
    FieldDefs columns;
    columns.Append(rowColumn(m_lineColumns, kVialColumn, offsetof(Row, vial), 8));
    columns.Append(rowColumn(m_lineColumns, SampleSetLine::kSampleNameField, offsetof(Row, sampleName), 18));
    columns.Append(rowColumn(m_lineColumns, kFunctionColumn, offsetof(Row, function), 10));
    columns.Append(rowColumn(m_lineColumns, SampleSetLine::kSampleAmountField, offsetof(Row, sampleAmount)));
    columns.Append(rowColumn(m_lineColumns, SampleSetLine::kDilutionField, offsetof(Row, dilution)));
    for (int i = 0; i < int(m_components.size()); ++i)
        columns.Append(componentColumn(i, m_components[std::size_t(i)]));
    grid->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID |
                            TableInteractor::TBS_EDIT);
    grid->Table().SetCols(columns);
    // The grid receives addresses of elements of m_rows, so that vector must not be resized while
    // the dialog is open; only the constructor adds to it.
    std::vector<void*> rows;
    for (Row& row : m_rows)
        rows.push_back(&row);
    grid->SetRows(rows);
    grid->Invalidate();
}

bool SampleAmountsDlg::applyComponents()
{
    CString text;
    GetDlgItemText(IDC_AMOUNT_COMPONENTS, text);
    const std::vector<CString> names = ParseComponents(text);
    // Checked before anything changes, so a refusal leaves names, rows and columns as they were.
    if (int(names.size()) > kMostComponents) {
        AfxMessageBoxFormat(IDS_AMOUNT_TOO_MANY_COMPONENTS, MB_OK | MB_ICONEXCLAMATION, 0, kMostComponents);
        GotoDlgCtrl(GetDlgItem(IDC_AMOUNT_COMPONENTS));
        return false;
    }
    for (Row& row : m_rows) {
        // The new order is built in a separate array, because writing in place could overwrite a
        // slot that a later name still has to read.
        std::array<double, kMostComponents> amounts;
        amounts.fill(FieldDef::kUnsetDouble);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Looks the name up in the old order. With A=5 and B=7, typing "B, C" puts 7 in slot
            // 0, leaves slot 1 unset and drops A's 5.
            const auto before = std::find(m_components.begin(), m_components.end(), names[i]);
            if (before != m_components.end())
                amounts[i] = row.amounts[std::size_t(before - m_components.begin())];
        }
        row.amounts = amounts;
    }
    // Replaced only after the loop, which needs the old names to find each amount.
    m_components = names;
    return true;
}

void SampleAmountsDlg::OnShowComponents()
{
    TableControl* grid = table();
    // An open cell is committed first, while its column still stands for the same component; if
    // that fails, names and columns stay unchanged.
    if (grid != nullptr && grid->Table().IsEditing() && !grid->Table().CommitEdit())
        return;
    if (applyComponents())
        showColumns();
}

void SampleAmountsDlg::OnOK()
{
    TableControl* grid = table();
    CString refusal;
    if (grid != nullptr && grid->Table().IsEditing() && !grid->Table().CommitEdit(&refusal)) {
        if (!refusal.IsEmpty())
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The names may have been edited without pressing the button that shows them, so they are
    // applied here as well. No line has been touched up to this point.
    if (!applyComponents())
        return;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        SampleSetLine& line = *m_lines[i];
        const Row& row = m_rows[i];
        line.sampleAmount = row.sampleAmount;
        line.dilution = row.dilution;
        // Rebuilt from the slots, so components no longer named and cells left unset disappear
        // from the line.
        line.componentAmounts.clear();
        for (std::size_t c = 0; c < m_components.size(); ++c) {
            if (row.amounts[c] != FieldDef::kUnsetDouble)
                line.componentAmounts.emplace_back(m_components[c], row.amounts[c]);
        }
    }
    EndDialog(IDOK);
}
