// The base of every project table.
#pragma once

#include <framework/ui/windows/CView.h>

class ProjectBaseTableView : public CView
{
    DECLARE_DYNAMIC(ProjectBaseTableView)
public:
    ProjectBaseTableView();
    ~ProjectBaseTableView() override;

    void OnDraw(CDC* pDC) override;
    // Empties the project document's selection list and fills it with the ids of the selected rows, one
    // entry per project; false when a row cannot be resolved.
    virtual bool CollectSelectedIds(bool);
    // Opens the selected objects in the report window.
    virtual void ReportSelection();
    // Loads the selected objects into the review document; without keepLoaded it first clears it.
    virtual void ReviewSelection(bool keepLoaded);
    // The project view type of the table (a view filter type).
    int GetViewType() const { return m_viewType; }

protected:
    int m_viewType = 0;
};
