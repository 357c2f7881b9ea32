/*
 * Offers the ways to pick a report method and keeps the preselected one in step with what is
 * stored. The constructor takes the last choice from the document, and OnInitDialog labels the
 * buttons, disables choices whose method is not found and moves the preselection on. The results
 * stay in the dialog's members for the getters; the document is only asked, not changed, by direct
 * assignment here.
 */
#include "COpenRptDlg.h"

#include "CRptDoc.h"
#include <base/data/Environment.h>
#include <base/data/SqlCursor.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/Method.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>
#include <resources/reviewdoc_ids.h>

BEGIN_MESSAGE_MAP(COpenRptDlg, MDialog)
ON_BN_CLICKED(IDC_REPORT_CHOICE_METHOD_SET, &COpenRptDlg::OnChoiceClicked)
ON_BN_CLICKED(IDC_REPORT_CHOICE_DEFAULT, &COpenRptDlg::OnChoiceClicked)
ON_BN_CLICKED(IDC_REPORT_CHOICE_BUILD, &COpenRptDlg::OnChoiceClicked)
ON_BN_CLICKED(IDC_REPORT_CHOICE_LIST, &COpenRptDlg::OnChoiceClicked)
ON_BN_CLICKED(IDC_REPORT_CHOICE_CURRENT, &COpenRptDlg::OnChoiceClicked)
END_MESSAGE_MAP()

namespace {

// " name" for a name, "" without one.
CString blankBefore(const CString& name)
{
    // The blank belongs to the name, so a label without a name gets no stray space: "Blend" gives
    // " Blend", an empty name gives "".
    return name.IsEmpty() ? CString() : CString(" ") + name;
}

} // namespace

// The document is read already in the initializer list, so it must not be null, and it must
// outlive the dialog.
COpenRptDlg::COpenRptDlg(CRptDoc* document, CWnd* parent)
    : MDialog(IDD_OPEN_REPORT_METHOD, parent), m_document(document), m_choice(document->openChoice),
      m_chosenName(document->chosenMethodName)
{
}

bool COpenRptDlg::ReportMethodExists(const CString& name)
{
    // Such names are answered without a query.
    if (name.IsEmpty() || name.GetLength() > Method::kMaxNameLength)
        return false;
    SqlCursor cursor(false);
    // Both calls return 0 on success, so a failed query counts as "does not exist", just like an
    // empty result.
    return cursor.Execute(QStringLiteral("SELECT NAME FROM METHOD WHERE NAME = :name AND TYPE = 3 AND REMOVED = 0"),
                          {{"name", name.toQString()}}) == 0 &&
           cursor.Fetch() == 0;
}

void COpenRptDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPORT_METHOD_LIST, m_list);
    // The radio index is used directly as a Choice value, so the buttons must keep the order of
    // that enum.
    DDX_Radio(pDX, IDC_REPORT_CHOICE_METHOD_SET, m_choice);
    DDX_CBString(pDX, IDC_REPORT_METHOD_LIST, m_chosenName);
}

BOOL COpenRptDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    // Kept to see at the end whether the fallbacks below changed the choice the buttons already
    // show.
    const int remembered = m_choice;
    CString methodSetName;
    const bool listed = m_document->FindMethodSetReportMethod(methodSetName, m_methodSetReportMethod);

    CWnd* methodSet = GetDlgItem(IDC_REPORT_CHOICE_METHOD_SET);
    methodSet->SetWindowText(Resources::format(IDS_REPORT_CHOICE_METHOD_SET, blankBefore(m_methodSetReportMethod),
                                               blankBefore(methodSetName)));
    // The fallbacks run in the order of the choices, so one can lead to the next: with neither
    // method stored, a remembered 0 becomes 1 here and 2 in the default check.
    if (methodSetName.IsEmpty() || !ReportMethodExists(m_methodSetReportMethod)) {
        methodSet->EnableWindow(FALSE);
        if (m_choice == kMethodSetMethod)
            m_choice = kDefaultMethod;
    }

    const CString defaultName = Resources::string(IDS_TEMPLATE_METHOD_SET);
    CWnd* defaultChoice = GetDlgItem(IDC_REPORT_CHOICE_DEFAULT);
    defaultChoice->SetWindowText(Resources::format(IDS_REPORT_CHOICE_DEFAULT, blankBefore(defaultName)));
    if (defaultName.IsEmpty() || !ReportMethodExists(defaultName)) {
        defaultChoice->EnableWindow(FALSE);
        if (m_choice == kDefaultMethod)
            m_choice = kBuiltMethod;
    }

    std::vector<CString> names;
    Method::Names(Method::kReportMethod, names);
    for (const CString& name : names)
        m_list.AddString(name);
    if (!names.empty()) {
        if (m_chosenName.IsEmpty())
            m_chosenName = names.front();
        m_list.SelectString(-1, m_chosenName);
    } else {
        GetDlgItem(IDC_REPORT_CHOICE_LIST)->EnableWindow(FALSE);
        m_list.EnableWindow(FALSE);
        if (m_choice == kListedMethod)
            m_choice = kCurrentMethod;
    }

    CWnd* current = GetDlgItem(IDC_REPORT_CHOICE_CURRENT);
    if (Environment::IsTolvane2()) {
        current->EnableWindow(FALSE);
        current->ShowWindow(SW_HIDE);
    } else {
        current->SetWindowText(
            Resources::format(IDS_REPORT_CHOICE_CURRENT, blankBefore(m_document->GetMethod().GetName())));
    }
    // This overrides the remembered choice and the fallbacks above.
    if (!listed)
        m_choice = kBuiltMethod;
    if (!listed || m_choice != remembered)
        UpdateData(FALSE);
    // Set last, after the choice is final. With no names the choice is no longer kListedMethod, so
    // the list stays disabled.
    m_list.EnableWindow(m_choice == kListedMethod);
    return TRUE;
}

void COpenRptDlg::OnChoiceClicked()
{
    // Asks the button itself, because m_choice is not updated by a click.
    const auto* listed = static_cast<CButton*>(GetDlgItem(IDC_REPORT_CHOICE_LIST));
    m_list.EnableWindow(listed != nullptr && listed->GetCheck() == BST_CHECKED);
}
