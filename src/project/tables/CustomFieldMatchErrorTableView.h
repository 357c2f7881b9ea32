// The list of custom fields that differ between copied objects and the project they are pasted into: the
// field's name in the copy, its name in the project, and what the difference means for the values.
#pragma once

#include "CustomFieldMismatch.h"

#include <base/data/FieldDefs.h>
#include <views/PrintingTableView.h>

class CustomFieldMatchErrorTableView : public PrintingTableView
{
    DECLARE_DYNCREATE(CustomFieldMatchErrorTableView)
public:
    CustomFieldMatchErrorTableView();
    ~CustomFieldMatchErrorTableView() override;

    // The fields compared; set before the initial update, which builds the rows for the document's kinds.
    void SetComparison(const CustomFieldComparison* comparison) { m_comparison = comparison; }
    void OnInitialUpdate() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct Row
    {
        CString archivedName;
        CString projectName;
        CString problem;
    };
    const CustomFieldComparison* m_comparison = nullptr;
    FieldDefs m_columns;
    std::vector<Row> m_rows;
};
