// The base of every 2D plot view: a drawable (installed by the view or the default one), the
// interactor and the draw definition. Left button: pick a graphic or drag a rubber band to zoom; right
// button: the plot's popup menu; commands for full view and zoom out; printing into the page's
// printable area; copying to the clipboard; the plot properties dialog, which edits the draw
// definition in place and keeps it in the preference store when the view names a record for it.
#pragma once

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/PrintJob.h>
#include <framework/ui/windows/CView.h>
#include <memory>

class CMenu;
class CCmdUI;
class DrawDef2D;
class Grob;
class PlotDrawable2D;
class PlotInteractor2D;
class PlotTrackerView;

class PlotView2D : public CView, public IPrintable
{
    DECLARE_DYNAMIC(PlotView2D)
public:
    // The base's commands.
    enum Command : UINT
    {
        ID_PLOT_FULLVIEW = 22566,
        ID_PLOT_ZOOMOUT = 22567,
        ID_PLOT_PROPERTIES = 6461,
        ID_PLOT_COPY = 6462,
        ID_PLOT_PRINT = 6551
    };
    // Why ViewUpdate is called.
    enum UpdateReason
    {
        ReasonZoomIn = 1,
        ReasonZoomOut = 2,
        ReasonFullView = 3,
        ReasonScroll = 4,
        ReasonResize = 5
    };

    explicit PlotView2D(DrawDef2D* def = nullptr);
    ~PlotView2D() override;

    PlotDrawable2D* GetDrawable() const { return m_drawable.get(); }
    PlotInteractor2D* GetInteractor() const { return m_interactor.get(); }
    DrawDef2D* GetDrawDef() const { return m_def; }
    // A view's own drawable, installed before PlotView2D::OnCreate runs.
    void SetDrawable(std::unique_ptr<PlotDrawable2D> drawable);
    // flag 0 at set-up, 1 when re-applied after a switch changed.
    virtual void SetDrawDef(DrawDef2D* def, int flag = 0);
    // The preference record (owner, name) that keeps the definition after the user edits it.
    void SetDrawDefPrefs(const CString& owner, const CString& name);

    // Opens the plot properties dialog; after OK the definition holds the edits, is stored, the plot
    // is redrawn and PropertiesUpdate runs. Answers whether the user chose OK.
    bool EditProperties();

    void FullView();
    void ZoomOut();
    // Redraws the plot from its graphics (after they changed).
    void Redraw();

    // --- Notifications the views override ---------------------------------------------------------
    virtual void ViewUpdate(int reason) {}
    virtual void PropertiesUpdate() {}
    virtual void GrobPicked(Grob* grob) {}
    // Shows the plot menu (the view may add, remove or replace items) and answers the chosen
    // command, or -1.
    virtual int ExecutePopupMenu(CPoint screenPoint, CMenu& menu);
    virtual void RButtonNotify(CPoint point) {}

    // --- Mouse (views intercept and fall back to these) -------------------------------------------
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnVScroll(UINT code, int pos);

    // --- Drawing and printing ---------------------------------------------------------------------
    void OnDraw(CDC* dc) override;
    // Printing draws in units of a 96-dpi screen, so fonts and pens keep their screen proportions.
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // Draws the plot into `bounds` (logical units of dc) as for paper.
    void PrintInto(CDC* dc, const CRect& bounds);
    // Runs a print job on the default printer.
    virtual void PrintPlot();
    bool CopyToClipboard();

    // Runs a base command; false for commands the base does not know.
    bool ExecuteBaseCommand(UINT id);
    // The base's popup menu.
    virtual void BuildPopupMenu(CMenu& menu);
    // Appends the items of a plot's menu to `menu`, each with `flags` (MF_GRAYED to show them unusable).
    static void AppendPlotMenu(CMenu& menu, UINT flags = 0);

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT type, int cx, int cy) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnUpdateZoomOut(CCmdUI* ui);
    void OnFullViewCommand() { FullView(); }
    void OnZoomOutCommand() { ZoomOut(); }
    void OnCopyCommand() { CopyToClipboard(); }
    void OnPrintCommand() { PrintPlot(); }
    void OnPropertiesCommand() { EditProperties(); }
    DECLARE_MESSAGE_MAP()

    std::unique_ptr<PlotDrawable2D> m_drawable;
    std::unique_ptr<PlotInteractor2D> m_interactor;
    std::unique_ptr<PlotTrackerView> m_tracker;
    DrawDef2D* m_def;

private:
    // The definition the properties edit when the view was given none.
    std::unique_ptr<DrawDef2D> m_ownDef;
    CString m_prefsOwner;
    CString m_prefsName;
    CPoint m_rightDown{-1, -1};
    CRect m_screenBounds;
    unsigned m_screenFeatures = 0;
};
