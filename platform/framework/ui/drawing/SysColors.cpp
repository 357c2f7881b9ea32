/*
 * Answers Win32 system colours by index, taking them from the Qt palette where a role matches and
 * from a fixed table otherwise. GetSysColorBrush builds on GetSysColor and keeps its brushes in a
 * shared map behind a mutex. The palette is read afresh on each request, so a theme change shows
 * the next time a colour or brush is asked for.
 */
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <array>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/SysColors.h>
#include <map>
#include <mutex>

namespace {

// Indexes run from 0 to 30. The table below is read by position, so its order is the index order,
// and the unused slot 25 has to stay to keep 26 to 30 in place.
constexpr int kColorCount = 31;

// Classic Windows colours, used where the palette has no matching role.
constexpr std::array<COLORREF, kColorCount> kClassic = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240)};

// Drops alpha, which COLORREF cannot hold; 255,128,0 becomes 0x000080FF.
COLORREF fromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

COLORREF GetSysColor(int index)
{
    // The 0 returned here is also plain black, so a caller cannot tell a bad index from a black
    // colour; GetSysColorBrush answers null instead.
    if (index < 0 || index >= kColorCount || index == 25)
        return 0;
    // The cast fails both without an application object and with a bare QCoreApplication; neither
    // offers a palette.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return kClassic[static_cast<size_t>(index)];
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case COLOR_WINDOW:
        return fromQColor(pal.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
        return fromQColor(pal.color(QPalette::Text));
    case COLOR_MENU:
    case COLOR_MENUBAR:
    case COLOR_BTNFACE:
        return fromQColor(pal.color(QPalette::Button));
    case COLOR_MENUTEXT:
        return fromQColor(pal.color(QPalette::WindowText));
    case COLOR_BTNTEXT:
        return fromQColor(pal.color(QPalette::ButtonText));
    case COLOR_BTNSHADOW:
        return fromQColor(pal.color(QPalette::Dark));
    case COLOR_BTNHIGHLIGHT:
        return fromQColor(pal.color(QPalette::Light));
    case COLOR_3DDKSHADOW:
        return fromQColor(pal.color(QPalette::Shadow));
    case COLOR_3DLIGHT:
        return fromQColor(pal.color(QPalette::Midlight));
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT:
        return fromQColor(pal.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT:
        return fromQColor(pal.color(QPalette::HighlightedText));
    case COLOR_GRAYTEXT:
        // The one colour taken from the disabled group instead of the current one.
        return fromQColor(pal.color(QPalette::Disabled, QPalette::Text));
    case COLOR_INFOBK:
        return fromQColor(pal.color(QPalette::ToolTipBase));
    case COLOR_INFOTEXT:
        return fromQColor(pal.color(QPalette::ToolTipText));
    case COLOR_HOTLIGHT:
        return fromQColor(pal.color(QPalette::Link));
    case COLOR_APPWORKSPACE:
        return fromQColor(pal.color(QPalette::Mid));
    // Valid indexes without a palette role above keep their table colour, whatever the theme.
    default:
        return kClassic[static_cast<size_t>(index)];
    }
}

CBrush* GetSysColorBrush(int index)
{
    if (index < 0 || index >= kColorCount || index == 25)
        return nullptr;
    // One brush per index, refreshed when the palette changes its colour.
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CBrush>> brushes;
    std::lock_guard lock(mutex);
    // The first request for an index inserts an empty pointer, which the next test fills.
    auto& brush = brushes[index];
    const COLORREF colour = GetSysColor(index);
    if (!brush)
        brush = std::make_unique<CBrush>(colour);
    else if (LOGBRUSH lb{}; brush->GetLogBrush(&lb) && lb.lbColor != colour) {
        // Recolours the same CBrush instead of replacing it, so pointers handed out earlier stay
        // valid and take on the new colour too.
        brush->DeleteObject();
        brush->CreateSolidBrush(colour);
    }
    // The map keeps ownership, so callers must not delete the brush.
    return brush.get();
}
