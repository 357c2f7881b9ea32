// The audit-trail records of one stored version of a method, one line each, oldest first.
#pragma once

#include <base/data/FieldDefs.h>
#include <base/ui/MDialog.h>
#include <vector>

class Method;

class AuditTrailDialog : public MDialog
{
public:
    AuditTrailDialog(const Method& method, CWnd* parent);

    BOOL OnInitDialog() override;
    // Prints the trail under the dialog's title: a run of selected lines alone.
    void OnPrint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct Line
    {
        CString text;
    };
    const Method& m_method;
    FieldDefs m_columns;
    std::vector<Line> m_lines;
};
