// How a 2D plot looks: a pool of curve pens, the fixed pens, fonts, colours, axis limits, display
// mode, legend and label switches and the fields shown in information and legend texts. Kept in the
// preference store as a versioned record; a record that cannot be read leaves the defaults.
#pragma once

#include <array>
#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <framework/ui/drawing/GdiTypes.h>
#include <memory>

class CArchive;
class CDC;
class CFont;

struct PlotPen
{
    COLORREF colour = RGB(0, 0, 0);
    int width = 1;
    int style = PS_SOLID;
    bool operator==(const PlotPen&) const = default;
};

class DrawDef2D
{
public:
    // A limit with this value is found from the data.
    static constexpr double kAutomatic = -50000.0;

    // Fixed pens after the pool's indices.
    enum FixedPen
    {
        PenAxis = 3,
        PenBaseline = 4,
        PenDropLine = 5,
        PenHighlight = 6
    };
    // Fonts by the numbers the views use.
    enum FontIndex
    {
        FontTitle = 4,
        FontAxis = 5,
        FontLegend = 6
    };
    enum DisplayMode
    {
        DisplayOverlay = 0,
        DisplayStacks = 1,
        DisplayNormalized = 2
    };

    // Bits of rangeFlags: how a plot of live traces uses its definition.
    enum RangeFlag
    {
        RangeFixedY = 0x1,     // the y limits hold (otherwise the y range follows the data)
        RangeSharedAxis = 0x2, // the curves share one y axis
        RangeTraceModeShift = 4,
        RangeTraceModeMask = 0xF0 // how the curves are titled: 0 each in its own slot, else all in one
    };

    DrawDef2D();
    virtual ~DrawDef2D();
    DrawDef2D(const DrawDef2D&) = default;
    DrawDef2D& operator=(const DrawDef2D&) = default;
    virtual std::unique_ptr<DrawDef2D> Clone() const;
    // Copies the look (pens, fonts, colours, switches) but keeps this definition's limits and fields.
    void CopyParams(const DrawDef2D& other);
    bool operator==(const DrawDef2D& other) const;

    // --- Pens -------------------------------------------------------------------------------------
    static constexpr int kPoolSize = 16;
    // The pool index of a pen no curve uses (the least used one when all are taken).
    int GetPen();
    void ReturnPen(int index);
    // Pool pens are 100 + index, fixed pens their FixedPen numbers.
    static int PoolPen(int index) { return 100 + index; }
    const PlotPen& Pen(int penNumber) const;
    void SetPen(int penNumber, const PlotPen& pen);

    // --- Fonts ------------------------------------------------------------------------------------
    const LOGFONT& GetLogFont(int font) const;
    void SetLogFont(int font, const LOGFONT& logFont);
    bool CreateFont(int font, CFont& out) const;

    // --- Values -----------------------------------------------------------------------------------
    COLORREF background = RGB(255, 255, 255);
    COLORREF markerColour = RGB(0, 0, 255);
    COLORREF eventPen = RGB(128, 0, 128);
    COLORREF eventText = RGB(128, 0, 128);
    COLORREF componentPen = RGB(0, 128, 0);
    COLORREF componentText = RGB(0, 128, 0);
    COLORREF highlight = RGB(255, 0, 0);

    double xMin = kAutomatic;
    double xMax = kAutomatic;
    double yMin = kAutomatic;
    double yMax = kAutomatic;
    int rangeFlags = 0;
    std::array<int, 3> scaleSwitches{};
    int displayMode = DisplayOverlay;
    int secondDisplayValue = 0;
    bool legend = true;
    bool curveLabels = false;
    FieldDefs infoFields;
    FieldDefs legendFields;
    std::array<int, 2> printSwitches{};
    bool suppressPopup = false;
    std::array<int, 2> creation{};
    int msDecimals = 2;

    bool YAutoscale() const { return (rangeFlags & RangeFixedY) == 0; }
    void SetYAutoscale(bool on) { rangeFlags = on ? rangeFlags & ~RangeFixedY : rangeFlags | RangeFixedY; }
    bool SharedAxis() const { return (rangeFlags & RangeSharedAxis) != 0; }
    void SetSharedAxis(bool on) { rangeFlags = on ? rangeFlags | RangeSharedAxis : rangeFlags & ~RangeSharedAxis; }
    int TraceMode() const { return (rangeFlags & RangeTraceModeMask) >> RangeTraceModeShift; }
    void SetTraceMode(int mode)
    {
        rangeFlags = (rangeFlags & ~RangeTraceModeMask) | ((mode << RangeTraceModeShift) & RangeTraceModeMask);
    }

    // --- Storage ----------------------------------------------------------------------------------
    virtual void Serialize(CArchive& ar);
    // Stores the definition as preference (owner, name); answers the store's code.
    int StorePrefs(const CString& owner, const CString& name);
    // Reads the record; a missing or unreadable one leaves this definition as it was (answers false).
    bool FetchPrefs(const CString& owner, const CString& name);

private:
    static constexpr int kVersion = 1;
    std::array<PlotPen, kPoolSize> m_pool;
    std::array<int, kPoolSize> m_poolUse{};
    std::array<PlotPen, 4> m_fixed;
    std::array<LOGFONT, 3> m_fonts;
};
