// A view as the drawing library's print and preview loops see it. It holds the view weakly: a preview
// may outlive the view it shows, and then its last calls go nowhere.
#pragma once

#include <framework/ui/drawing/CDC.h> // PrintJob.h keeps a CDC by value
#include <framework/ui/drawing/PrintJob.h>
#include <framework/ui/windows/CView.h>

class ViewPrintAdapter final : public IPrintable
{
public:
    explicit ViewPrintAdapter(CView* view) : m_view(view) {}

    CView* GetView() const { return static_cast<CView*>(m_view.get()); }

    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
    {
        if (CView* view = GetView()) {
            view->OnBeginPrinting(dc, info);
        }
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override
    {
        if (CView* view = GetView()) {
            view->OnPrepareDC(dc, info);
        }
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        if (CView* view = GetView()) {
            view->OnPrint(dc, info);
        }
    }
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override
    {
        if (CView* view = GetView()) {
            view->OnEndPrinting(dc, info);
        }
    }

private:
    CWnd::Guard m_view;
};
