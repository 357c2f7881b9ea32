/*
 * Runs the two property pages and the sheet that holds them. The pages write straight into the
 * RptMethod and SnapDef they were given by reference, through DoDataExchange. OnApply on either
 * page then calls the sheet's Apply, which sends the method to the document's views as a hint; the
 * snap settings travel beside it through ReportUndoStacks::editedSnap, set for the sheet's
 * lifetime. The edits hold text with units, so spins, checks and saving all read the number back
 * out of that text.
 */
#include "RptPropSheet.h"

#include "CRptDoc.h"
#include "CUndoObj.h"
#include "ReportHints.h"
#include <base/data/ProjectContext.h>
#include <cmath>
#include <cstdlib>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CSpinButtonCtrl.h>
#include <model/data/RptMethod.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>

IMPLEMENT_DYNAMIC(CPSMth, MPropertyPage)
IMPLEMENT_DYNAMIC(CPSSnap, MPropertyPage)
IMPLEMENT_DYNAMIC(RptPropSheet, MPropertySheet)

BEGIN_MESSAGE_MAP(CPSMth, MPropertyPage)
ON_NOTIFY(UDN_DELTAPOS, IDC_RPT_WIDTH_SPIN, &CPSMth::OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_RPT_HEIGHT_SPIN, &CPSMth::OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_RPT_MARGIN_LEFT_SPIN, &CPSMth::OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_RPT_MARGIN_RIGHT_SPIN, &CPSMth::OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_RPT_MARGIN_TOP_SPIN, &CPSMth::OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_RPT_MARGIN_BOTTOM_SPIN, &CPSMth::OnSpin)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPSSnap, MPropertyPage)
ON_NOTIFY(UDN_DELTAPOS, IDC_SNAP_COLUMNS_SPIN, &CPSSnap::OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_SNAP_ROWS_SPIN, &CPSSnap::OnSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_GRID_WIDTH_SPIN, &CPSSnap::OnSpin)
END_MESSAGE_MAP()

namespace {

constexpr int kSignOffRight = 95;
constexpr int kSecondHeaderRight = 136;

// Without a current project context the answer is no, so the controls that depend on a privilege
// stay disabled.
bool userHas(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

// An edit with its spin, the method value it shows (inches) and its limits.
struct InchField
{
    int edit;
    int spin;
    // The pointer to member lets one table serve loading, saving and stepping. The member holds
    // thousandths while the limits are in inches: 8.5 in the edit is 8500 in the method.
    int RptMethod::*value;
    double lowest;
    double highest;
};

const InchField kInchFields[] = {
    {IDC_RPT_WIDTH, IDC_RPT_WIDTH_SPIN, &RptMethod::customWidth, 1.0, 17.0},
    {IDC_RPT_HEIGHT, IDC_RPT_HEIGHT_SPIN, &RptMethod::customHeight, 1.0, 17.0},
    {IDC_RPT_MARGIN_LEFT, IDC_RPT_MARGIN_LEFT_SPIN, &RptMethod::marginLeft, 0.0, 17.0},
    {IDC_RPT_MARGIN_RIGHT, IDC_RPT_MARGIN_RIGHT_SPIN, &RptMethod::marginRight, 0.0, 17.0},
    {IDC_RPT_MARGIN_TOP, IDC_RPT_MARGIN_TOP_SPIN, &RptMethod::marginTop, 0.0, 17.0},
    {IDC_RPT_MARGIN_BOTTOM, IDC_RPT_MARGIN_BOTTOM_SPIN, &RptMethod::marginBottom, 0.0, 17.0},
};

// Paper sizes as the page shows them: inches, or millimetres for the metric papers.
struct PaperShown
{
    double width;
    double height;
    bool millimetres;
};
// The order is shared with kPaperNames, and the list position is what m_method.paper stores, so
// neither array can be reordered alone. "Custom" comes last and has no entry here, which is how
// ShowSize tells it apart.
constexpr PaperShown kPapers[] = {{8.5, 11, false}, {8.5, 14, false}, {11, 17, false}, {210, 297, true}, {297, 420, true}};
const char* const kPaperNames[] = {"Letter", "Legal", "Tabloid", "A4", "A3", "Custom"};
const char* const kPenStyles[] = {"Solid", "Dash", "Dot", "Dash-dot", "Dash-dot-dot"};

double numberIn(CWnd& page, int edit)
{
    CString text;
    page.GetDlgItemText(edit, text);
    // atof skips leading blanks and stops at the unit, so the page's own text reads back: 8.50"
    // gives 8.5 and "210 mm" gives 210. Text without a leading number gives 0.
    return std::atof(text.GetString());
}

void stepEdit(CWnd& page, int edit, int delta, double step, double lowest, double highest, const char* format)
{
    // The sum is limited, not the text before it: 16.95 plus one step of 0.1 becomes 17, and an
    // empty width counts as 0 and comes out at its lowest value, 1.
    const double value = std::clamp(numberIn(page, edit) + delta * step, lowest, highest);
    CString text;
    text.Format(format, value);
    page.SetDlgItemText(edit, text);
}

} // namespace

// ---------------------------------------------------------------------------------------------------

CPSMth::CPSMth(RptMethod& method) : CPSMth(IDD_RPT_PAGE, method) {}

CPSMth::CPSMth(UINT templateId, RptMethod& method) : MPropertyPage(templateId), m_method(method) {}

CString CPSMth::SizeText(double value, bool millimetres)
{
    CString text;
    text.Format(millimetres ? "%7.0lf mm" : "%8.2lf\"", value);
    return text;
}

int CPSMth::Thousandths(double inches)
{
    // 0.29 × 1000 is 289.999…: a hair more keeps it 290 while 8.4999 still gives 8499.
    return int(std::trunc(inches * 1000.0 + (inches >= 0 ? 1e-7 : -1e-7)));
}

BOOL CPSMth::OnInitDialog()
{
    // The names go in before the base call, because that call runs the data exchange, which
    // selects a list entry by index and needs the entries to be there.
    if (auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_RPT_PAPER)))
        for (const char* name : kPaperNames)
            paper->AddString(name);
    const BOOL result = MPropertyPage::OnInitDialog();
    UpdateEnabling();
    ShowSize();
    // Set last, so that the notifications caused by filling the controls above do not mark the
    // page as modified.
    m_ready = true;
    return result;
}

void CPSMth::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_RPT_PAPER, m_method.paper);
    DDX_Check(pDX, IDC_RPT_PRINTER_PAPER, m_method.overridePaper);
    DDX_Check(pDX, IDC_RPT_PRINTER_ORIENTATION, m_method.overrideOrientation);
    DDX_Radio(pDX, IDC_RPT_PORTRAIT, m_method.rotated);
    // The method counts scopes from 1 and the radio group from 0: scope 1 is the first button, and
    // the second button is stored as 2.
    int scope = m_method.entryScope - 1;
    DDX_Radio(pDX, IDC_RPT_SCOPE_OBJECT, scope);
    m_method.entryScope = scope + 1;
    // A page built on another template through the protected constructor may lack this check box;
    // the method's value then stays as it is.
    if (GetDlgItem(IDC_RPT_SECOND_HEADER) != nullptr)
        DDX_Check(pDX, IDC_RPT_SECOND_HEADER, m_method.useSecondHeaderFooter);
    int signOff = m_method.signOffRequired;
    DDX_Check(pDX, IDC_RPT_SIGN_OFF, signOff);
    // Only a sign-off administrator changes the switch, whatever reached the check box.
    if (userHas(kSignOffRight))
        m_method.signOffRequired = signOff;

    // Uses the paper and override exchanged just above, so on saving it follows the user's new
    // choice and not the earlier one.
    const bool customSize = m_method.paper == RptMethod::kCustom && !m_method.overridePaper;
    for (const InchField& field : kInchFields) {
        const bool isSize = field.value == &RptMethod::customWidth || field.value == &RptMethod::customHeight;
        if (!pDX->m_bSaveAndValidate) {
            // Width and height are left out when loading, because their text depends on the chosen
            // paper; ShowSize writes them once the list has its selection.
            if (!isSize) {
                CString text;
                text.Format("%5.2f", (m_method.*field.value) / 1000.0);
                SetDlgItemText(field.edit, text);
            }
            continue;
        }
        // A standard paper shows its own size: the custom one stays as it was.
        if (isSize && !customSize)
            continue;
        const double inches = numberIn(*this, field.edit);
        // Both limits themselves are accepted. On a value outside them the edit is prepared for
        // correction and Fail leaves the exchange by an exception, so the assignment below is not
        // reached.
        if (inches < field.lowest || inches > field.highest) {
            AfxMessageBox(Resources::format(IDS_LAYOUT_VALUE_RANGE, field.lowest, field.highest));
            pDX->PrepareEditCtrl(field.edit);
            pDX->Fail();
        }
        m_method.*field.value = Thousandths(inches);
    }
}

void CPSMth::UpdateEnabling()
{
    // Reads the controls and not m_method, which does not have a fresh click until the next data
    // exchange.
    const bool printerPaper = IsDlgButtonChecked(IDC_RPT_PRINTER_PAPER) != 0;
    auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_RPT_PAPER));
    const bool custom = paper != nullptr && paper->GetCurSel() == RptMethod::kCustom;
    const auto enable = [this](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(on);
    };
    enable({IDC_RPT_PAPER, IDC_RPT_PAPER_LABEL}, !printerPaper);
    enable({IDC_RPT_WIDTH_LABEL, IDC_RPT_WIDTH, IDC_RPT_WIDTH_SPIN, IDC_RPT_HEIGHT_LABEL, IDC_RPT_HEIGHT,
            IDC_RPT_HEIGHT_SPIN},
           !printerPaper && custom);
    enable({IDC_RPT_PORTRAIT, IDC_RPT_LANDSCAPE}, IsDlgButtonChecked(IDC_RPT_PRINTER_ORIENTATION) == 0);
    enable({IDC_RPT_SIGN_OFF, IDC_RPT_SIGN_OFF_NOTE}, userHas(kSignOffRight));
    enable({IDC_RPT_SECOND_HEADER}, userHas(kSecondHeaderRight));
}

void CPSMth::ShowSize()
{
    auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_RPT_PAPER));
    const int index = paper != nullptr ? paper->GetCurSel() : -1;
    // Custom, and also a list without a selection (-1), falls to the other branch and shows the
    // method's own size, turned from thousandths to inches: 8500 shows as 8.50".
    if (index >= 0 && index < int(std::size(kPapers))) {
        SetDlgItemText(IDC_RPT_WIDTH, SizeText(kPapers[index].width, kPapers[index].millimetres));
        SetDlgItemText(IDC_RPT_HEIGHT, SizeText(kPapers[index].height, kPapers[index].millimetres));
    } else {
        SetDlgItemText(IDC_RPT_WIDTH, SizeText(m_method.customWidth / 1000.0, false));
        SetDlgItemText(IDC_RPT_HEIGHT, SizeText(m_method.customHeight / 1000.0, false));
    }
}

void CPSMth::RewriteSize(int editId)
{
    // Puts typed text into the page's form when the edit loses the focus: 9 becomes 9.00". Inches
    // are always right here, as the size edits are enabled for the custom paper only.
    SetDlgItemText(editId, SizeText(numberIn(*this, editId), false));
}

BOOL CPSMth::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Until OnInitDialog is done, notifications go to the base class alone.
    if (m_ready) {
        if (id == IDC_RPT_PAPER && code == CBN_SELCHANGE) {
            SetModified();
            UpdateEnabling();
            ShowSize();
        } else if ((id == IDC_RPT_PRINTER_PAPER || id == IDC_RPT_PRINTER_ORIENTATION) && code == BN_CLICKED) {
            SetModified();
            UpdateEnabling();
        } else if ((id == IDC_RPT_WIDTH || id == IDC_RPT_HEIGHT) && code == EN_KILLFOCUS) {
            RewriteSize(id);
        } else if (code == EN_CHANGE || code == BN_CLICKED) {
            SetModified();
        }
    }
    return MPropertyPage::OnCommand(wParam, lParam);
}

void CPSMth::OnSpin(NMHDR* header, LRESULT* result)
{
    const auto* spin = reinterpret_cast<const NMUPDOWN*>(header);
    // One handler serves all six spins; the id of the sender finds the row, which gives the edit
    // and its limits. Sizes keep the inch mark when rewritten, margins are plain numbers.
    for (const InchField& field : kInchFields)
        if (int(header->idFrom) == field.spin) {
            const bool isSize = field.edit == IDC_RPT_WIDTH || field.edit == IDC_RPT_HEIGHT;
            stepEdit(*this, field.edit, spin->iDelta, 0.1, field.lowest, field.highest, isSize ? "%8.2lf\"" : "%5.2f");
        }
    *result = 1; // the edit carries the value
}

BOOL CPSMth::OnApply()
{
    // The cast gives null when the page sits in some other kind of sheet; there is then nothing to
    // notify and the page still reports success.
    if (auto* sheet = dynamic_cast<RptPropSheet*>(GetMSheet()))
        sheet->Apply();
    SetModified(FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------

CPSSnap::CPSSnap(SnapDef& snap) : MPropertyPage(IDD_RPT_SNAP), m_snap(snap) {}

BOOL CPSSnap::OnInitDialog()
{
    if (auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_GRID_STYLE)))
        for (const char* name : kPenStyles)
            styles->AddString(name);
    const BOOL result = MPropertyPage::OnInitDialog();
    // The ranges set here are repeated in DoDataExchange and OnSpin, so a changed limit has to be
    // changed in all three places.
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SNAP_COLUMNS_SPIN)))
        spin->SetRange32(1, 250);
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SNAP_ROWS_SPIN)))
        spin->SetRange32(1, 7500);
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_GRID_WIDTH_SPIN)))
        spin->SetRange32(0, 10);
    UpdateEnabling();
    return result;
}

void CPSSnap::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    // Everything is read first and written only when all of it is in range.
    int mode = m_snap.m_values[0];
    int style = m_snap.m_values[1];
    int pen = m_snap.m_values[2];
    int width = m_snap.m_values[3];
    // The five grids start at index 6 with two values each, so the fifth, which the user edits
    // here, is at 6 + 2 × 4 = 14 for columns and 15 for rows.
    int columns = m_snap.m_values[14];
    int rows = m_snap.m_values[15];
    DDX_Radio(pDX, IDC_SNAP_NONE, mode);
    DDX_Radio(pDX, IDC_GRID_POINTS, style);
    DDX_CBIndex(pDX, IDC_GRID_STYLE, pen);
    DDX_Text(pDX, IDC_SNAP_COLUMNS, columns);
    // The range checks leave by an exception when saving. With 20 columns and 8000 rows the second
    // check fails, and the 20 is not stored either.
    DDV_MinMaxInt(pDX, columns, 1, 250);
    DDX_Text(pDX, IDC_SNAP_ROWS, rows);
    DDV_MinMaxInt(pDX, rows, 1, 7500);
    DDX_Text(pDX, IDC_GRID_WIDTH, width);
    DDV_MinMaxInt(pDX, width, 0, 10);
    if (pDX->m_bSaveAndValidate) {
        m_snap.m_values[0] = mode;
        m_snap.m_values[1] = style;
        // The list gives -1 when nothing is selected; that is stored as 0, the first style.
        m_snap.m_values[2] = std::max(0, pen);
        m_snap.m_values[3] = width;
        m_snap.m_values[14] = columns;
        m_snap.m_values[15] = rows;
    }
}

void CPSSnap::UpdateEnabling()
{
    const bool user = IsDlgButtonChecked(IDC_SNAP_USER) != 0;
    for (int id : {IDC_SNAP_COLUMNS_LABEL, IDC_SNAP_COLUMNS, IDC_SNAP_COLUMNS_SPIN, IDC_SNAP_ROWS_LABEL, IDC_SNAP_ROWS,
                   IDC_SNAP_ROWS_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(user);
    const bool lines = IsDlgButtonChecked(IDC_GRID_LINES) != 0;
    for (int id : {IDC_GRID_STYLE_LABEL, IDC_GRID_STYLE, IDC_GRID_WIDTH_LABEL, IDC_GRID_WIDTH, IDC_GRID_WIDTH_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(lines);
}

BOOL CPSSnap::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        SetModified();
        // The enabling depends on radio buttons alone, so edits and list changes below need no
        // refresh.
        UpdateEnabling();
    } else if (code == EN_CHANGE || code == CBN_SELCHANGE) {
        SetModified();
    }
    return MPropertyPage::OnCommand(wParam, lParam);
}

void CPSSnap::OnSpin(NMHDR* header, LRESULT* result)
{
    const auto* spin = reinterpret_cast<const NMUPDOWN*>(header);
    // The message map sends three spins here, so the last case can only be the grid width. Its
    // lowest value is 0, where columns and rows start at 1.
    const int edit = header->idFrom == IDC_SNAP_COLUMNS_SPIN ? IDC_SNAP_COLUMNS
                   : header->idFrom == IDC_SNAP_ROWS_SPIN    ? IDC_SNAP_ROWS
                                                             : IDC_GRID_WIDTH;
    const int highest = edit == IDC_SNAP_COLUMNS ? 250 : edit == IDC_SNAP_ROWS ? 7500 : 10;
    stepEdit(*this, edit, spin->iDelta, 1.0, edit == IDC_GRID_WIDTH ? 0 : 1, highest, "%.0f");
    *result = 1;
}

BOOL CPSSnap::OnApply()
{
    if (auto* sheet = dynamic_cast<RptPropSheet*>(GetMSheet()))
        sheet->Apply();
    SetModified(FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------------

namespace {
// Shared by all sheets of the process and not stored, so a new run starts on the first page.
int lastPage = 0;
}

RptPropSheet::RptPropSheet(CRptDoc& document, RptMethod& method, SnapDef& snap, CWnd* owner, bool snapPage)
    : MPropertySheet(IDS_REPORT_PROPERTIES, owner, snapPage ? 1 : UINT(std::clamp(lastPage, 0, 1))),
      m_document(document), m_method(method), m_snap(snap),
      m_page(method), m_snapPage(snap)
{
    // The order fixes the page indexes: 0 is the page settings and 1 the snap page, as the start
    // index above and lastPage assume.
    AddPage(&m_page);
    AddPage(&m_snapPage);
    // Lets the views reach the snap settings under edit, which the hint sent by Apply does not
    // carry.
    ReportUndoStacks::Current().editedSnap = &m_snap;
}

RptPropSheet::~RptPropSheet()
{
    // The pointer refers to the caller's SnapDef, which need not outlive the sheet, so it is
    // withdrawn here.
    ReportUndoStacks::Current().editedSnap = nullptr;
}

void RptPropSheet::Apply()
{
    // The payload lives on the stack, which is enough because the views are updated before the
    // call returns. The null sender means that no view is left out.
    CHintPayload<RptMethod*> value(&m_method);
    m_document.UpdateAllViews(nullptr, reporthint::kApplyMethod, &value);
}

void RptPropSheet::OnDestroy()
{
    // Taken before the base class handles the destruction, while the sheet still has its active
    // page.
    lastPage = GetActiveIndex();
    MPropertySheet::OnDestroy();
}
