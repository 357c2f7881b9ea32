/*
 * Edits pens and plain colours through one list whose row number is the entry number. The rows run
 * through the curve pens, then kFixedPens, then kColours; OnInitDialog fills them in that order,
 * and get and set turn a row back into a member of the definition. DoDataExchange loads the fields
 * from the current entry or checks them and writes them back. A new entry belongs in one of the
 * two tables, which keeps the list, the count and the lookups in step.
 */
#include "PlotPropertiesColourPage.h"

#include <algorithm>
#include <array>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/plots_ids.h>

namespace {
struct FixedPenEntry
{
    kw::res::StringId name;
    int pen;
};

// A plain colour is named by a pointer to its member, so get and set reach it without a case for
// each.
struct ColourEntry
{
    kw::res::StringId name;
    COLORREF DrawDef2D::*colour;
};

const std::array<FixedPenEntry, 4> kFixedPens = {{
    {IDS_PLOTPROP_AXIS_PEN, DrawDef2D::PenAxis},
    {IDS_PLOTPROP_BASELINE_PEN, DrawDef2D::PenBaseline},
    {IDS_PLOTPROP_DROPLINE_PEN, DrawDef2D::PenDropLine},
    {IDS_PLOTPROP_HIGHLIGHT_PEN, DrawDef2D::PenHighlight},
}};

const std::array<ColourEntry, 7> kColours = {{
    {IDS_PLOTPROP_BACKGROUND, &DrawDef2D::background},
    {IDS_PLOTPROP_MARKERS, &DrawDef2D::markerColour},
    {IDS_PLOTPROP_EVENT_LINES, &DrawDef2D::eventPen},
    {IDS_PLOTPROP_EVENT_TEXT, &DrawDef2D::eventText},
    {IDS_PLOTPROP_COMPONENT_LINES, &DrawDef2D::componentPen},
    {IDS_PLOTPROP_COMPONENT_TEXT, &DrawDef2D::componentText},
    {IDS_PLOTPROP_HIGHLIGHT, &DrawDef2D::highlight},
}};

// The line styles in the order of the style list.
constexpr std::array<int, 5> kStyles = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
// Must stay parallel to kStyles: the combo box index picks the style from that array.
const std::array<kw::res::StringId, 5> kStyleNames = {IDS_PLOTPROP_SOLID, IDS_PLOTPROP_DASH, IDS_PLOTPROP_DOT,
                                                      IDS_PLOTPROP_DASHDOT, IDS_PLOTPROP_DASHDOTDOT};

// Also the number of the first plain colour: entry kPens + 2 is eventPen, and entry kPoolSize + 1
// is the baseline pen.
constexpr int kPens = DrawDef2D::kPoolSize + static_cast<int>(kFixedPens.size());
constexpr int kMaxPenWidth = 20;

int styleIndex(int style)
{
    const auto it = std::find(kStyles.begin(), kStyles.end(), style);
    // -1 for a style the list does not offer; the combo box then shows no choice, and saving keeps
    // the stored style.
    return it == kStyles.end() ? -1 : static_cast<int>(it - kStyles.begin());
}
} // namespace

BEGIN_MESSAGE_MAP(PlotPropertiesColourPage, PlotPropertiesEntryPage)
ON_LBN_SELCHANGE(IDC_PLOTPROP_COLOUR_LIST, &PlotPropertiesColourPage::OnSelectEntry)
END_MESSAGE_MAP()

PlotPropertiesColourPage::PlotPropertiesColourPage(DrawDef2D& def)
    : PlotPropertiesEntryPage(IDD_PLOTPROP_COLOURS, IDC_PLOTPROP_COLOUR_LIST, def)
{
}

int PlotPropertiesColourPage::EntryCount()
{
    return kPens + static_cast<int>(kColours.size());
}

bool PlotPropertiesColourPage::isPen(int entry) const
{
    return entry < kPens;
}

// Expects an entry from 0 to EntryCount() - 1; the table lookups check no range.
PlotPen PlotPropertiesColourPage::get(int entry) const
{
    if (entry < DrawDef2D::kPoolSize) {
        return m_def.Pen(DrawDef2D::PoolPen(entry));
    }
    if (entry < kPens) {
        return m_def.Pen(kFixedPens[static_cast<size_t>(entry - DrawDef2D::kPoolSize)].pen);
    }
    // A plain colour travels in a default pen so that both kinds share one exchange; its width and
    // style carry no meaning.
    PlotPen plain;
    plain.colour = m_def.*kColours[static_cast<size_t>(entry - kPens)].colour;
    return plain;
}

void PlotPropertiesColourPage::set(int entry, const PlotPen& pen)
{
    if (entry < DrawDef2D::kPoolSize) {
        m_def.SetPen(DrawDef2D::PoolPen(entry), pen);
    } else if (entry < kPens) {
        m_def.SetPen(kFixedPens[static_cast<size_t>(entry - DrawDef2D::kPoolSize)].pen, pen);
    } else {
        // Only the colour is taken over, the counterpart of the default pen made in get.
        m_def.*kColours[static_cast<size_t>(entry - kPens)].colour = pen.colour;
    }
}

BOOL PlotPropertiesColourPage::OnInitDialog()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_PLOTPROP_COLOUR_LIST));
    for (int i = 0; i < DrawDef2D::kPoolSize; ++i) {
        // Curve pens are counted from 1 for the user and from 0 in the pool.
        list->AddString(Resources::format(IDS_PLOTPROP_CURVE_PEN, i + 1));
    }
    for (const FixedPenEntry& e : kFixedPens) {
        list->AddString(Resources::string(e.name));
    }
    for (const ColourEntry& e : kColours) {
        list->AddString(Resources::string(e.name));
    }
    list->SetCurSel(m_current);
    auto* styles = static_cast<CComboBox*>(GetDlgItem(IDC_PLOTPROP_PEN_STYLE));
    for (const kw::res::StringId name : kStyleNames) {
        styles->AddString(Resources::string(name));
    }
    // Comes last because a dialog's own OnInitDialog loads the fields through DoDataExchange, and
    // choosing a style by index needs the combo box filled.
    return PlotPropertiesEntryPage::OnInitDialog();
}

void PlotPropertiesColourPage::DoDataExchange(CDataExchange* pDX)
{
    // Starting from the stored pen gives the fields their values when loading, and keeps what the
    // page does not change when saving.
    PlotPen pen = get(m_current);
    int red = GetRValue(pen.colour), green = GetGValue(pen.colour), blue = GetBValue(pen.colour);
    DDX_Text(pDX, IDC_PLOTPROP_RED, red);
    DDV_MinMaxInt(pDX, red, 0, 255);
    DDX_Text(pDX, IDC_PLOTPROP_GREEN, green);
    DDV_MinMaxInt(pDX, green, 0, 255);
    DDX_Text(pDX, IDC_PLOTPROP_BLUE, blue);
    DDV_MinMaxInt(pDX, blue, 0, 255);
    const bool penEntry = isPen(m_current);
    // A width of 0 draws one pixel wide, as 1 does.
    int width = std::max(1, pen.width);
    int style = styleIndex(pen.style);
    // Left out for plain colours, whose width field is blank and would not read as a number.
    if (penEntry) {
        DDX_Text(pDX, IDC_PLOTPROP_PEN_WIDTH, width);
        DDV_MinMaxInt(pDX, width, 1, kMaxPenWidth);
        DDX_CBIndex(pDX, IDC_PLOTPROP_PEN_STYLE, style);
    }
    if (!pDX->m_bSaveAndValidate) {
        // Clears what the pen chosen before left in these fields, which are then disabled.
        if (!penEntry) {
            SetDlgItemText(IDC_PLOTPROP_PEN_WIDTH, "");
            static_cast<CComboBox*>(GetDlgItem(IDC_PLOTPROP_PEN_STYLE))->SetCurSel(-1);
        }
        GetDlgItem(IDC_PLOTPROP_PEN_WIDTH)->EnableWindow(penEntry);
        GetDlgItem(IDC_PLOTPROP_PEN_STYLE)->EnableWindow(penEntry);
        return;
    }
    pen.colour = RGB(red, green, blue);
    if (penEntry) {
        // A stored width of 0 is shown as 1. Comparing with the shown value keeps the 0 unless the
        // user really changed it: 1 leaves 0 stored, 3 stores 3.
        if (width != std::max(1, pen.width)) {
            pen.width = width;
        }
        if (style >= 0) {
            pen.style = kStyles[static_cast<size_t>(style)];
        }
    }
    set(m_current, pen);
}
