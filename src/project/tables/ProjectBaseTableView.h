// The base of every project table: its view type (the view filter type it shows) and the object kind
// its copy commands put on the clipboard, both set by the concrete table's constructor. It lists a page
// of its view filter's rows for the current project; users move page by page and set rows per page.
#pragma once

#include "PageInfo.h"

#include <memory>
#include <model/data/ViewFilter.h>
#include <views/TableView.h>

class RowArray;

class ProjectBaseTableView : public TableView
{
    DECLARE_DYNAMIC(ProjectBaseTableView)
public:
    // The copy kind of a table that offers no copy.
    static constexpr int kNoCopy = -1;

    ProjectBaseTableView();
    ~ProjectBaseTableView() override;

    // Empties the project document's selection list and fills it with the ids of the selected rows, one
    // entry per project; false when a row cannot be resolved.
    virtual bool CollectSelectedIds(bool);
    // Opens the selected objects in the report window.
    virtual void ReportSelection();
    // Loads the selected objects into the review document; without keepLoaded it first clears it.
    virtual void ReviewSelection(bool keepLoaded);
    // The project view type of the table (a view filter type).
    int GetViewType() const { return m_viewType; }
    // The object kind the copy commands carry; kNoCopy for a table without copy, 0 when the copy finds
    // nothing to copy.
    int GetCopyKind() const { return m_copyKind; }

    void OnInitialUpdate() override;

    // Lists the current page of the view filter's rows for the current project, counting them first when
    // `count` is set. 0, or the database's code (the table is then empty).
    int LoadViewFilter(bool count = true);
    // Page moves; each fetches the page it moves to.
    int NextPage();
    int PreviousPage();
    int LastPage();
    int FirstPage();
    int GetRowsPerPage() const { return m_rowsPerPage; }
    // Bounded by the largest page the settings allow; 0 lists nothing. Fetches the first page.
    int SetRowsPerPage(int rowsPerPage);
    const PageInfo& GetPageInfo() const { return m_page; }
    ViewFilter& GetViewFilter() { return m_filter; }

protected:
    ProjectBaseTableView(int viewType, int copyKind);

    // The filter a table lists when the user chose none: every field of the view type that has a label.
    void MakeDefaultFilter();

    int m_viewType = 0;
    int m_copyKind = 0;
    int m_rowsPerPage = 1000;
    ViewFilter m_filter;
    PageInfo m_page;
    std::unique_ptr<RowArray> m_rows;
};
