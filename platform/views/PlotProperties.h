// The plot properties dialog: axis limits, how the curves are laid out, the legend and label
// switches, colours and pens, and fonts. The pages edit a working copy of the plot's definition, so
// Cancel leaves the plot exactly as it was; the caller takes the copy after OK.
#pragma once

#include "DrawDef2D.h"
#include "PlotPropertiesColourPage.h"
#include "PlotPropertiesDisplayPage.h"
#include "PlotPropertiesFontPage.h"
#include "PlotPropertiesScalePage.h"

#include <framework/ui/windows/CPropertySheet.h>

class PlotProperties : public CPropertySheet
{
public:
    // Edits the members of DrawDef2D; a derived definition's own members are not touched.
    explicit PlotProperties(const DrawDef2D& def, CWnd* parent = nullptr);

    // The definition as the user left it; meaningful after DoModal answered IDOK.
    const DrawDef2D& GetEdited() const { return m_edited; }

    PlotPropertiesScalePage& ScalePage() { return m_scale; }
    PlotPropertiesDisplayPage& DisplayPage() { return m_display; }
    PlotPropertiesColourPage& ColourPage() { return m_colours; }
    PlotPropertiesFontPage& FontPage() { return m_fonts; }

private:
    DrawDef2D m_edited;
    PlotPropertiesScalePage m_scale;
    PlotPropertiesDisplayPage m_display;
    PlotPropertiesColourPage m_colours;
    PlotPropertiesFontPage m_fonts;
};
