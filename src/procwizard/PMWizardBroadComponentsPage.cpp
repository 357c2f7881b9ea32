/*
 * Lets the user name or drop the preview's peaks and carries the result into the method's broad
 * components, matched by name. The table's rows point at the sheet's own Peak objects, so an
 * edited cell changes the peak itself, and BindRows() must follow when peaks are removed.
 * OnSetActive() takes in a fresh preview, the table's callbacks check and tidy the names, and
 * OnWizardNext() brings the method in line. The plot is kept in step through ShowPeaks() and the
 * index of the selected peak.
 */
#include "PMWizardBroadComponentsPage.h"

#include "ProcMethWizard.h"
#include "WizardPeakTable.h"
#include "WizardPreviewPlot.h"

#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ModelFields.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/Result.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/GrChrom.h>

namespace {

// These numbers tie the columns to the table's callbacks, which tell by them which cell is meant.
constexpr int kBroadPeakNameField = 30623;
constexpr int kBroadPeakTimeField = 30624;
constexpr const char* kBroadPeakTableClass = "BroadPeakTable";

// The peaks' table: only names are typed; Delete leaves the selected peaks out; a refused name is said.
class BroadPeakTable : public WizardPeakTable
{
public:
    bool OkToEditCell(int fieldId, int) override { return fieldId == kBroadPeakNameField; }
    // The sample's name is offered for a peak (the standard is often one polymer); any name may be typed.
    void LoadOwnerCombo(int fieldId, int, std::vector<CString>& items) override
    {
        if (auto* page = Page(); page != nullptr && fieldId == kBroadPeakNameField)
            items = {page->SampleName()};
    }
    CString CellEdited(int fieldId, int row, const CString& text) override
    {
        auto* page = Page();
        // An empty text accepts the name, which is also the answer when there is no page to ask.
        return page != nullptr && fieldId == kBroadPeakNameField ? page->NameRefusal(row, text) : CString();
    }
    void CellChangedUpdate(int fieldId, int row) override
    {
        if (auto* page = Page(); page != nullptr && fieldId == kBroadPeakNameField)
            page->NameEdited(row);
    }

private:
    // Null when the parent is not this page, hence the test in each caller.
    PMWizardPage15* Page() const { return dynamic_cast<PMWizardPage15*>(GetParent()); }
};

// Null for a method that is not a GPC one; the callers then leave the broad components out of
// their work.
ProcMethGPC* broadMethod(const ProcMethWizard* sheet)
{
    return sheet != nullptr ? dynamic_cast<ProcMethGPC*>(sheet->m_pMethod) : nullptr;
}

// Compares exactly, upper and lower case included, unlike NameRefusal(), which ignores case.
bool hasBroadComponent(const ProcMethGPC& method, const CString& name)
{
    return std::any_of(method.broadComponents.begin(), method.broadComponents.end(),
                       [&](const BroadComponent& c) { return c.name == name; });
}

} // namespace

IMPLEMENT_DYNAMIC(PMWizardPage15, PMWizardPreviewPage)

BEGIN_MESSAGE_MAP(PMWizardPage15, PMWizardPreviewPage)
ON_NOTIFY(WizardPreviewPlot::NotifyPeakPicked, IDC_PMW_BROAD_PLOT, &PMWizardPage15::OnPeakPicked)
END_MESSAGE_MAP()

PMWizardPage15::PMWizardPage15() : PMWizardPreviewPage(IDD_PMW_BROAD_COMPONENTS, IDC_PMW_BROAD_PLOT, true)
{
    using ModelFields::Field;
    m_columns.Append(Field(kBroadPeakNameField, &Peak::name, "PEAK", "NAME", "Name", 30));
    FieldDef time = Field(kBroadPeakTimeField, &Peak::retentionTime, "PEAK", "RT", "Retention Time", 0, 3);
    time.readOnly = true;
    m_columns.Append(time);
    // The table's class must be registered before the page's dialog creates its controls.
    RegisterTable();
}

void PMWizardPage15::RegisterTable()
{
    WizardPeakTable::Register<BroadPeakTable>(kBroadPeakTableClass);
}

TableControl* PMWizardPage15::Table() const
{
    return m_hWnd != nullptr ? dynamic_cast<TableControl*>(GetDlgItem(IDC_PMW_BROAD_TABLE)) : nullptr;
}

BOOL PMWizardPage15::OnInitDialog()
{
    const BOOL result = PMWizardPreviewPage::OnInitDialog();
    if (TableControl* table = Table()) {
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID |
                                 TableInteractor::TBS_EDIT | TableInteractor::TBS_MULTISELECT);
        table->Table().SetCols(m_columns);
        // Without a sample name there is nothing to offer, so the name cells stay plain text
        // cells.
        if (!SampleName().IsEmpty()) {
            table->Table().SetOwnerCombo(kBroadPeakNameField);
            table->Table().SetTypeableCombo(kBroadPeakNameField);
        }
    }
    return result;
}

CString PMWizardPage15::SampleName() const
{
    const RvData* entry = m_pSheet != nullptr ? m_pSheet->Entry() : nullptr;
    return entry != nullptr && entry->m_pVial != nullptr ? entry->m_pVial->sampleName : CString();
}

// A component that already has the peak's name is left untouched, its retention time included. Two
// peaks with the same name give one component, since the second finds the one just added for the
// first. The preview must exist; both callers test that.
void PMWizardPage15::AddComponentsForPeaks(ProcMethGPC& method) const
{
    for (const Peak& peak : m_pSheet->m_pPreview->peaks) {
        if (hasBroadComponent(method, peak.name))
            continue;
        BroadComponent component;
        component.name = peak.name;
        component.retentionTime = peak.retentionTime;
        method.broadComponents.push_back(component);
    }
}

// Hands the table the addresses of the peaks. They hold only until the list changes: after an
// erase the old addresses stand for other peaks or for none, so the rows must be bound again.
void PMWizardPage15::BindRows()
{
    TableControl* table = Table();
    if (table == nullptr || m_pSheet->m_pPreview == nullptr)
        return;
    std::vector<void*> rows;
    for (Peak& peak : m_pSheet->m_pPreview->peaks)
        rows.push_back(&peak);
    table->SetRows(std::move(rows));
}

// The graphic gets a peak list made from the preview's peaks, so a new name or a missing peak
// shows there only after this call.
void PMWizardPage15::ShowPeaks()
{
    if (m_pGraphic != nullptr && m_pSheet->m_pPreview != nullptr)
        m_pGraphic->SetPeaks(ReviewDoc::GraphicPeaks(m_pSheet->m_pChrom, m_pSheet->m_pPreview->peaks));
    if (WizardPreviewPlot* plot = Plot())
        plot->Redraw();
}

BOOL PMWizardPage15::OnSetActive()
{
    // m_bPreviewed marks a preview this page has not taken in yet. It is cleared below, so coming
    // back without a new preview keeps the rows and the marked peak.
    if (m_pSheet != nullptr && m_pSheet->m_pPreview != nullptr && m_pSheet->m_bPreviewed) {
        if (ProcMethGPC* method = broadMethod(m_pSheet))
            AddComponentsForPeaks(*method);
        BindRows();
        if (m_pGraphic != nullptr)
            m_pGraphic->selectedPeak = -1;
        ShowPeaks();
        m_pSheet->m_bPreviewed = false;
    }
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return PMWizardPreviewPage::OnSetActive();
}

CString PMWizardPage15::NameRefusal(int row, const CString& typed) const
{
    const Peaks& peaks = m_pSheet->m_pPreview->peaks;
    // A name left as it was is accepted before the other tests, so leaving a cell unchanged is not
    // refused even if its name is empty or shared.
    if (row < 0 || row >= int(peaks.size()) || typed == peaks[std::size_t(row)].name)
        return CString();
    CString name = typed;
    name.Trim();
    if (name.IsEmpty())
        return Resources::string(IDS_PMW_BROAD_NAME_EMPTY);
    // The trimmed text is compared without regard to case: "ps " is refused when another row is
    // named "PS". The row itself is skipped, so changing only the case of its own name is
    // possible.
    for (std::size_t i = 0; i < peaks.size(); ++i)
        if (int(i) != row && peaks[i].name.CompareNoCase(name) == 0)
            return Resources::string(IDS_PMW_BROAD_NAME_TAKEN);
    return CString();
}

void PMWizardPage15::NameEdited(int row)
{
    Peaks& peaks = m_pSheet->m_pPreview->peaks;
    if (row < 0 || row >= int(peaks.size()))
        return;
    // The check worked on a trimmed copy while the peak holds the text as typed, so the blanks are
    // removed here. The row is then drawn again to show the trimmed name.
    peaks[std::size_t(row)].name.Trim();
    if (TableControl* table = Table())
        table->Table().InvalidateRow(row);
    ShowPeaks();
}

void PMWizardPage15::RowSelected(int row)
{
    TableControl* table = Table();
    // A row being deselected, or one the plot already marks, causes no redraw.
    if (table == nullptr || m_pGraphic == nullptr || !table->Table().IsRowSelected(row) ||
        m_pGraphic->selectedPeak == row)
        return;
    m_pGraphic->selectedPeak = row;
    if (WizardPreviewPlot* plot = Plot())
        plot->Redraw();
}

void PMWizardPage15::DeleteSelectedRows()
{
    TableControl* table = Table();
    if (table == nullptr)
        return;
    std::vector<int> rows = table->Table().GetSelectedRows();
    if (rows.empty())
        return;
    Peaks& peaks = m_pSheet->m_pPreview->peaks;
    // From the bottom up, so the rows still to go keep their places.
    std::sort(rows.rbegin(), rows.rend());
    for (const int row : rows)
        if (row >= 0 && row < int(peaks.size()))
            peaks.erase(peaks.begin() + row);
    table->Table().ClearSelected(false);
    // The erased peaks shifted those behind them, so the table needs new addresses. The plot's
    // index could now mean another peak and is reset for the same reason.
    BindRows();
    if (m_pGraphic != nullptr)
        m_pGraphic->selectedPeak = -1;
    ShowPeaks();
}

void PMWizardPage15::OnPeakPicked(NMHDR*, LRESULT*)
{
    WizardPreviewPlot* plot = Plot();
    TableControl* table = Table();
    if (plot == nullptr || table == nullptr || plot->pickedPeak < 0)
        return;
    // A picked peak whose row is already selected leaves the table alone, so a selection of
    // several rows survives the click. Otherwise its row becomes the only one selected.
    if (!table->Table().IsRowSelected(plot->pickedPeak)) {
        table->Table().ClearSelected(false, TableInteractor::kProgramReason);
        table->Table().SelectRow(nullptr, plot->pickedPeak, true, TableInteractor::kProgramReason);
    }
    plot->Redraw();
}

LRESULT PMWizardPage15::OnWizardBack()
{
    // Returning -1 keeps the wizard on this page when the exchange fails.
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    FullView();
    return 0;
}

LRESULT PMWizardPage15::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    FullView();
    // Without a preview there are no peaks to compare with, and the method's components stay as
    // they are.
    if (ProcMethGPC* method = broadMethod(m_pSheet); method != nullptr && m_pSheet->m_pPreview != nullptr) {
        // Adding comes first, then the clearing of names no peak has. Renaming A to B thus adds B
        // at the peak's retention time and removes A; the new component takes nothing else from
        // the old one.
        AddComponentsForPeaks(*method);
        // A peak deleted or renamed in the table takes its component with it.
        const Peaks& peaks = m_pSheet->m_pPreview->peaks;
        std::erase_if(method->broadComponents, [&](const BroadComponent& c) {
            return std::none_of(peaks.begin(), peaks.end(), [&](const Peak& p) { return p.name == c.name; });
        });
    }
    return 0;
}
