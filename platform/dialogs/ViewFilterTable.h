// The query-by-example grid of one view filter: a column per column of the filter, a first row that gives
// columns a sort direction, then rows of conditions (all conditions of a row must hold, any row may).
// A condition is checked against its field as it is typed, so the filter never stores one that cannot
// run. Storing or removing the filter tells the document's other views (ViewFilterHints.h) with this
// table as the hint's object: they read its view type, last filter name and project. F1 shows the editor's
// help topic.
#pragma once

#include "ViewFilterHints.h"

#include <base/data/FieldDefs.h>
#include <model/data/ViewFilter.h>
#include <vector>
#include <views/TableView.h>

class FieldDef;

class ViewFilterTable : public TableView
{
    DECLARE_DYNAMIC(ViewFilterTable)
public:
    // Condition rows offered below the sort row, beyond those the filter fills.
    static constexpr int kFreeConditionRows = 4;
    // The most filter columns the grid shows; conditions on further columns are kept as they are.
    static constexpr int kMaxGridColumns = 64;
    static constexpr UINT kHelpTopic = 16300;

    ViewFilterTable();
    ~ViewFilterTable() override;

    // Shows `filter` of `project` ("CORLINTH" for the family's own filters, empty for the project the
    // window works in); `secondKey` is the filter's owner.
    void SetViewFilter(const ViewFilter& filter, const CString& secondKey, const CString& project);
    // The filter as the grid gives it now.
    ViewFilter GetViewFilter() const;
    int GetViewType() const { return m_filter.Type; }
    // The name the filter was shown, stored or removed under last.
    const CString& GetLastFilterName() const { return m_filter.name; }
    const CString& GetProjectName() const { return m_project; }
    const CString& GetSecondKey() const { return m_secondKey; }

    // 0 when `text` is empty or a condition on `field`, setting `needsValue` when it asks for its value
    // as the filter runs; else FIELD_INVALID with `message` saying why.
    static int VerifyNow(const FieldDef& field, const CString& text, bool& needsValue, CString& message);
    // The schema where a project's filters live: "CORLINTH" for the family, empty for the current
    // project; 0, or SQL_NO_DATA for a project unknown to the shared schema.
    static int SchemaOf(const CString& project, CString& schema);

    // The filter column of the grid's current cell; -1 when the cursor is on none.
    int CurrentColumn();
    // Inserts the fields before the filter column `position` (after the last one when it is -1),
    // keeping what the grid holds; false when no column came or the open cell edit was refused.
    bool InsertColumns(int position, const std::vector<int>& fieldIds);
    // Removes the filter column `column` with its conditions and sort direction; false when there is
    // none or the open cell edit was refused.
    bool RemoveColumn(int column);

    // Stores the grid's filter under `name` and tells the other views; 0 or the store's code.
    int StoreAs(const CString& name);
    // Removes the stored filter and tells the other views; 0 or the removal's code.
    int RemoveFilter();

    void OnInitialUpdate() override;
    void NormaliseCellText(int fieldId, int row, CString& text) override;
    CString CellEdited(int fieldId, int row, const CString& text) override;
    void ShowRefusal(const CString& reason) override;

protected:
    // The document's hints are for the project tables; the grid shows what the person typed.
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnHelp();
    // Takes the open cell edit into the grid; a refused one stays open and the person hears why.
    bool CommitGridEdit();
    DECLARE_MESSAGE_MAP()

private:
    struct GridRow;
    // The grid column of a field id; -1 for the row column.
    int columnOf(int fieldId) const;
    void showGrid();
    // What the list hint reports of this filter.
    ViewFilterChange changeOf() const;

    ViewFilter m_filter;
    CString m_secondKey;
    CString m_project;
    FieldDefs m_fields;
    std::vector<GridRow> m_rows;
};
