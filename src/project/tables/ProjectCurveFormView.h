// The form of the curve tab: three embedded tables, of which the first shown one stands for the form's
// selection.
#pragma once

#include <framework/ui/windows/CView.h>

class ProjectBaseTableView;

class ProjectCurveFormView : public CView
{
    DECLARE_DYNCREATE(ProjectCurveFormView)
public:
    ProjectCurveFormView();
    ~ProjectCurveFormView() override;

    void OnDraw(CDC* pDC) override;
    // The first of the embedded tables whose window is shown, or null.
    ProjectBaseTableView* GetShownTable() const;

    ProjectBaseTableView* m_tables[3] = {};
};
