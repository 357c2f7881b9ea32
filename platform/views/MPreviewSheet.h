// The plot-properties sheet that owners shape: it starts with the library's pages over the definition
// being edited; an owner removes the pages that do not suit its plot by their class and adds its own.
// An owner that previews the definition while the sheet is open is sent it at each Apply.
#pragma once

#include "PlotPropertiesColourPage.h"
#include "PlotPropertiesDisplayPage.h"
#include "PlotPropertiesFontPage.h"
#include "PlotPropertiesScalePage.h"

#include <base/ui/MPropertySheet.h>
#include <framework/ui/windows/Messages.h>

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

    // Sent to the preview's target with the edited definition (lParam) at each Apply.
    static constexpr UINT kPreviewDefinition = WM_USER + 1;
    // Apply stays enabled and sends the pages' values to `target`, which shows them at once.
    void PreviewOn(CWnd* target) { m_previewTarget = target; }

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

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void enableApply();

    DrawDef2D& m_def;
    CWnd* m_previewTarget = nullptr;
    int m_previewMode;
    PlotPropertiesScalePage m_scale;
    PlotPropertiesDisplayPage m_display;
    PlotPropertiesColourPage m_colours;
    PlotPropertiesFontPage m_fonts;
};
