/*
 * Lets the user edit the preview's peaks as a table of names, retention times, relative retentions
 * and references. The table control passes typing to the page in two steps: EditRefusal judges the
 * text, then CellEdited brings the other fields, rows and method components into line. The sheet
 * owns the shared state, and row i of m_peakRows belongs to peak i of the preview, so both lists
 * must change together. ShowPeaks copies the names from rows to peaks and redraws the plot.
 * Refusal checks the whole table before either Back or Next may leave the page.
 */
#include "PMWizardComponentsPage.h"

#include "ProcMethWizard.h"
#include "WizardPeakRows.h"
#include "WizardPeakTable.h"
#include "WizardPreviewPlot.h"

#include <algorithm>
#include <base/ui/DefaultStrings.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/BaseComponent.h>
#include <model/data/Result.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/GrChrom.h>

namespace {

using namespace WizardPeakFields;
// Marks a retention time or relative retention that is not given. It is tested by equality, so a
// field must be cleared with exactly this value.
constexpr double kUnsetPeakTime = FieldDef::kUnsetDouble;
constexpr const char* kComponentTableClass = "WizardComponentTable";

// The component table: every cell is typed but the reference, which is chosen; Delete removes the
// selected peaks; a refused edit is said.
class WizardComponentTable : public WizardPeakTable
{
public:
    void LoadOwnerCombo(int fieldId, int row, std::vector<CString>& items) override
    {
        // Only these two columns get a list from the page; for any other field the items stay as
        // they came in.
        if (auto* page = Page(); page != nullptr && fieldId == kReference)
            items = page->ReferenceChoices(row);
        else if (page != nullptr && fieldId == kName)
            items = page->NameChoices();
    }
    CString CellEdited(int fieldId, int row, const CString& text) override
    {
        auto* page = Page();
        // An empty string accepts the edit, which is also the answer when the parent is not this
        // page.
        return page != nullptr ? page->EditRefusal(fieldId, row, text) : CString();
    }
    void CellChangedUpdate(int fieldId, int row) override
    {
        if (auto* page = Page())
            page->CellEdited(fieldId, row);
    }

private:
    PMWizardPage7* Page() const { return dynamic_cast<PMWizardPage7*>(GetParent()); }
};

// Names that differ only in case count as the same peak, so "Main" and "main" cannot both stand in
// the table and a reference finds its peak in either spelling.
bool sameRowName(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) == 0;
}

// Gives the index of the first match at or after `from`, or -1. Refusal starts one past the
// current row, so a row never matches itself and each pair is looked at once.
int rowNamed(const WizardPeakRows& rows, const CString& name, int from = 0)
{
    for (int i = from; i < int(rows.size()); ++i)
        if (sameRowName(rows[size_t(i)]->name, name))
            return i;
    return -1;
}

// A name for a peak placed by its relative retention to `reference`.
CString nameWithRelativeRetention(double relativeRetention, const CString& reference)
{
    // With 0.85 and "Main" the text is "RRT 0.850 Main", which then goes through CheckName like a
    // typed name.
    CString name;
    name.Format("RRT %.3f %s", relativeRetention, reference.GetString());
    return BaseComponent::CheckName(name);
}

} // namespace

IMPLEMENT_DYNAMIC(PMWizardPage7, PMWizardPreviewPage)

BEGIN_MESSAGE_MAP(PMWizardPage7, PMWizardPreviewPage)
ON_NOTIFY(WizardPreviewPlot::NotifyPeakPicked, IDC_PMW_COMPONENT_PLOT, &PMWizardPage7::OnPeakPicked)
END_MESSAGE_MAP()

PMWizardPage7::PMWizardPage7() : PMWizardPreviewPage(IDD_PMW_COMPONENTS, IDC_PMW_COMPONENT_PLOT, true)
{
    for (const int id : {kName, kRetentionTime, kRelativeRetention, kReference})
        m_columns.Append(*Defs().GetDef(id));
    // A dialog can only create a control whose window class is already registered, so this is done
    // in the constructor, before the page has a window.
    RegisterTable();
}

void PMWizardPage7::RegisterTable()
{
    WizardPeakTable::Register<WizardComponentTable>(kComponentTableClass);
}

TableControl* PMWizardPage7::Table() const
{
    // Null before the window exists or when the control is not a TableControl, so callers test the
    // result.
    return m_hWnd != nullptr ? dynamic_cast<TableControl*>(GetDlgItem(IDC_PMW_COMPONENT_TABLE)) : nullptr;
}

BOOL PMWizardPage7::OnInitDialog()
{
    const BOOL result = PMWizardPreviewPage::OnInitDialog();
    if (TableControl* table = Table()) {
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID |
                                 TableInteractor::TBS_EDIT | TableInteractor::TBS_MULTISELECT);
        table->Table().SetCols(m_columns);
        // The lists of both combo columns come through LoadOwnerCombo. Only the name may also be
        // typed freely; a reference has to be picked.
        table->Table().SetOwnerCombo(kReference);
        table->Table().SetOwnerCombo(kName);
        table->Table().SetTypeableCombo(kName);
    }
    return result;
}

void PMWizardPage7::BindRows()
{
    TableControl* table = Table();
    if (table == nullptr)
        return;
    // The table gets plain pointers while the sheet keeps the rows, so this must run again
    // whenever rows are added, removed or replaced.
    std::vector<void*> rows;
    for (const auto& row : m_pSheet->m_peakRows)
        rows.push_back(row.get());
    table->SetRows(std::move(rows));
}

void PMWizardPage7::ShowPeaks()
{
    Peaks& peaks = m_pSheet->m_pPreview->peaks;
    const WizardPeakRows& rows = m_pSheet->m_peakRows;
    // Pairs rows and peaks by index and stops at the shorter list. The names go in first because
    // GraphicPeaks builds the plot's peaks from them.
    for (size_t i = 0; i < peaks.size() && i < rows.size(); ++i)
        peaks[i].name = rows[i]->name;
    if (m_pGraphic != nullptr)
        m_pGraphic->SetPeaks(ReviewDoc::GraphicPeaks(m_pSheet->m_pChrom, peaks));
    if (WizardPreviewPlot* plot = Plot())
        plot->Redraw();
}

BOOL PMWizardPage7::OnSetActive()
{
    if (m_pSheet != nullptr && m_pSheet->m_pPreview != nullptr) {
        // Coming back from a later page finds m_bShown still set, so the rows are not taken again
        // and the user's edits survive. OnWizardBack clears it, so entering from the front starts
        // afresh.
        if (!m_bShown) {
            m_pSheet->AutoNamePeaks();
            m_pSheet->TakePeakRows();
        }
        m_bShown = true;
        // A peak placed by its relative retention has no retention time of its own.
        for (const auto& row : m_pSheet->m_peakRows)
            if (row->relativeRetention != kUnsetPeakTime)
                row->retentionTime = kUnsetPeakTime;
        BindRows();
        if (m_pGraphic != nullptr)
            m_pGraphic->selectedPeak = -1;
        ShowPeaks();
    }
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return PMWizardPreviewPage::OnSetActive();
}

std::vector<CString> PMWizardPage7::ReferenceChoices(int row) const
{
    // The leading empty item means no reference. Leaving out peaks that have a reference keeps
    // references one step deep: with A, B placed by A, and C, the list for C offers the empty item
    // and A, but not B.
    std::vector<CString> items{CString()};
    const WizardPeakRows& rows = m_pSheet->m_peakRows;
    for (int i = 0; i < int(rows.size()); ++i)
        if (i != row && rows[size_t(i)]->reference.IsEmpty())
            items.push_back(rows[size_t(i)]->name);
    return items;
}

std::vector<CString> PMWizardPage7::NameChoices() const
{
    std::vector<CString> names = DefaultStrings::GetStrings(DefaultStrings::ComponentNames);
    const RvData* entry = m_pSheet->Entry();
    // Preset names win outright; the vial's amounts are read only when there are none. Without an
    // entry or vial, or when the fetch fails, the list stays empty and names can still be typed.
    if (!names.empty() || entry == nullptr || entry->m_pVial == nullptr)
        return names;
    VialAmounts::Amounts amounts;
    if (VialAmounts::Fetch(entry->m_pVial->id, amounts) != 0)
        return names;
    const bool laterPass = m_pSheet->m_bSeries && !m_pSheet->m_bFirstPass;
    for (const auto& [name, amount] : amounts)
        if (!laterPass || m_pSheet->m_decoded.Find(name) == nullptr)
            names.push_back(name);
    return names;
}

CString PMWizardPage7::EditRefusal(int fieldId, int row, const CString& typed)
{
    const WizardPeakRows& rows = m_pSheet->m_peakRows;
    // A row out of range is not refused here; CellEdited ignores it by the same test.
    if (row < 0 || row >= int(rows.size()))
        return CString();
    const WizardPeakRow& edited = *rows[size_t(row)];
    // The other half of the one-step rule: if B is placed by A, then A may not be given a
    // reference itself. Clearing a reference is always accepted.
    if (fieldId == kReference && !typed.IsEmpty()) {
        // A reference peak is placed by its own retention time.
        for (const auto& other : rows)
            if (other.get() != &edited && sameRowName(other->reference, edited.name))
                return Resources::format(IDS_PMW_ROW_IS_A_REFERENCE, row + 1);
    }
    if (fieldId == kName && typed != edited.name) {
        // The comparison uses the name as CheckName leaves it, since that form is what CellEdited
        // stores. The row itself is skipped, so changing only the case of its own name is allowed.
        // An empty name passes here and is caught by Refusal if it is still empty on leaving.
        const CString name = BaseComponent::CheckName(typed);
        if (!name.IsEmpty()) {
            for (int i = 0; i < int(rows.size()); ++i)
                if (i != row && sameRowName(rows[size_t(i)]->name, name))
                    return Resources::string(IDS_PMW_BROAD_NAME_TAKEN);
            if (m_pSheet->m_bSeries && !m_pSheet->m_bFirstPass && m_pSheet->m_decoded.Find(name) != nullptr)
                return Resources::string(IDS_PMW_NAME_OF_FIRST_PASS);
        }
        // The old name has to be kept now, because the row already holds the new one when
        // CellEdited runs.
        m_nameBefore = edited.name;
    }
    return CString();
}

void PMWizardPage7::NameFromRelativeRetention(int row)
{
    WizardPeakRow& edited = *m_pSheet->m_peakRows[size_t(row)];
    // Fills in only an empty name, so one the user gave is never overwritten. Both the relative
    // retention and the reference are needed, hence the call after an edit of either.
    if (edited.name.IsEmpty() && edited.relativeRetention != kUnsetPeakTime && !edited.reference.IsEmpty())
        edited.name = nameWithRelativeRetention(edited.relativeRetention, edited.reference);
}

void PMWizardPage7::CellEdited(int fieldId, int row)
{
    WizardPeakRows& rows = m_pSheet->m_peakRows;
    if (row < 0 || row >= int(rows.size()))
        return;
    WizardPeakRow& edited = *rows[size_t(row)];
    if (fieldId == kName) {
        // A cleared name is replaced first, so that the components and references below follow the
        // final name and not the empty one.
        NameFromRelativeRetention(row);
        edited.name = BaseComponent::CheckName(edited.name);
        // The method's component of the old name takes the new one.
        if (!m_nameBefore.IsEmpty() && m_nameBefore != edited.name)
            for (Component& c : m_pSheet->m_decoded.components)
                if (c.name == m_nameBefore)
                    c.name = edited.name;
        // References follow a renamed peak; the peak's own reference to a peak that is gone is dropped.
        for (int i = 0; i < int(rows.size()); ++i) {
            WizardPeakRow& other = *rows[size_t(i)];
            // The rows already carry the new name, so a reference to the old one is no longer
            // found. After "A" becomes "B", a row with reference "A" gets "B". A change of case
            // only is still found and leaves the reference as it was.
            if (other.reference.IsEmpty() || rowNamed(rows, other.reference) >= 0)
                continue;
            other.reference = i == row ? CString() : edited.name;
        }
        m_nameBefore.Empty();
    } else if (fieldId == kRetentionTime) {
        // A peak is placed by its own time or by a relative retention, not both, so entering one
        // clears the other. Emptying a cell leaves the other value alone.
        if (edited.retentionTime != kUnsetPeakTime)
            edited.relativeRetention = kUnsetPeakTime;
    } else if (fieldId == kRelativeRetention) {
        if (edited.relativeRetention != kUnsetPeakTime)
            edited.retentionTime = kUnsetPeakTime;
        NameFromRelativeRetention(row);
    } else if (fieldId == kReference) {
        NameFromRelativeRetention(row);
    }
    // One edit can change names and references in other rows, so the whole table is repainted.
    if (TableControl* table = Table())
        table->Table().InvalidateAllRows();
    ShowPeaks();
}

CString PMWizardPage7::Refusal(int* failedRow) const
{
    const WizardPeakRows& rows = m_pSheet->m_peakRows;
    const FieldDef& timeField = *Defs().GetDef(kRetentionTime);
    const FieldDef& relativeField = *Defs().GetDef(kRelativeRetention);
    // Values are compared as the table shows them. If the field shows two decimals, 1.231 and
    // 1.234 both read 1.23 and count as equal.
    const auto shown = [](const FieldDef& def, double value) { return def.DoubleToString(value); };
    const auto fail = [&](int row, const CString& message) {
        // The row handed back counts from 0, while the messages count from 1. Callers that need
        // only the message pass no pointer.
        if (failedRow != nullptr)
            *failedRow = row;
        return message;
    };
    for (int i = 0; i < int(rows.size()); ++i) {
        const WizardPeakRow& row = *rows[size_t(i)];
        const int number = i + 1;
        if (row.name.IsEmpty())
            return fail(i, Resources::format(IDS_PMW_ROW_NO_NAME, number));
        if (const int later = rowNamed(rows, row.name, i + 1); later >= 0)
            return fail(i, Resources::format(IDS_PMW_ROW_SAME_NAME, number, later + 1));

        // A time of zero or below does not place a peak.
        const bool hasTime = row.retentionTime != kUnsetPeakTime && row.retentionTime > 0.0;
        const bool hasRelative = row.relativeRetention != kUnsetPeakTime;
        // A row with a reference is let through here, so that one lacking both values gets the
        // more exact message about an unused reference below.
        if (!hasTime && !hasRelative && row.reference.IsEmpty())
            return fail(i, Resources::format(IDS_PMW_ROW_NO_RETENTION, number));
        if (row.retentionTime != kUnsetPeakTime)
            for (int j = i + 1; j < int(rows.size()); ++j)
                if (rows[size_t(j)]->retentionTime != kUnsetPeakTime &&
                    shown(timeField, rows[size_t(j)]->retentionTime) == shown(timeField, row.retentionTime))
                    return fail(i, Resources::format(IDS_PMW_ROW_SAME_RETENTION, number, j + 1));

        if (hasRelative && row.reference.IsEmpty())
            return fail(i, Resources::format(IDS_PMW_ROW_NO_REFERENCE, number));
        if (!row.reference.IsEmpty() && !hasRelative && row.retentionTime == kUnsetPeakTime)
            return fail(i, Resources::format(IDS_PMW_ROW_REFERENCE_UNUSED, number));
        for (int j = i + 1; j < int(rows.size()); ++j) {
            const WizardPeakRow& later = *rows[size_t(j)];
            const bool laterRelative = later.relativeRetention != kUnsetPeakTime;
            // Two relative peaks clash only with the same shown value and the same reference.
            // Pairs without any relative retention were compared by time above, which leaves the
            // mixed pairs for the effective times.
            if (hasRelative && laterRelative) {
                if (shown(relativeField, row.relativeRetention) ==
                        shown(relativeField, later.relativeRetention) &&
                    sameRowName(row.reference, later.reference))
                    return fail(i, Resources::format(IDS_PMW_ROW_SAME_RETENTION, number, j + 1));
                continue;
            }
            if (!hasRelative && !laterRelative)
                continue;
            const double a = row.EffectiveRetention(rows), b = later.EffectiveRetention(rows);
            // References are checked further down, so either row may still name a missing peak
            // here; an unset effective time is therefore not compared.
            if (a != kUnsetPeakTime && b != kUnsetPeakTime && shown(timeField, a) == shown(timeField, b))
                return fail(i,
                            Resources::format(IDS_PMW_ROW_SAME_EFFECTIVE, number, j + 1,
                                              relativeField.GetName(), Defs().GetDef(kReference)->GetName()));
        }

        if (!row.reference.IsEmpty()) {
            // Must come before the search for the reference, which would find the row itself and
            // accept it.
            if (sameRowName(row.reference, row.name))
                return fail(i, Resources::format(IDS_PMW_ROW_OWN_REFERENCE, number));
            // This can happen after a deletion, since DeleteSelectedRows leaves the references of
            // the remaining rows untouched.
            if (rowNamed(rows, row.reference) < 0)
                return fail(i, Resources::format(IDS_PMW_ROW_MISSING_REFERENCE, number));
        }
    }
    return CString();
}

void PMWizardPage7::RowSelected(int row)
{
    TableControl* table = Table();
    if (table == nullptr || m_pGraphic == nullptr || !table->Table().IsRowSelected(row) ||
        m_pGraphic->selectedPeak == row)
        return;
    m_pGraphic->selectedPeak = row;
    if (WizardPreviewPlot* plot = Plot())
        plot->Redraw();
}

void PMWizardPage7::DeleteSelectedRows()
{
    TableControl* table = Table();
    if (table == nullptr)
        return;
    std::vector<int> selected = table->Table().GetSelectedRows();
    if (selected.empty())
        return;
    WizardPeakRows& rows = m_pSheet->m_peakRows;
    Peaks& peaks = m_pSheet->m_pPreview->peaks;
    // From the bottom up, so the rows still to go keep their places.
    std::sort(selected.rbegin(), selected.rend());
    for (const int row : selected) {
        if (row < 0 || row >= int(rows.size()))
            continue;
        // The peak's component goes with it.
        const CString name = rows[size_t(row)]->name;
        std::erase_if(m_pSheet->m_decoded.components, [&](const Component& c) { return c.name == name; });
        rows.erase(rows.begin() + row);
        // Row and peak go at the same index, which keeps the two lists paired for ShowPeaks.
        if (row < int(peaks.size()))
            peaks.erase(peaks.begin() + row);
    }
    table->Table().ClearSelected(false);
    // The table's list still includes the erased rows until it is bound to those that are left.
    BindRows();
    if (m_pGraphic != nullptr)
        m_pGraphic->selectedPeak = -1;
    ShowPeaks();
}

void PMWizardPage7::OnPeakPicked(NMHDR*, LRESULT*)
{
    WizardPreviewPlot* plot = Plot();
    TableControl* table = Table();
    if (plot == nullptr || table == nullptr || plot->pickedPeak < 0)
        return;
    // A pick on a row that is already selected keeps a multiple selection; any other pick replaces
    // the selection with that one row.
    if (!table->Table().IsRowSelected(plot->pickedPeak)) {
        table->Table().ClearSelected(false, TableInteractor::kProgramReason);
        table->Table().SelectRow(nullptr, plot->pickedPeak, true, TableInteractor::kProgramReason);
    }
    plot->Redraw();
}

LRESULT PMWizardPage7::OnWizardBack()
{
    if (!UpdateData(TRUE))
        return -1;
    if (const CString refusal = Refusal(); !refusal.IsEmpty()) {
        MessageBox(refusal, Resources::string(IDS_PMW_COMPONENTS_CAPTION), MB_ICONWARNING);
        return -1;
    }
    // The next entry from the front names the peaks and takes the rows again.
    m_bShown = false;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    FullView();
    return 0;
}

LRESULT PMWizardPage7::OnWizardNext()
{
    TableControl* table = Table();
    // Text still being typed must reach the rows before Refusal reads them, and the commit itself
    // can be refused, which keeps the user on the page.
    if (CString refused; table != nullptr && !table->Table().CommitEdit(&refused)) {
        AfxMessageBox(refused, MB_OK | MB_ICONWARNING);
        return -1;
    }
    if (!UpdateData(TRUE))
        return -1;
    int row = -1;
    if (const CString refusal = Refusal(&row); !refusal.IsEmpty()) {
        MessageBox(refusal, Resources::string(IDS_PMW_COMPONENTS_CAPTION), MB_ICONWARNING);
        if (table != nullptr) {
            table->SetFocus();
            if (row >= 0) {
                // Selects the offending row alone and scrolls to it, so the row the message speaks
                // of is in view.
                table->Table().ClearSelected(false, TableInteractor::kProgramReason);
                table->Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
                table->Table().MakeRowVisible(row);
            }
        }
        return -1;
    }
    FullView();
    return 0;
}
