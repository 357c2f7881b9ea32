/*
 * Shows the preferences record in the dialog's controls and writes them back through one field
 * map, which serves both directions. Plates and syringes are outside that map: their buttons open
 * dialogs of their own and copy the results into the record on OK. The document is only read, to
 * decide which controls are enabled and whether plates are required, and it may be null.
 */
#include "CPreferences.h"

#include "CDrummelinDoc.h"
#include "DrummelinPrefs.h"

#include <base/data/Environment.h>
#include <base/ui/FieldExchange.h>
#include <dialogs/GCSampleSetInfoDlg.h>
#include <dialogs/PlateDlg.h>
#include <dialogs/SelectPrinterDlg.h>
#include <framework/ui/windows/CComboBox.h>
#include <model/data/Method.h>
#include <resources/wizard_ids.h>
#include <vector>

BEGIN_MESSAGE_MAP(CPreferences, MDialog)
ON_BN_CLICKED(IDC_PREFS_CHOOSE_PRINTER, &CPreferences::OnChoosePrinter)
ON_BN_CLICKED(IDC_PREFS_PLATES, &CPreferences::OnPlates)
ON_BN_CLICKED(IDC_PREFS_GC_SYRINGES, &CPreferences::OnGCSyringes)
END_MESSAGE_MAP()

namespace {

// Each row ties a control to a field id of the preferences record. A control missing here is
// neither filled nor read back by the exchange.
const IdMap kPreferencesMap[] = {
    {IDC_PREFS_PRINTER, 21730, 0},
    {IDC_PREFS_RUN_TIME, 21731, 10.0},
    {IDC_PREFS_RUN_VALUE, 21732, 1.0},
    {IDC_PREFS_DUAL_TOWER, 21729, 0},
    {IDC_PREFS_TEXT1, 21733, 0},
    {IDC_PREFS_TEXT2, 21734, 0},
    {IDC_PREFS_TEXT3, 22054, 0},
    {IDC_PREFS_PRESSURE_UNIT, 22515, 0},
    {IDC_PREFS_DUAL_TOWER_A7890, 23254, 0},
};

// An empty first entry (no method), then the names.
void fillMethodNames(CComboBox* combo, const std::vector<CString>& names)
{
    // The cast at the call gives null for a control that is absent or no combo box.
    if (combo == nullptr)
        return;
    combo->AddString("");
    for (const CString& name : names)
        combo->AddString(name);
}

void enableControls(CWnd& dialog, std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids) {
        if (CWnd* control = dialog.GetDlgItem(id))
            control->EnableWindow(enable);
    }
}

} // namespace

CPreferences::CPreferences(CDrummelinDoc* document, DrummelinPrefs& prefs, CWnd* parent)
    : MDialog(IDD_RUN_PREFERENCES, parent), m_pDocument(document), m_prefs(prefs)
{
}

BOOL CPreferences::OnInitDialog()
{
    // The lists are filled before the base call, because that call runs the data exchange and a
    // stored method name can be selected only if its entry is already there.
    std::vector<CString> instrumentMethods;
    Method::Names(Method::kInstrumentMethod, instrumentMethods);
    fillMethodNames(dynamic_cast<CComboBox*>(GetDlgItem(IDC_PREFS_TEXT1)), instrumentMethods);
    fillMethodNames(dynamic_cast<CComboBox*>(GetDlgItem(IDC_PREFS_TEXT3)), instrumentMethods);
    // The system's defaults carry no name list yet: the empty entry only.
    fillMethodNames(dynamic_cast<CComboBox*>(GetDlgItem(IDC_PREFS_TEXT2)), {});

    MDialog::OnInitDialog();

    // Without a document both flags are false, and both dual-tower choices are disabled.
    const bool allType32 = m_pDocument != nullptr && m_pDocument->allConfigsType32 != 0;
    const bool a7890 = m_pDocument != nullptr && m_pDocument->hasA7890 != 0;
    enableControls(*this, {IDC_PREFS_DUAL_TOWER, IDC_PREFS_DUAL_TOWER_NOTE}, allType32);
    enableControls(*this, {IDC_PREFS_DUAL_TOWER_A7890, IDC_PREFS_DUAL_TOWER_A7890_NOTE}, a7890);
    // Hiding does not take the run value out of the field map, so its control still carries the
    // stored value through the exchange.
    if (Environment::IsTolvane2()) {
        for (const int id : {IDC_PREFS_RUN_VALUE_LABEL, IDC_PREFS_GC_SYRINGES, IDC_PREFS_GC_NOTE,
                             IDC_PREFS_RUN_VALUE, IDC_PREFS_RUN_VALUE_UNIT}) {
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
        }
    }
    return TRUE;
}

void CPreferences::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // The direction comes from pDX: record to controls when the dialog opens, controls to record
    // on OK.
    DDX_Fields(pDX, &m_prefs, DrummelinPrefs::GetFieldDefs(), kPreferencesMap);
}

void CPreferences::OnChoosePrinter()
{
    SelectPrinterDlg printers(m_prefs.printer, this);
    if (printers.DoModal() != IDOK)
        return;
    // Both the record and the control must change. The printer is in the field map, so on OK the
    // control's text is written to the record, and an old text there would undo the choice.
    m_prefs.printer = printers.GetPrinter();
    SetDlgItemText(IDC_PREFS_PRINTER, m_prefs.printer);
}

void CPreferences::OnPlates()
{
    // Without a document, plates count as not required.
    const bool required = m_pDocument != nullptr && m_pDocument->platesRequired != 0;
    PlateDlg plates(m_prefs.plateLayouts, required, this);
    if (plates.DoModal() == IDOK)
        m_prefs.plateLayouts = plates.GetLayouts();
}

void CPreferences::OnGCSyringes()
{
    // The syringe dialog holds its options as integers: true goes in as 1 and false as 0, and on
    // the way back only exactly 1 is true.
    GCSampleSetInfoDlg syringes(this);
    syringes.syringeOption = m_prefs.gcSyringeOption ? 1 : 0;
    syringes.frontSize = m_prefs.frontSyringeSize;
    syringes.frontOption = m_prefs.frontSyringeOption ? 1 : 0;
    syringes.rearSize = m_prefs.rearSyringeSize;
    syringes.rearOption = m_prefs.rearSyringeOption ? 1 : 0;
    // Cancel returns before the first assignment, so the five values change together or not at
    // all.
    if (syringes.DoModal() != IDOK)
        return;
    m_prefs.gcSyringeOption = syringes.syringeOption == 1;
    m_prefs.frontSyringeSize = syringes.frontSize;
    m_prefs.frontSyringeOption = syringes.frontOption == 1;
    m_prefs.rearSyringeSize = syringes.rearSize;
    m_prefs.rearSyringeOption = syringes.rearOption == 1;
}
