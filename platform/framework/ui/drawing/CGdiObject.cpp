/*
 * Keeps the created flag that the drawing objects share and builds the stock set. An object passes
 * BeginCreate once; DeleteObject clears the flag, so the same object can be created again. The
 * stock objects are built together on the first GetStockObject call and marked afterwards, which
 * makes DeleteObject refuse them from then on.
 */
#include <array>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>
#include <memory>

BOOL CGdiObject::DeleteObject()
{
    // All refusals are tested before ReleaseData, so a refused delete leaves the object whole.
    if (!m_created || m_stock || !CanDelete())
        return false;
    ReleaseData();
    m_created = false;
    return true;
}

bool CGdiObject::BeginCreate()
{
    if (m_created)
        return false;
    m_created = true;
    return true;
}

struct GdiStock
{
    // Indexed by the stock constants. A slot the constructor doesn't fill stays null, so
    // GetStockObject answers null for it just as for an index out of range.
    std::array<std::unique_ptr<CGdiObject>, 18> objects;

    GdiStock()
    {
        auto brush = [](COLORREF c, bool null) {
            auto b = std::make_unique<CBrush>();
            LOGBRUSH lb{null ? static_cast<unsigned>(BS_NULL) : static_cast<unsigned>(BS_SOLID), c, 0};
            b->CreateBrushIndirect(&lb);
            return b;
        };
        auto pen = [](int style, COLORREF c) { return std::make_unique<CPen>(style, 0, c); };
        // Face names that fontconfig resolves to the desktop's sans and monospace families.
        auto font = [](int height, const char* face, int pitch) {
            auto f = std::make_unique<CFont>();
            LOGFONT lf;
            lf.lfHeight = height;
            lf.lfPitchAndFamily = static_cast<BYTE>(pitch);
            SetLogFontFaceName(lf, face);
            f->CreateFontIndirect(&lf);
            return f;
        };
        objects[WHITE_BRUSH] = brush(RGB(255, 255, 255), false);
        objects[LTGRAY_BRUSH] = brush(RGB(192, 192, 192), false);
        objects[GRAY_BRUSH] = brush(RGB(128, 128, 128), false);
        objects[DKGRAY_BRUSH] = brush(RGB(64, 64, 64), false);
        objects[BLACK_BRUSH] = brush(RGB(0, 0, 0), false);
        objects[NULL_BRUSH] = brush(0, true);
        objects[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
        objects[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
        objects[NULL_PEN] = pen(PS_NULL, 0);
        objects[OEM_FIXED_FONT] = font(-12, "Monospace", FIXED_PITCH);
        objects[ANSI_FIXED_FONT] = font(-12, "Monospace", FIXED_PITCH);
        objects[ANSI_VAR_FONT] = font(-11, "Sans Serif", VARIABLE_PITCH);
        objects[SYSTEM_FONT] = font(-13, "Sans Serif", VARIABLE_PITCH);
        objects[DEVICE_DEFAULT_FONT] = font(-13, "Sans Serif", VARIABLE_PITCH);
        objects[SYSTEM_FIXED_FONT] = font(-12, "Monospace", FIXED_PITCH);
        objects[DEFAULT_GUI_FONT] = font(-11, "Sans Serif", VARIABLE_PITCH);
        // Marks whatever was built in one pass, so an object added above needs no flag of its own;
        // empty slots are skipped.
        for (auto& o : objects)
            if (o)
                o->m_stock = true;
    }
};

CGdiObject* CGdiObject::GetStockObject(int index)
{
    // Built once, on first use. The table keeps ownership, so callers must not free the pointer
    // they get.
    static GdiStock stock;
    if (index < 0 || index >= static_cast<int>(stock.objects.size()))
        return nullptr;
    return stock.objects[static_cast<size_t>(index)].get();
}
