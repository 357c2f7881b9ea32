// The base of every project table: its view type (the view filter type it shows) and the object kind
// its copy commands put on the clipboard, both set by the concrete table's constructor.
#pragma once

#include <framework/ui/windows/CView.h>

class ProjectBaseTableView : public CView
{
    DECLARE_DYNAMIC(ProjectBaseTableView)
public:
    // The copy kind of a table that offers no copy.
    static constexpr int kNoCopy = -1;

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
    // The object kind the copy commands carry; kNoCopy for a table without copy, 0 when the copy finds
    // nothing to copy.
    int GetCopyKind() const { return m_copyKind; }

protected:
    ProjectBaseTableView(int viewType, int copyKind) : m_viewType(viewType), m_copyKind(copyKind) {}

    int m_viewType = 0;
    int m_copyKind = 0;
};
