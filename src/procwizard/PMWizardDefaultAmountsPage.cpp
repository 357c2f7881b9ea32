/*
 * Shows the sheet's peak rows in an editable table and turns them into components of the decoded
 * method. OnSetActive hands the table raw pointers to the rows the sheet owns, and MakeComponents
 * reads those same rows. On Next, UpdateData runs DoDataExchange, which commits the open cell
 * before MakeComponents looks at the figures. Whether the quantitation page is in the sheet
 * decides the column shown, the label, and where the quantitation settings come from.
 */
#include "PMWizardDefaultAmountsPage.h"

#include "PMWizardQuantitationPage.h"
#include "ProcMethWizard.h"
#include "WizardPeakRows.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <model/data/BaseComponent.h>
#include <model/data/Chrom2D.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>
#include <views/TableControl.h>

namespace {

using namespace WizardPeakFields;
constexpr double kUnsetAmount = FieldDef::kUnsetDouble;
constexpr const char* kDefaultAmountTableClass = "WizardDefaultAmountTable";

// The names are given on the page before; here only the figures are typed.
class WizardDefaultAmountTable : public TableControl
{
public:
    bool OkToEditCell(int fieldId, int) override { return fieldId != kName; }
};

bool differs(double a, double b)
{
    // Retention times less than 0.001 apart count as equal: 5.0004 against 5.0 is no change, 5.002
    // is one.
    return std::abs(a - b) >= 0.001;
}

} // namespace

IMPLEMENT_DYNAMIC(PMWizardPage8, PMWizardPage)

PMWizardPage8::PMWizardPage8() : PMWizardPage(IDD_PMW_DEFAULT_AMOUNTS)
{
    // Done in the constructor so that the control class is known before the page's window and its
    // controls are created.
    RegisterTable();
}

void PMWizardPage8::RegisterTable()
{
    AfxRegisterControlClass(kDefaultAmountTableClass, [] {
        auto* control = new WizardDefaultAmountTable;
        // The factory hands the control to the window framework and nobody here keeps the pointer,
        // so the control has to delete itself.
        control->SetSelfDeleting();
        return static_cast<CWnd*>(control);
    });
}

TableControl* PMWizardPage8::Table() const
{
    return m_hWnd != nullptr ? dynamic_cast<TableControl*>(GetDlgItem(IDC_PMW_DEFAULT_AMOUNT_TABLE))
                             : nullptr;
}

const PMWizardPage6* PMWizardPage8::QuantitationPage() const
{
    // The sheet holds m_page6 as a member whether or not it is shown, so it counts only when the
    // sheet's page list contains it.
    return m_pSheet != nullptr && m_pSheet->GetPageIndex(&m_pSheet->m_page6) >= 0 ? &m_pSheet->m_page6
                                                                                  : nullptr;
}

int PMWizardPage8::AmountFieldId() const
{
    const PMWizardPage6* quantitation = QuantitationPage();
    return quantitation != nullptr && quantitation->m_nAmountField == Component::kConcentration
               ? kConcentration
               : kAmount;
}

BOOL PMWizardPage8::OnSetActive()
{
    if (TableControl* table = Table()) {
        // Rebuilt at each activation, because the peaks and the choice of amount or concentration
        // may have changed on the pages before.
        table->Table().RemoveAllRows();
        FieldDefs columns;
        for (const int id : {kName, AmountFieldId(), kFreeText, kSecondValue})
            columns.Append(*Defs().GetDef(id));
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID |
                                 TableInteractor::TBS_EDIT);
        table->Table().SetCols(columns);
        std::vector<void*> rows;
        // These are borrowed pointers: the sheet must not drop a row while the table still shows
        // it.
        for (const auto& row : m_pSheet->m_peakRows)
            rows.push_back(row.get());
        table->SetRows(std::move(rows));
    }
    if (QuantitationPage() != nullptr)
        SetDlgItemText(IDC_PMW_DEFAULT_AMOUNTS_LABEL,
                       Resources::string(AmountFieldId() == kAmount ? IDS_PMW_DEFAULT_AMOUNTS_LABEL
                                                                    : IDS_PMW_DEFAULT_CONCENTRATIONS_LABEL));
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return PMWizardPage::OnSetActive();
}

void PMWizardPage8::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    // The cell being typed in counts as entered; a figure it cannot take keeps the page.
    TableControl* table = Table();
    if (CString refused;
        pDX->m_bSaveAndValidate && table != nullptr && !table->Table().CommitEdit(&refused)) {
        AfxMessageBox(refused, MB_OK | MB_ICONWARNING);
        // Fail makes UpdateData return FALSE, which is how OnWizardNext learns that it must stay.
        pDX->Fail();
    }
}

LRESULT PMWizardPage8::OnWizardBack()
{
    UpdateData(TRUE);
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

LRESULT PMWizardPage8::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    // A first pass without the quantitation page leaves the components as they are.
    if (QuantitationPage() != nullptr || (m_pSheet->m_bSeries && !m_pSheet->m_bFirstPass))
        MakeComponents();
    return 0;
}

void PMWizardPage8::MakeComponents()
{
    Components& components = m_pSheet->m_decoded.components;
    const WizardPeakRows& rows = m_pSheet->m_peakRows;
    // The preview stands in for the channel name when the sheet has no chromatogram, so one of the
    // two must be set.
    const CString channel = BaseComponent::CheckName(
        m_pSheet->m_pChrom != nullptr ? m_pSheet->m_pChrom->channel : m_pSheet->m_pPreview->channel);
    const FieldDef& windowField = Component::WindowFieldDef();
    const PMWizardPage6* quantitation = QuantitationPage();
    for (const auto& row : rows) {
        // Components are matched by name, so a peak whose component already exists updates it
        // instead of adding a second one.
        auto found = std::find_if(components.begin(), components.end(),
                                  [&](const Component& c) { return c.name == row->name; });
        if (found == components.end()) {
            Component made;
            made.name = row->name;
            if (m_pSheet->m_bAppendChannel)
                made.channel = channel;
            components.push_back(std::move(made));
            // push_back may move the stored components, so the iterator is taken again before it
            // is used.
            found = components.end() - 1;
        }
        Component& c = *found;
        // An existing component whose time has not really moved keeps the window it had. A new
        // time of 12.0 gets an absolute window of 12.0 * 5 / 100 = 0.6, and the percent window is
        // cleared.
        if (row->retentionTime != kUnsetAmount && differs(c.retentionTime, row->retentionTime)) {
            c.retentionTime = row->retentionTime;
            c.windowAbsolute = c.retentionTime * kWindowPercent / 100.0;
            c.windowPercent = 0.0;
        }
        if (c.referenceName != row->reference)
            c.referenceName = row->reference;
        // A peak placed relative to its reference is expected where the reference puts it.
        if (row->relativeRetention != kUnsetAmount) {
            // The whole row set is passed because the reference is itself one of the peaks. The
            // result comes after the plain retention time and overrides it; when it is unset, the
            // time from above stays.
            const double expected = row->EffectiveRetention(rows);
            if (expected != kUnsetAmount) {
                c.retentionTime = expected;
                c.windowAbsolute = expected * kWindowPercent / 100.0;
                c.windowPercent = 0.0;
            }
        }
        // Applied to each row's component, also when its window was left alone, so a stored window
        // outside the field's limits is brought back inside them.
        c.windowAbsolute = std::clamp(c.windowAbsolute, windowField.GetMin(), windowField.GetMax());
        c.freeText = row->freeText;
        if (quantitation != nullptr) {
            c.useHeight = quantitation->m_nQuantitateBy == 1;
            c.amountField = quantitation->m_nAmountField;
            c.quantitation = PMWizardPage6::QuantitationOf(quantitation->m_nQuantitation);
        } else if (&c != &components.front()) {
            // Without a quantitation page the first component is the pattern, so the components of
            // a later pass are quantitated like the ones already there.
            c.useHeight = components.front().useHeight;
            c.amountField = components.front().amountField;
            c.quantitation = components.front().quantitation;
        }
        const double amount = c.amountField == Component::kConcentration ? row->concentration : row->amount;
        // When the first default value already holds both figures, the whole list stays, with its
        // names and further entries. Otherwise it is replaced by a single entry, or left empty
        // when both figures are unset.
        const bool kept = !c.defaultValues.empty() && c.defaultValues.front().value == amount &&
                          c.defaultValues.front().secondValue == row->secondValue;
        if (kept)
            continue;
        c.defaultValues.clear();
        if (amount != kUnsetAmount || row->secondValue != kUnsetAmount)
            c.defaultValues.push_back(
                {Resources::string(IDS_PMW_DEFAULT_VALUE_NAME), amount, row->secondValue});
    }
    // The default values were given as the quantitation page asked for them.
    if (!components.empty() && quantitation != nullptr)
        m_pSheet->m_decoded.amountBasis = quantitation->m_nAmountField == Component::kConcentration
                                              ? ProcMethParams::kConcentrationBasis
                                              : ProcMethParams::kAmountBasis;
}
