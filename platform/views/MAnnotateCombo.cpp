/*
 * Fills the tool list and keeps the drawing defaults for new annotations. The defaults are static,
 * so every instance of the box shares them, and they can be read or changed without one.
 * UpdateDefaults copies them from an edited object, as far as its class has them, and
 * ResetDefaults restores the starting values.
 */
#include "MAnnotateCombo.h"

#include "RectObj.h"
#include "TextObj.h"
#include <cstring>
#include <resources/Resources.h>
#include <resources/annotate_ids.h>

IMPLEMENT_DYNAMIC(MAnnotateCombo, CComboBox)

namespace {

LOGFONT defaultFont()
{
    LOGFONT font;
    // A negative height asks for the character height, without the internal leading: 12 / 72 inch
    // is about 167 thousandths.
    font.lfHeight = -167; // 12 points in thousandths of an inch
    std::strcpy(font.lfFaceName, "Sans Serif");
    return font;
}

} // namespace

// These starting values are repeated in ResetDefaults; change both together.
LOGPEN MAnnotateCombo::m_cLogPen{PS_SOLID, {10, 0}, RGB(0, 0, 0)};
LOGBRUSH MAnnotateCombo::m_cLogBrush{BS_HOLLOW, RGB(255, 255, 255), 0};
COLORREF MAnnotateCombo::m_cBackColor = RGB(255, 255, 255);
bool MAnnotateCombo::m_bBackTransparent = true;
LOGFONT MAnnotateCombo::m_cLogFont = defaultFont();
COLORREF MAnnotateCombo::m_cTextColor = RGB(0, 0, 0);
unsigned MAnnotateCombo::m_eTextAlign = DT_LEFT;

MAnnotateCombo::MAnnotateCombo() = default;
MAnnotateCombo::~MAnnotateCombo() = default;

void MAnnotateCombo::FillTools()
{
    ResetContent();
    // A tool's position in the list serves as its AnnotateType value, as the selection below
    // shows, so the order must follow that enum.
    for (const auto id : {IDS_ANNOTATE_NORMAL, IDS_ANNOTATE_LINE, IDS_ANNOTATE_ARROW, IDS_ANNOTATE_ARROW_BOTH,
                          IDS_ANNOTATE_RECT, IDS_ANNOTATE_CIRCLE, IDS_ANNOTATE_TEXT})
        AddString(Resources::string(id));
    SetCurSel(AT_NORMAL);
}

void MAnnotateCombo::UpdateDefaults(const AnnotateObj& object)
{
    // Each object has a pen; fill and text settings stay as they were when the object has none, so
    // editing a line changes the pen alone.
    m_cLogPen = object.m_logPen;
    if (const auto* rect = dynamic_cast<const RectObj*>(&object)) {
        m_cLogBrush = rect->m_logBrush;
        m_cBackColor = rect->m_cBackColor;
        m_bBackTransparent = rect->m_logBrush.lbStyle == BS_HOLLOW;
    }
    if (const auto* text = dynamic_cast<const TextObj*>(&object)) {
        m_cLogFont = text->m_logFont;
        m_cTextColor = text->m_cTextColor;
        m_eTextAlign = text->m_eTextAlign;
    }
}

void MAnnotateCombo::ResetDefaults()
{
    m_cLogPen = {PS_SOLID, {10, 0}, RGB(0, 0, 0)};
    m_cLogBrush = {BS_HOLLOW, RGB(255, 255, 255), 0};
    m_cBackColor = RGB(255, 255, 255);
    m_bBackTransparent = true;
    m_cLogFont = defaultFont();
    m_cTextColor = RGB(0, 0, 0);
    m_eTextAlign = DT_LEFT;
}
