/*
 * Lists the audit-trail texts of one method version in a single read-only column and prints them.
 * OnInitDialog copies the texts into m_lines and gives the table pointers to those elements, so
 * m_lines must not change while the table shows them. The method is held by reference and has to
 * outlive the dialog.
 */
#include "AuditTrailDialog.h"

#include "TablePrintJob.h"

#include <cstddef>
#include <model/data/Method.h>
#include <model/data/MethodAudit.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <views/TableControl.h>

BEGIN_MESSAGE_MAP(AuditTrailDialog, MDialog)
ON_BN_CLICKED(IDC_METHOD_AUDIT_TRAIL_PRINT, &AuditTrailDialog::OnPrint)
END_MESSAGE_MAP()

namespace {

constexpr int kLineWidth = 250;

} // namespace

AuditTrailDialog::AuditTrailDialog(const Method& method, CWnd* parent)
    : MDialog(IDD_METHOD_AUDIT_TRAIL, parent), m_method(method)
{
    TableControl::Register();
}

BOOL AuditTrailDialog::OnInitDialog()
{
    // For version 3 of a method the title ends in the method's name and "(3)". OnPrint reads this
    // title back as its heading.
    SetWindowText(Resources::string(IDS_METHOD_AUDIT_TRAIL_TITLE) + ": " + m_method.GetName() + " (" +
                  CString(QString::number(m_method.GetVersion())) + ")");
    std::vector<CString> texts;
    MethodAudit::Texts(m_method.GetName(), m_method.Kind(), m_method.GetId(), texts);
    for (const CString& text : texts)
        m_lines.push_back({text});
    // The table gets untyped row pointers, so the column finds its text by the byte offset inside
    // Line.
    FieldCString column(IDS_METHOD_AUDIT_TRAIL_TITLE, kLineWidth, int(offsetof(Line, text)));
    column.readOnly = true;
    m_columns.Append(column);
    if (auto* table = DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_METHOD_AUDIT_TRAIL_TABLE))) {
        table->Table().SetCols(m_columns);
        std::vector<void*> rows;
        // Pointers are taken only after the last push_back, since a growing vector moves its
        // elements.
        for (Line& line : m_lines)
            rows.push_back(&line);
        table->SetRows(std::move(rows));
    }
    const BOOL result = MDialog::OnInitDialog();
    if (CWnd* print = GetDlgItem(IDC_METHOD_AUDIT_TRAIL_PRINT))
        print->EnableWindow(m_lines.empty() ? FALSE : TRUE);
    return result;
}

void AuditTrailDialog::OnPrint()
{
    auto* table = DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_METHOD_AUDIT_TRAIL_TABLE));
    // Tested here as well as by the button's state, as the method is public.
    if (table == nullptr || table->Table().NumRows() == 0)
        return;
    CString title;
    GetWindowText(title);
    TablePrintJob::Print(table->Table(), title, this);
}
