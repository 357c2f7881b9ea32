/*
 * Edits one font of the plot definition at a time. Filling the fields and saving them both go
 * through DoDataExchange, which finds the font through m_current, reads its LOGFONT afresh and,
 * when saving, writes back a changed copy. Attributes that have no field here pass through
 * unchanged.
 */
#include "PlotPropertiesFontPage.h"

#include "DrawDef2D.h"

#include <array>
#include <cmath>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/plots_ids.h>

namespace {
struct FontEntry
{
    kw::res::StringId name;
    int font;
};

// m_current indexes this table, so its order must stay the order of the list's rows.
const std::array<FontEntry, 3> kFonts = {{
    {IDS_PLOTPROP_TITLE_FONT, DrawDef2D::FontTitle},
    {IDS_PLOTPROP_AXIS_FONT, DrawDef2D::FontAxis},
    {IDS_PLOTPROP_LEGEND_FONT, DrawDef2D::FontLegend},
}};

// Font heights are kept in logical units of a 96-dpi screen; people choose sizes in points.
constexpr double kPointsPerUnit = 72.0 / 96.0;
} // namespace

BEGIN_MESSAGE_MAP(PlotPropertiesFontPage, PlotPropertiesEntryPage)
ON_LBN_SELCHANGE(IDC_PLOTPROP_FONT_LIST, &PlotPropertiesFontPage::OnSelectEntry)
END_MESSAGE_MAP()

PlotPropertiesFontPage::PlotPropertiesFontPage(DrawDef2D& def)
    : PlotPropertiesEntryPage(IDD_PLOTPROP_FONTS, IDC_PLOTPROP_FONT_LIST, def)
{
}

BOOL PlotPropertiesFontPage::OnInitDialog()
{
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_PLOTPROP_FONT_LIST));
    for (const FontEntry& e : kFonts) {
        list->AddString(Resources::string(e.name));
    }
    list->SetCurSel(m_current);
    return PlotPropertiesEntryPage::OnInitDialog();
}

void PlotPropertiesFontPage::DoDataExchange(CDataExchange* pDX)
{
    const int font = kFonts[static_cast<size_t>(m_current)].font;
    LOGFONT logFont = m_def.GetLogFont(font);
    CString face = logFont.lfFaceName;
    // The sign of the height is dropped for display: -16 units show as 16 * 0.75 = 12 points.
    const double shownPoints = std::abs(logFont.lfHeight) * kPointsPerUnit;
    double points = shownPoints;
    int bold = logFont.lfWeight >= FW_BOLD ? 1 : 0;
    int italic = logFont.lfItalic ? 1 : 0;
    DDX_Text(pDX, IDC_PLOTPROP_FONT_FACE, face);
    // The test trims a copy, so a face of blanks counts as empty. Fail abandons the exchange
    // before SetLogFont, so the definition keeps its old font.
    if (pDX->m_bSaveAndValidate && CString(face).Trim().IsEmpty()) {
        AfxMessageBox(IDS_PLOTPROP_FONT_FACE, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // LF_FACESIZE counts the terminating null as well, hence one character less.
    DDV_MaxChars(pDX, face, LF_FACESIZE - 1);
    DDX_Text(pDX, IDC_PLOTPROP_FONT_SIZE, points);
    DDV_MinMaxDouble(pDX, points, 4.0, 72.0);
    DDX_Check(pDX, IDC_PLOTPROP_BOLD, bold);
    DDX_Check(pDX, IDC_PLOTPROP_ITALIC, italic);
    if (!pDX->m_bSaveAndValidate) {
        return;
    }
    SetLogFontFaceName(logFont, face.Trim());
    // An untouched size keeps its exact height.
    if (points != shownPoints) {
        // A negative height asks for the character height without internal leading: 12 points
        // become 12 / 0.75 = 16, kept as -16.
        logFont.lfHeight = -static_cast<LONG>(std::lround(points / kPointsPerUnit));
    }
    // An untouched switch keeps the weight, which may lie between normal and bold.
    if (bold != (logFont.lfWeight >= FW_BOLD ? 1 : 0)) {
        logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    }
    logFont.lfItalic = static_cast<BYTE>(italic);
    m_def.SetLogFont(font, logFont);
}
