/*
 * Assigns internal standards to the method's components: none, one standard for all, or one per
 * component chosen in a table. Each time the page comes up, the list of single standards is
 * refilled and Synchronise sets up the page's own state (m_nMode, m_single, m_entries) from the
 * sheet's decoded components. Choices stay in that state until OnWizardNext has checked them and
 * WriteBack copies them to the components. The table edits the MultiStdEntry records in place
 * through raw pointers, so replacing m_entries has to be followed by UpdateData(FALSE), which
 * binds the rows again.
 */
#include "PMWizardInternalStds.h"

#include "ProcMethWizard.h"

#include <base/ui/FieldExchange.h>
#include <algorithm>
#include <cstddef>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>
#include <views/TableControl.h>

namespace {

constexpr int kComponentField = 28712;
constexpr int kStandardField = 30421;
constexpr int kStandardNameWidth = 30;
constexpr const char* kTableClass = "InternalStdTable";

// The per-component table: the component column stays as it is, the standard column offers the other
// components, and an accepted edit goes back to the page.
class InternalStdTable : public TableControl
{
public:
    bool OkToEditCell(int fieldId, int) override { return fieldId == kStandardField; }
    // The choices are asked for per row, because a component is left out of its own list.
    void LoadOwnerCombo(int fieldId, int row, std::vector<CString>& items) override
    {
        if (auto* page = Page(); page != nullptr && fieldId == kStandardField)
            items = page->StandardChoices(row);
    }
    void CellChangedUpdate(int fieldId, int row) override
    {
        if (auto* page = Page(); page != nullptr && fieldId == kStandardField)
            page->StandardEdited(row);
    }

private:
    // Gives null when the parent is some other window, which is why both callers test it.
    PMWizardInternalStds* Page() const { return dynamic_cast<PMWizardInternalStds*>(GetParent()); }
};

// Ignores case, so Refusal treats "Toluene" and "toluene" as one component.
bool sameStandardName(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) == 0;
}

} // namespace

IMPLEMENT_DYNAMIC(PMWizardInternalStds, PMWizardPage)

BEGIN_MESSAGE_MAP(PMWizardInternalStds, PMWizardPage)
ON_CBN_SELCHANGE(IDC_PMW_IS_SINGLE, &PMWizardInternalStds::OnSingleChosen)
ON_BN_CLICKED(IDC_PMW_IS_MODE_NONE, &PMWizardInternalStds::OnModeClicked)
ON_BN_CLICKED(IDC_PMW_IS_MODE_SINGLE, &PMWizardInternalStds::OnModeClicked)
ON_BN_CLICKED(IDC_PMW_IS_MODE_TABLE, &PMWizardInternalStds::OnModeClicked)
END_MESSAGE_MAP()

PMWizardInternalStds::PMWizardInternalStds()
    : PMWizardPage(IDD_PMW_INTERNAL_STDS)
{
    // The columns find their text by offset within MultiStdEntry, so every row handed to the table
    // must point to a record of that type.
    FieldCString component(kComponentField, kStandardNameWidth, int(offsetof(MultiStdEntry, component)));
    component.readOnly = true;
    m_columns.Append(component);
    m_columns.Append(FieldCString(kStandardField, kStandardNameWidth, int(offsetof(MultiStdEntry, standard))));
    RegisterTable();
}

// Called from the constructor, so the class name is known before the dialog and its table control
// are created. The control deletes itself; the page must not.
void PMWizardInternalStds::RegisterTable()
{
    AfxRegisterControlClass(kTableClass, [] {
        auto* control = new InternalStdTable;
        control->SetSelfDeleting();
        return static_cast<CWnd*>(control);
    });
}

// Without a window there is no table yet, so callers have to expect null.
TableControl* PMWizardInternalStds::Table() const
{
    return m_hWnd != nullptr ? dynamic_cast<TableControl*>(GetDlgItem(IDC_PMW_IS_TABLE)) : nullptr;
}

BOOL PMWizardInternalStds::OnInitDialog()
{
    const BOOL result = PMWizardPage::OnInitDialog();
    if (TableControl* table = Table()) {
        table->Table().SetCols(m_columns);
        table->Table().SetOwnerCombo(kStandardField);
    }
    ShowModeControls();
    return result;
}

std::vector<CString> PMWizardInternalStds::StandardChoices(int row) const
{
    // The blank first item lets the user take a standard away again. For a row outside the entries
    // it is the only item.
    std::vector<CString> items{CString()};
    if (m_pSheet == nullptr || row < 0 || row >= int(m_entries.size()))
        return items;
    for (const Component& c : m_pSheet->m_decoded.components)
        if (c.name != m_entries[size_t(row)]->component)
            items.push_back(c.name);
    return items;
}

// The table has already written the choice into the entry. A component named as its own standard
// is cleared, and the row is redrawn because its text changed behind the table's back.
void PMWizardInternalStds::StandardEdited(int row)
{
    if (row < 0 || row >= int(m_entries.size()))
        return;
    MultiStdEntry& entry = *m_entries[size_t(row)];
    if (entry.standard == entry.component) {
        entry.standard.Empty();
        if (TableControl* table = Table())
            table->Table().InvalidateRow(row);
    }
}

// The number of items tells the other methods what was found: 0 means a series without a component
// on its second channel, and 2 in a series means the blank plus exactly one candidate. Outside a
// series the blank item is always there.
void PMWizardInternalStds::FillSingleCombo()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PMW_IS_SINGLE));
    if (combo == nullptr)
        return;
    combo->ResetContent();
    combo->AddString("");
    for (const Component& c : m_pSheet->m_decoded.components)
        if (!m_pSheet->m_bSeries || c.channel == m_pSheet->m_seriesChannel2)
            combo->AddString(c.name);
    // In a series only the second channel's components can be the standard; none: nothing to choose.
    if (m_pSheet->m_bSeries && combo->GetCount() == 1)
        combo->ResetContent();
}

// Must run after FillSingleCombo, since it reads the number of items in that list.
void PMWizardInternalStds::Synchronise()
{
    Components& components = m_pSheet->m_decoded.components;
    const auto named = [&components](const CString& name) {
        for (const Component& c : components)
            if (c.name == name)
                return true;
        return false;
    };
    const bool series = m_pSheet->m_bSeries;
    // A series allows only the single standard. Otherwise the component count decides: with 3
    // components a single standard can be chosen but the table cannot, which needs 4.
    EnableControl(IDC_PMW_IS_MODE_NONE, !series);
    EnableControl(IDC_PMW_IS_MODE_SINGLE, components.size() >= 2);
    EnableControl(IDC_PMW_IS_MODE_TABLE, components.size() >= 4 && !series);

    bool singleFound = false, multipleFound = false;
    if (m_nMode == kOneForAll && named(m_single))
        singleFound = true;
    else if (m_nMode == kOneForAll)
        m_single.Empty();
    if (m_nMode == kPerComponent) {
        // Rows of components that no longer exist are dropped before the list is rebuilt.
        std::erase_if(m_entries, [&](const auto& e) { return !named(e->component); });
        multipleFound = true;
    } else {
        m_entries.clear();
    }

    std::vector<std::unique_ptr<MultiStdEntry>> ordered;
    bool referenceMet = false;
    CString firstReference;
    for (Component& c : components) {
        auto kept = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&](const auto& e) { return e->component == c.name; });
        if (kept != m_entries.end() && ((*kept)->standard.IsEmpty() || named((*kept)->standard))) {
            ordered.push_back(std::move(*kept));
            continue;
        }
        auto entry = std::make_unique<MultiStdEntry>();
        entry->component = c.name;
        if (!c.internalStandardName.IsEmpty()) {
            // The first standard met among the components is taken as the common one. A different
            // one further on shows that the method holds several: X and X suggest one for all, X
            // and Y the table.
            if (!referenceMet) {
                referenceMet = true;
                firstReference = c.internalStandardName;
                if (named(c.internalStandardName)) {
                    m_single = c.internalStandardName;
                    singleFound = true;
                }
            } else if (c.internalStandardName != firstReference) {
                multipleFound = true;
                m_single.Empty();
            }
            if (named(c.internalStandardName))
                entry->standard = c.internalStandardName;
            else
                c.internalStandardName.Empty(); // a standard that is gone
        }
        ordered.push_back(std::move(entry));
    }
    m_entries = std::move(ordered);

    if (series && !singleFound) {
        auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PMW_IS_SINGLE));
        // With exactly one candidate in a series it is chosen for the user; with more, the blank
        // item stays selected.
        if (m_single.IsEmpty() && combo != nullptr) {
            if (combo->GetCount() == 2) {
                combo->SetCurSel(1);
                combo->GetLBText(1, m_single);
            } else {
                combo->SetCurSel(0);
                m_single.Empty();
            }
        }
        singleFound = true;
    }
    // The mode is derived only as long as none has been chosen, so coming back to the page keeps
    // the user's choice. Several standards outweigh a single one, as singleFound may be set as
    // well.
    if (m_nMode == kNotChosen)
        m_nMode = multipleFound ? kPerComponent : singleFound ? kOneForAll : kNone;
    // Also rebinds the table through DoDataExchange; its rows still point to the entries replaced
    // above.
    UpdateData(FALSE);
}

// In a series a standard is required, so Next is held back while the single choice is blank.
void PMWizardInternalStds::OfferButtons()
{
    const bool blocked = m_pSheet->m_bSeries && m_nMode == kOneForAll && m_single.IsEmpty();
    SetButtons(blocked ? PSWIZB_BACK : PSWIZB_BACK | PSWIZB_NEXT);
}

void PMWizardInternalStds::ShowModeControls()
{
    ShowControl(IDC_PMW_IS_SINGLE, m_nMode == kOneForAll);
    ShowControl(IDC_PMW_IS_SINGLE_LABEL, m_nMode == kOneForAll);
    ShowControl(IDC_PMW_IS_TABLE, m_nMode == kPerComponent);
    ShowControl(IDC_PMW_IS_TABLE_LABEL, m_nMode == kPerComponent);
}

void PMWizardInternalStds::BindRows()
{
    TableControl* table = Table();
    if (table == nullptr)
        return;
    std::vector<void*> rows;
    for (const auto& entry : m_entries)
        rows.push_back(entry.get());
    // The table gets plain pointers while m_entries keeps ownership. They stay valid if the vector
    // moves its elements, but not once an entry is destroyed.
    table->SetRows(std::move(rows));
}

BOOL PMWizardInternalStds::OnSetActive()
{
    if (m_pSheet == nullptr)
        return PMWizardPage::OnSetActive();
    FillSingleCombo();
    Synchronise();
    OfferButtons();
    ShowModeControls();
    const BOOL result = PMWizardPage::OnSetActive();
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PMW_IS_SINGLE));
    // The list is empty only for a series with nothing on its second channel; the user is told so
    // and can only go back.
    if (!m_pSheet->m_bSeries || (combo != nullptr && combo->GetCount() > 0)) {
        SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    } else {
        AfxMessageBox(Resources::string(IDS_PMW_IS_NO_SECOND_CHANNEL) + Resources::string(IDS_PMW_IS_NO_SECOND_CHANNEL_2),
                      MB_OK);
        SetButtons(PSWIZB_BACK);
    }
    return result;
}

// The table needs no step for saving, as its cells write straight into the entries. DDX_Radio
// works with the button's position in the group, so the mode values have to follow the order of
// the radio buttons.
void PMWizardInternalStds::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PMW_IS_MODE_NONE, m_nMode);
    if (!pDX->m_bSaveAndValidate)
        BindRows();
    VekDDX_Combo(pDX, IDC_PMW_IS_SINGLE, m_single);
}

// The text is taken from the selected list item, because at CBN_SELCHANGE the combo's window text
// can still be the former choice.
void PMWizardInternalStds::OnSingleChosen()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PMW_IS_SINGLE));
    m_single.Empty();
    if (combo != nullptr && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), m_single);
    OfferButtons();
}

void PMWizardInternalStds::OnModeClicked()
{
    // Brings the clicked button into m_nMode, which ShowModeControls reads.
    UpdateData(TRUE);
    ShowModeControls();
}

// Gives the message for the first conflict found, or an empty text if the table can be accepted.
// Rows are reported counting from 1: if row 1 (A) uses B and row 2 (B) uses C, row 2 is named.
CString PMWizardInternalStds::Refusal() const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const MultiStdEntry& entry = *m_entries[i];
        if (entry.standard.IsEmpty())
            continue;
        if (sameStandardName(entry.standard, entry.component))
            return Resources::format(IDS_PMW_IS_CHAINED, int(i + 1));
        // A standard is quantitated by itself: it cannot have a standard of its own.
        for (size_t j = 0; j < m_entries.size(); ++j) {
            if (!sameStandardName(m_entries[j]->component, entry.standard))
                continue;
            if (!m_entries[j]->standard.IsEmpty())
                return Resources::format(IDS_PMW_IS_CHAINED, int(j + 1));
            break;
        }
    }
    return CString();
}

// Every component is written in every mode, so no standard survives from a former choice. With one
// for all, the standard itself gets an empty name, which keeps it from referring to itself.
void PMWizardInternalStds::WriteBack()
{
    for (Component& c : m_pSheet->m_decoded.components) {
        switch (m_nMode) {
        case kOneForAll: c.internalStandardName = c.name == m_single ? CString() : m_single; break;
        case kPerComponent: {
            c.internalStandardName.Empty();
            for (const auto& entry : m_entries)
                if (entry->component == c.name) {
                    c.internalStandardName = entry->standard;
                    break;
                }
            break;
        }
        default: c.internalStandardName.Empty(); break;
        }
    }
}

// The components are written only after all checks have passed; a refusal returns -1 and keeps the
// wizard on this page.
LRESULT PMWizardInternalStds::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    if (m_nMode == kOneForAll && m_single.IsEmpty()) {
        AfxMessageBox(Resources::string(IDS_PMW_IS_NONE_CHOSEN), MB_OK | MB_ICONERROR);
        return -1;
    }
    if (m_nMode == kPerComponent) {
        if (const CString refusal = Refusal(); !refusal.IsEmpty()) {
            MessageBox(refusal, Resources::string(IDS_PMW_IS_CAPTION), MB_ICONERROR);
            return -1;
        }
    }
    WriteBack();
    return 0;
}

// Saves the controls into the page's state but does not call WriteBack, so choices made here do
// not reach the components on the way back.
LRESULT PMWizardInternalStds::OnWizardBack()
{
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}
