// What a 2D plot shows and how it is laid out: the graphics list, the world rectangle (zoomed) and
// the default world (everything), titles, the plot area inside the bounding rectangle left after
// axes and titles, and the "stacks" display mode with one row per graphic. Drawing goes to any CDC
// (window, image, printer, metafile); a window keeps the last drawing as a saved bitmap.
#pragma once

#include "MDC.h"
#include "PlotPicture.h"
#include "PlotTextExtents.h"

#include <framework/core/CString.h>
#include <memory>
#include <vector>

class CDC;
class DrawDef2D;
class Grob;
class QImage;

class PlotDrawable2D
{
public:
    // Feature bits (the flag word).
    enum Feature : unsigned
    {
        FeatureLegendMask = 0x0003, // legend styles: 0 none, 1 text legend
        FeatureTitles = 0x0200,
        FeatureAxes = 0x1000,
        FeatureScreenOnly = 0x10000, // cursors and marks that printing leaves out
        // The definition's y limits hold; without it the y range follows the data (a y autoscale).
        FeatureFixedYScale = 0x20000,
        FeatureDefault = 0x0001 | 0x0200 | 0x1000 | 0x10000 | 0x20000
    };
    enum AxisFormat
    {
        AxisIntensity = 0,
        AxisTime = 1
    };

    PlotDrawable2D();
    virtual ~PlotDrawable2D();
    PlotDrawable2D(const PlotDrawable2D&) = delete;
    PlotDrawable2D& operator=(const PlotDrawable2D&) = delete;

    // --- Definition -------------------------------------------------------------------------------
    virtual void SetDrawDef(const DrawDef2D* def, int flag = 0);
    const DrawDef2D* GetDrawDef() const;

    // --- Graphics list ----------------------------------------------------------------------------
    // The drawable owns what it is given.
    void AddGrob(std::unique_ptr<Grob> grob, bool shown = true);
    Grob* AddGrob(Grob* grob, bool shown = true);
    // Takes the graphic out of the list; with deleteIt false the caller owns it again.
    std::unique_ptr<Grob> RemoveGrob(Grob* grob, bool deleteIt = true);
    void DeleteGrob(Grob* grob);
    void DeleteAllGrobs();
    int GetGrobCount() const { return static_cast<int>(m_grobs.size()); }
    Grob* GetGrob(int index) const;
    CString GetFirstGrobTitle() const;
    // The first visible graphic the region picks (in list order), or null.
    Grob* PickGrob(CDC* dc, CPoint point, bool ctrl = false, bool shift = false);

    // --- Titles -----------------------------------------------------------------------------------
    CString title;
    CString label;
    CString label2;
    CString xAxisTitle;
    CString yAxisTitle;
    CString responseCaption;
    CString drawableTitle;
    int creationSetting = 0;
    int xFormat = AxisTime;
    int yFormat = AxisIntensity;

    // --- Rectangles (logical units of the drawing context) ----------------------------------------
    void SetBoundingRect(const CRect& rect);
    const CRect& GetBoundingRect() const { return m_bounding; }
    // The plot area of the last layout (inside the bounding rectangle).
    const CRect& GetPlotArea() const { return m_plotArea; }
    const WorldRect& GetWorld() const { return m_world; }
    void SetWorld(const WorldRect& world);
    const WorldRect& GetDefaultWorld() const { return m_defaultWorld; }
    // A fixed extent in place of the data's; an empty rectangle returns to the data's.
    void SetScalingRect(const WorldRect& rect);
    // Recomputes the default world from the graphics and the definition's limits; an unzoomed plot
    // follows it.
    void RecalcDefaultWorld();
    bool IsZoomed() const { return !(m_world == m_defaultWorld); }
    double GetVisibleStart() const { return m_world.left; }
    double GetVisibleEnd() const { return m_world.right; }

    // --- Stacks -----------------------------------------------------------------------------------
    int GetDisplayMode() const;
    // The plot rectangle and world of row `index` of the last layout in stacks mode.
    int GetStackCount() const { return static_cast<int>(m_stacks.size()); }
    const CRect& GetStackRect(int index) const { return m_stacks[index].rect; }
    const WorldRect& GetStackWorld(int index) const { return m_stacks[index].world; }
    const Grob* GetStackGraphic(int index) const { return m_stacks[index].grob; }

    // --- Features and modes -----------------------------------------------------------------------
    void AddFeature(unsigned bits) { m_features |= bits; }
    void SubtractFeature(unsigned bits) { m_features &= ~bits; }
    unsigned GetFeatures() const { return m_features; }
    void SetReporting(bool reporting) { m_reporting = reporting; }
    bool IsReporting() const { return m_reporting; }

    // --- Rendering --------------------------------------------------------------------------------
    // Lays out and draws everything into the bounding rectangle.
    virtual void Draw(CDC* dc);
    // The drawing context for world <-> logical conversion of the plot area (overlay mode) or of the
    // stack under `point` (stacks mode), after a layout on `dc`.
    MDC MakeMDC(CDC* dc, CPoint point = CPoint(-1, -1)) const;
    // Marks the saved bitmap out of date.
    void SetRedraw() { m_redraw = true; }
    bool NeedsRedraw() const { return m_redraw; }
    // Draws into the saved bitmap of the bounding rectangle's size (pixels at 96 dpi), with `ratio`
    // device pixels to each (a scaled screen's).
    void SaveBitmap(double ratio = 1.0);
    // Lets the bitmap go (its window no longer shows); the next DrawSavedBitmap draws it again.
    void FreeBitmap();
    // Copies the saved bitmap to dc at the bounding rectangle, drawing it first when out of date or of
    // another device pixel ratio than dc's.
    void DrawSavedBitmap(CDC* dc);
    const QImage* GetSavedBitmap() const { return m_picture.Image(); }

protected:
    // Draws the plot area's content (the graphics); derived drawables add their own marks.
    virtual void DrawViewport(MDC& mdc);
    void Layout(CDC* dc);

private:
    struct Stack
    {
        CRect rect;
        WorldRect world;
        Grob* grob = nullptr;
    };
    struct Entry
    {
        std::unique_ptr<Grob> grob;
        bool shown = true;
    };

    void drawLegend(MDC& mdc);
    bool extentOf(const Grob* grob, WorldRect& rect) const;

    std::unique_ptr<DrawDef2D> m_ownDef; // used when none is set
    const DrawDef2D* m_def = nullptr;
    std::vector<Entry> m_grobs;
    std::vector<Stack> m_stacks;
    CRect m_bounding{0, 0, 600, 400};
    CRect m_plotArea;
    WorldRect m_world;
    WorldRect m_defaultWorld;
    WorldRect m_scaling{0, 0, 0, 0};
    unsigned m_features = FeatureDefault;
    bool m_reporting = false;
    bool m_redraw = true;
    PlotPicture m_picture;
    PlotTextExtents m_textExtents;
};
