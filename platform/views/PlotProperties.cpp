#include "PlotProperties.h"

#include <resources/plots_ids.h>

PlotProperties::PlotProperties(const DrawDef2D& def, CWnd* parent)
    : CPropertySheet(IDS_PLOTPROP_CAPTION, parent), m_edited(def), m_scale(m_edited), m_display(m_edited),
      m_colours(m_edited), m_fonts(m_edited)
{
    // Every change reaches the plot at OK only: the views react to one finished edit, not to each
    // intermediate state.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&m_scale);
    AddPage(&m_display);
    AddPage(&m_colours);
    AddPage(&m_fonts);
}
