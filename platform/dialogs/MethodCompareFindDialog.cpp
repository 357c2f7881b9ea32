/*
 * Runs a find dialog on its own copies of the options, text and history, which the caller reads
 * back through the accessors after IDOK. OnInitDialog fills the combo and loads the fields; either
 * button leads to finish, which reads the fields, notes the action, updates the history and
 * closes. The caller's own history is untouched, so it must take History() to keep the new text.
 */
#include "MethodCompareFindDialog.h"

#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/audit_ids.h>
#include <resources/common_ids.h>

BEGIN_MESSAGE_MAP(MethodCompareFindDialog, MDialog)
ON_BN_CLICKED(IDC_COMPARE_FIND_NEXT, &MethodCompareFindDialog::OnFindNext)
ON_BN_CLICKED(IDC_COMPARE_FIND_MARK_ALL, &MethodCompareFindDialog::OnMarkAll)
ON_BN_CLICKED(IDC_COMPARE_FIND_ALL_COLUMNS, &MethodCompareFindDialog::OnAllColumns)
END_MESSAGE_MAP()

namespace {

// DDX_Check works on an int, so the bool goes through one in both directions.
void exchangeFlag(CDataExchange* pDX, int control, bool& flag)
{
    int value = flag ? 1 : 0;
    DDX_Check(pDX, control, value);
    flag = value != 0;
}

} // namespace

MethodCompareFindDialog::MethodCompareFindDialog(CWnd* parent, const MethodDiffSearchOptions& options,
                                                 const CString& text, const std::vector<CString>& history)
    : MDialog(IDD_METHOD_COMPARE_FIND, parent), m_options(options), m_text(text), m_history(history)
{
}

void MethodCompareFindDialog::Remember(std::vector<CString>& history, const CString& text)
{
    if (text.IsEmpty() || (!history.empty() && history.front() == text))
        return;
    // An entry that differs only in case gives way to the new spelling: "Flow", "pH" with "ph"
    // becomes "ph", "Flow".
    std::erase_if(history, [&](const CString& entry) { return entry.CompareNoCase(text) == 0; });
    history.insert(history.begin(), text);
    if (history.size() > kHistorySize)
        history.resize(kHistorySize);
}

BOOL MethodCompareFindDialog::OnInitDialog()
{
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_COMPARE_FIND_TEXT))) {
        for (const CString& entry : m_history)
            combo->AddString(entry);
    }
    // The history is in the combo before the base class runs the exchange that sets its text.
    // enableColumns comes after, since it reads the check box that the exchange sets.
    const BOOL result = MDialog::OnInitDialog();
    enableColumns();
    return result;
}

void MethodCompareFindDialog::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_COMPARE_FIND_TEXT, m_text);
    exchangeFlag(pDX, IDC_COMPARE_FIND_MATCH_CASE, m_options.matchCase);
    exchangeFlag(pDX, IDC_COMPARE_FIND_WHOLE_CELL, m_options.wholeCell);
    exchangeFlag(pDX, IDC_COMPARE_FIND_ALL_COLUMNS, m_options.allColumns);
    exchangeFlag(pDX, IDC_COMPARE_FIND_COLUMN1, m_options.column1);
    exchangeFlag(pDX, IDC_COMPARE_FIND_COLUMN2, m_options.column2);
    exchangeFlag(pDX, IDC_COMPARE_FIND_COLUMN3, m_options.column3);
}

void MethodCompareFindDialog::OnAllColumns()
{
    enableColumns();
}

void MethodCompareFindDialog::enableColumns()
{
    const bool all = IsDlgButtonChecked(IDC_COMPARE_FIND_ALL_COLUMNS) != 0;
    for (const int control : {IDC_COMPARE_FIND_COLUMN1, IDC_COMPARE_FIND_COLUMN2, IDC_COMPARE_FIND_COLUMN3}) {
        if (CWnd* box = GetDlgItem(control))
            box->EnableWindow(!all);
    }
}

void MethodCompareFindDialog::finish(Action action)
{
    // If the exchange fails the dialog stays open. Remember must come later, because m_text is
    // current only after the exchange.
    if (!UpdateData(TRUE))
        return;
    m_action = action;
    Remember(m_history, m_text);
    EndDialog(IDOK);
}
