// The base of a 3D plot view: the drawable and the definition it draws with, the picture kept as a bitmap
// between paints, printing one page, and a context menu for the full view, printing, the MS profile switch
// and the plot's properties. Views hear of the full view (ResetView) and of edits to the definition
// (PropertiesUpdate).
#pragma once

#include "PlotDrawable3D.h"

#include <framework/ui/windows/CView.h>

class CMenu;
class Def3D;

class PlotView3D : public CView
{
    DECLARE_DYNAMIC(PlotView3D)
public:
    PlotView3D();
    ~PlotView3D() override;

    PlotDrawable3D* GetDrawable() { return &m_drawable; }
    Def3D* GetDrawDef() const { return m_def; }
    void SetDrawDef(Def3D* def);
    // The picture is drawn again at the next paint.
    void MarkForRedraw();

    // The user asked for the whole of the data: the view box becomes the full extent.
    virtual void ResetView();
    // The definition was edited (properties, profile switch).
    virtual void PropertiesUpdate() {}
    // Toggles the definition's MS profile switch.
    void ToggleProfile();
    bool EditProperties();

    void OnDraw(CDC* dc) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    // Draws the plot into `bounds` (logical units of dc) as for paper.
    void PrintInto(CDC* dc, const CRect& bounds);

protected:
    void OnSize(UINT type, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void BuildPopupMenu(CMenu& menu);
    void OnFullViewCommand() { ResetView(); }
    void OnProfileCommand() { ToggleProfile(); }
    void OnPropertiesCommand() { EditProperties(); }
    DECLARE_MESSAGE_MAP()

private:
    PlotDrawable3D m_drawable;
    Def3D* m_def = nullptr;
};
