/*
 * Walks the document's views and invalidates those of either chromatogram kind; the drawing itself
 * follows with their next paint.
 */
#include "ChromViewsRepaint.h"

#include "CChromView.h"
#include "CChromView2.h"

#include <framework/ui/windows/CDocument.h>

void RepaintChromViews(const CDocument& doc)
{
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;) {
        CView* view = doc.GetNextView(pos);
        if (dynamic_cast<CChromView*>(view) != nullptr || dynamic_cast<CChromView2*>(view) != nullptr)
            view->Invalidate();
    }
}
