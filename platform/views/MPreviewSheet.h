// The plot-properties sheet that owners shape: it starts with the library's pages over the definition
// being edited; an owner removes the pages that do not suit its plot by their class and adds its own.
#pragma once

#include "PlotPropertiesColourPage.h"
#include "PlotPropertiesDisplayPage.h"
#include "PlotPropertiesFontPage.h"
#include "PlotPropertiesScalePage.h"

#include <base/ui/MPropertySheet.h>

class DrawDef2D;

class MPreviewSheet : public MPropertySheet
{
    DECLARE_DYNAMIC(MPreviewSheet)
public:
    // Where the edited plot is shown.
    enum PreviewMode
    {
        PreviewPrinter = 1,
        PreviewScreen = 3
    };

    // The sheet edits `def` in place; the caller hands in a copy and takes it after OK.
    MPreviewSheet(UINT nIDCaption, CWnd* parent, DrawDef2D& def, int previewMode);

    DrawDef2D& Definition() const { return m_def; }
    // For the Apply button: when the active page lets the user leave it, its edits go into the
    // definition; answers whether they did.
    bool TakeActivePage();
    int PreviewMode() const { return m_previewMode; }

    // Removes every page of that class (or derived from it); answers how many went.
    template <class Page> int RemovePagesOfClass()
    {
        int removed = 0;
        for (int i = GetPageCount() - 1; i >= 0; --i) {
            if (dynamic_cast<Page*>(GetPage(i)) != nullptr) {
                RemovePage(i);
                ++removed;
            }
        }
        return removed;
    }
    template <class Page> bool HasPageOfClass() const
    {
        for (int i = 0; i < GetPageCount(); ++i)
            if (dynamic_cast<Page*>(GetPage(i)) != nullptr)
                return true;
        return false;
    }

private:
    DrawDef2D& m_def;
    int m_previewMode;
    PlotPropertiesScalePage m_scale;
    PlotPropertiesDisplayPage m_display;
    PlotPropertiesColourPage m_colours;
    PlotPropertiesFontPage m_fonts;
};
