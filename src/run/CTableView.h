// The main view of the run-samples window, which hosts the tabs of the sample and running-set tables.
// Until those tables exist it shows nothing of its own.
#pragma once

#include <framework/ui/windows/CView.h>

class CTableView : public CView
{
    DECLARE_DYNCREATE(CTableView)
public:
    void OnDraw(CDC* pDC) override;
};
